// A character's emotions over the real bubble and the shipped emotion table:
// the picture of the kind asked for, the duration handed on, the 3 s gate
// that drops (not queues) a second emotion, and the bubble's scale by the
// remote camera switch.
#include <string>

#include <gtest/gtest.h>

#include "characters/abilities/character_emotions.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/template_store.h"
#include "engine/ui/image.h"
#include "foundation/emotion_system/emotion_db.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::CharacterEmotions;
using Pellbrook::EmotionSystem::EmotionContainer;
using Pellbrook::EmotionSystem::EmotionDB;
using EmotionType = CharacterEmotions::EmotionType;

// Fixture that builds one character with its bubble and camera. The steps in MakeCharacter depend
// on each other: application, switch and emotion table come first, then camera and bubble, and the
// component that looks for them last.
struct Emotions : CharacterLevel {
    // A character with its bubble as a child; the world-space camera first.
    CharacterEmotions& MakeCharacter(bool zoomedOut = false) {
        BuildApplication();
        // Set before the character exists, so that the bubble already has the matching scale when
        // a test first looks at it.
        Config().zoomedOutCamera = zoomedOut;
        EmotionDB::OnStartup();
        CharacterEmotions* made = nullptr;
        test.Build([&](engine::World& world) {
            engine::GameObject& cameraObject = world.CreateGameObject("UICamera");
            // The tag is how the camera can be found; nothing hands it to the character directly.
            cameraObject.SetTag(CharacterEmotions::kWorldSpaceUICameraTag);
            camera = &cameraObject.AddComponent<engine::Camera>();
            engine::GameObject& character = world.CreateGameObject("Character");
            engine::GameObject* bubbleObject =
                world.System<engine::TemplateStore>().Instantiate("templates/EmotionBubble.json");
            // The bubble becomes a child before CharacterEmotions is added, so the component finds
            // it in place.
            bubbleObject->transform().SetParent(&character.transform(), false);
            made = &character.AddComponent<CharacterEmotions>();
        });
        // One frame passes before the character is handed out, so the tests work with a component
        // that has started.
        test.Frame();
        return *made;
    }

    // Gives the name of the picture on show. Tests compare just its beginning, since a kind can be
    // shown by any picture with that prefix.
    std::string Picture(const CharacterEmotions& emotions) const {
        return emotions.EmotionContainer()->m_ImageHolder->Sprite();
    }

    // Filled by MakeCharacter; it stays null in a test that builds its character by hand.
    engine::Camera* camera = nullptr;
};

struct EmotionsBySwitch : Emotions, ::testing::WithParamInterface<bool> {};

TEST_P(EmotionsBySwitch, TheBubbleIsFoundInitialisedWithTheCameraAndScaledByTheSwitch) {
    const bool zoomedOut = GetParam();
    CharacterEmotions& emotions = MakeCharacter(zoomedOut);
    EmotionContainer* bubble = emotions.EmotionContainer();
    // Fatal on failure, because the lines below go through the pointer.
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->Allowed());
    EXPECT_EQ(bubble->m_WorldSpaceUICamera.Get(), camera);
    // Against the bubble's authored scale (a tiny world-space canvas).
    const float authored = test.world()
                               .System<engine::TemplateStore>()
                               .Instantiate("templates/EmotionBubble.json")
                               ->transform()
                               .LocalScale()
                               .x;
    // The zoomed-in factor multiplies the scale from the template and does not replace it. A fresh
    // instance supplies that scale, as the character's own bubble has already been adjusted.
    const float factor = zoomedOut ? 1.0f : CharacterEmotions::kZoomedInBubbleScale;
    EXPECT_FLOAT_EQ(bubble->transform().LocalScale().x, authored * factor);
}

INSTANTIATE_TEST_SUITE_P(ZoomedOutCamera, EmotionsBySwitch, ::testing::Bool());

TEST_F(Emotions, EachKindShowsAPictureOfThatKindForTheDuration) {
    struct Case {
        EmotionType kind;
        const char* picturePrefix;
        float duration;
    };
    const Case cases[] = {
        {EmotionType::Sad, "emotion_sad", 2.0f},
        {EmotionType::Happy, "emotion_happy", 1.0f},
        {EmotionType::Evil, "emotion_evil", 1.0f},
        {EmotionType::Confused, "emotion_confused", 0.5f},
    };
    CharacterEmotions& emotions = MakeCharacter();
    // All kinds run on the same character, so each round has to leave the bubble closed and the
    // gate open for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picturePrefix);
        // The `true` plays the emotion at once; with `false` the kind would merely be stored.
        emotions.SetCurrentEmotion(c.kind, true, c.duration);
        EXPECT_EQ(emotions.m_CurrentEmotion, c.kind);
        EmotionContainer& bubble = *emotions.EmotionContainer();
        EXPECT_TRUE(bubble.IsPlaying());
        // rfind with position 0 can match at the very start and nowhere else, so this is a
        // starts-with check.
        EXPECT_EQ(Picture(emotions).rfind(c.picturePrefix, 0), 0u) << Picture(emotions);
        // Pop in, hold for the duration, pop out.
        test.StepScaledSeconds(EmotionContainer::kPopInDuration + c.duration - 0.05);
        // 0.05 s of the hold are left here, so the bubble has to be open still.
        EXPECT_TRUE(bubble.IsPlaying());
        // Brings the total to pop-in + duration + pop-out + 0.05 s, just past the end of the
        // animation.
        test.StepScaledSeconds(EmotionContainer::kPopOutDuration + 0.1);
        EXPECT_FALSE(bubble.IsPlaying());
        // The gate counts from the moment an emotion was shown, so a full DELAY after the bubble
        // has closed is more than enough; without this wait the next kind would be dropped.
        test.StepScaledSeconds(CharacterEmotions::DELAY);
    }
}

TEST_F(Emotions, ASecondEmotionWithinThreeSecondsIsDroppedNotQueued) {
    CharacterEmotions& emotions = MakeCharacter();
    emotions.ShowEmotion(EmotionType::Sad, 0.5f);
    const float firstAt = emotions.LastShownAt();
    // 2.9 s is just inside the 3 s gate, yet long enough for the 0.5 s emotion to have closed, so
    // a playing bubble could come from nothing but the second request.
    test.StepScaledSeconds(2.9);
    emotions.ShowEmotion(EmotionType::Happy, 0.5f);
    // The kind is stored, the play is not.
    EXPECT_EQ(emotions.m_CurrentEmotion, EmotionType::Happy);
    // A dropped request must not move the time stamp, or repeated requests would keep the gate
    // shut.
    EXPECT_FLOAT_EQ(emotions.LastShownAt(), firstAt);
    EXPECT_FALSE(emotions.EmotionContainer()->IsPlaying());
    // This makes 7.9 s since the first emotion, so the gate is open and the next request has to
    // play.
    test.StepScaledSeconds(5);
    EXPECT_FALSE(emotions.EmotionContainer()->IsPlaying());
    emotions.ShowEmotion(EmotionType::Happy, 0.5f);
    EXPECT_TRUE(emotions.EmotionContainer()->IsPlaying());
    EXPECT_EQ(Picture(emotions).rfind("emotion_happy", 0), 0u);
}

TEST_F(Emotions, StoringWithoutPlayShowsNothingAndPlayEmotionUsesTheStoredKind) {
    CharacterEmotions& emotions = MakeCharacter();
    emotions.SetCurrentEmotion(EmotionType::Angry, false, 1);
    EXPECT_FALSE(emotions.EmotionContainer()->IsPlaying());
    // PlayEmotion takes a duration but no kind; the kind is the one stored two steps earlier.
    emotions.PlayEmotion(1);
    EXPECT_TRUE(emotions.EmotionContainer()->IsPlaying());
    EXPECT_EQ(Picture(emotions).rfind("emotion_angry", 0), 0u);
}

TEST_F(Emotions, ACharacterWithoutABubbleStillKeepsTheGate) {
    BuildApplication();
    EmotionDB::OnStartup();
    // Built without MakeCharacter, so there is no child bubble to find.
    auto& emotions = test.Create("Bare").AddComponent<CharacterEmotions>();
    test.Frame();
    EXPECT_EQ(emotions.EmotionContainer(), nullptr);
    emotions.ShowEmotion(EmotionType::Sad, 1);
    // The time is stamped although nothing could be shown, so the gate works the same with or
    // without a bubble.
    EXPECT_NEAR(emotions.LastShownAt(), test.clock().Time(), 1e-4);
}

}  // namespace
}  // namespace Corvale::Character::Testing
