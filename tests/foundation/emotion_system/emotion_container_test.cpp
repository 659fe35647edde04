// The emotion bubble from its template over a character's head, driven frame
// by frame: the pop, the hold and the reset, interruptions, stops, colours,
// the head it follows and its facing.
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/template_store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/image.h"
#include "foundation/emotion_system/emotion.h"
#include "foundation/emotion_system/emotion_container.h"

namespace Pellbrook::EmotionSystem {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Builds a bubble from its template in a simulated world that advances 0.05 s a frame, binds it to
// two heads and a camera, and checks what a play does to the frame, its fill and the picture. The
// fixture leaves the bubble uninitialised, so a test calls Init itself once it wants plays
// accepted. It then starts a play, steps frames and reads the pose back through the fixture's
// small readers. Plays differ in sprite, colour overrides and hold time, and those differences
// show which play last touched the bubble.
constexpr Vec3 kMaleHead{1, 2, 3};
constexpr Vec3 kFemaleHead{1, 1.7f, 3};
constexpr Vec3 kOffset{0, 60, 0};  // the template's rise, in the frame's space
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kPink{1, 0.8f, 0.8f, 1};
const Color kTint{0.2f, 0.9f, 0.3f, 1};

// Sets the sprite alone and leaves the override flags at Emotion's defaults, so such a play
// changes neither the frame, the fill nor the tint.
Emotion Plain(const std::string& sprite) {
    Emotion emotion;
    emotion.m_EmotionSprite = sprite;
    return emotion;
}

// Only the border colour varies between callers. Two coloured plays can therefore be told apart by
// the frame's colour, while the fill and the tint are the same for both.
Emotion Coloured(const std::string& sprite, Color border) {
    Emotion emotion = Plain(sprite);
    emotion.m_OverrideSpriteTint = true;
    emotion.m_EmotionSpriteTint = kTint;
    emotion.m_OverrideFrameColors = true;
    emotion.m_FrameBorderColor = border;
    emotion.m_FrameFillColor = kPink;
    return emotion;
}

struct BubbleScene : ::testing::Test {
    // A fatal assertion in here makes the framework skip the test body, so tests can use the
    // pointers below without checking them for null.
    void SetUp() override {
        GameObject& character = test.Create("Character");
        male = &test.Create("HeadMale", &character.transform());
        male->transform().SetPosition(kMaleHead);
        female = &test.Create("HeadFemale", &character.transform());
        female->transform().SetPosition(kFemaleHead);
        GameObject& cameraObject = test.Create("WorldSpaceUICamera");
        // The camera is turned away from the identity rotation, so a bubble that ignored it could
        // not pass the facing test by chance.
        cameraObject.transform().SetRotation(Quat::Euler(20, 30, 0));
        camera = &cameraObject.AddComponent<engine::Camera>();

        GameObject* made = test.world().System<engine::TemplateStore>().Instantiate(
            "templates/EmotionBubble.json");
        ASSERT_NE(made, nullptr) << ::testing::PrintToString(test.log().Texts());
        bubble = made->GetComponent<EmotionContainer>();
        ASSERT_NE(bubble, nullptr);
        // The heads are objects of this scene, so they are bound after the template has been
        // instantiated and before any test calls Init.
        bubble->m_CharacterHeadMale = &male->transform();
        bubble->m_CharacterHeadFemale = &female->transform();
        ASSERT_TRUE(bubble->m_Frame && bubble->m_FrameFill && bubble->m_ImageHolder);
        frame = bubble->m_Frame.Get();
        fill = bubble->m_FrameFill.Get();
        picture = bubble->m_ImageHolder.Get();
        EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
    }

    bool Shown() const { return frame->gameObject().ActiveSelf(); }
    Vec3 Scale() const { return frame->transform().LocalScale(); }
    Vec3 Rise() const { return frame->transform().LocalPosition(); }
    // Euler angles are treated as running from 0 to 360, so the upper half is mapped to negative
    // tilts: 345 becomes -15 and 15 stays 15. Without this the lowest tilt of a swing could never
    // fall below zero.
    float Tilt() const {
        float z = frame->transform().LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    // Members are constructed in declaration order, so the content root is in place before the
    // world exists and is released after it.
    engine::ScopedContentRoot root{std::string(CORVALE_SOURCE_DIR) + "/content"};
    engine::testing::TestWorld test{0.05};
    GameObject* male = nullptr;
    GameObject* female = nullptr;
    engine::Camera* camera = nullptr;
    EmotionContainer* bubble = nullptr;
    engine::ui::Image* frame = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Image* picture = nullptr;
};

TEST_F(BubbleScene, IsIdleAndRefusesPlaysUntilInit) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bubble->Allowed());
    // A play refused before Init is dropped, not queued: frames pass and the picture still has no
    // sprite.
    bubble->PlayEmotion(Plain("emotion_happy_01"), 1);
    test.Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bubble->IsPlaying());
    EXPECT_EQ(picture->Sprite(), "");

    bubble->Init(camera);
    EXPECT_TRUE(bubble->Allowed());
    bubble->SetAllowed(false);  // the character turned invisible
    bubble->PlayEmotion(Plain("emotion_happy_01"), 1);
    EXPECT_FALSE(Shown());
    // Allowing the bubble again is enough for the next play; no second Init is needed. The play
    // refused in between does not appear by itself.
    bubble->SetAllowed(true);
    bubble->PlayEmotion(Plain("emotion_happy_01"), 1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(bubble->IsPlaying());
}

// One row of the timetable for a 2 s play. Rows must be in rising order of time, because the loop
// that reads them only steps forward.
struct Moment {
    double at;  // seconds after the play
    bool shown;
    bool playing;
    // A negative value marks a moment in the middle of the shrink, where the test asks only for an
    // x scale below 1 instead of an exact number.
    float scale;  // the frame's x and y scale
    float rise;   // the frame's local height
};

TEST_F(BubbleScene, PopsUpHoldsAndShrinksAwayThenResets) {
    bubble->Init(camera);
    bubble->PlayEmotion(Plain("emotion_sad_01"), 2);
    // At once: shown small at the zero point, over the head, with the picture.
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(bubble->IsPlaying());
    EXPECT_EQ(Scale(), (Vec3{0.1f, 0.1f, 1}));
    EXPECT_EQ(Rise(), Vec3::Zero());
    EXPECT_EQ(picture->Sprite(), "emotion_sad_01");
    // The heads are 0.3 apart in height, so this tolerance absorbs float rounding yet still tells
    // one head from the other.
    EXPECT_LT(engine::Distance(bubble->transform().Position(), kMaleHead), 1e-5f);

    // Pop 0.25 s, hold 2 s, shrink 0.1 s (a frame of slack: the tweens start
    // in the first frame after the call).
    const Moment moments[] = {
        {0.4, true, true, 1, 60},   {1.5, true, true, 1, 60},  {2.25, true, true, 1, 60},
        {2.35, true, true, -1, 60}, {2.5, false, false, 1, 0}, {3.5, false, false, 1, 0},
    };
    double now = 0;
    float lowestTilt = 0;
    float highestTilt = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Repeated adding of 0.05 can leave the sum a hair below the target, and the small margin
        // keeps that from costing an extra frame. The moment at 0.4 s is reached after 8 frames,
        // the one at 2.35 s after 47.
        while (now < m.at - 1e-9) {
            test.Frame();
            now += 0.05;
            // The extremes are gathered over every shown frame, since the peaks of the swing need
            // not coincide with the moments in the table.
            if (Shown()) {
                lowestTilt = std::min(lowestTilt, Tilt());
                highestTilt = std::max(highestTilt, Tilt());
            }
        }
        EXPECT_EQ(Shown(), m.shown);
        EXPECT_EQ(bubble->IsPlaying(), m.playing);
        if (m.scale > 0) {
            EXPECT_NEAR(Scale().x, m.scale, 1e-4f);
            EXPECT_NEAR(Scale().y, m.scale, 1e-4f);
        } else {
            EXPECT_LT(Scale().x, 1.0f) << "shrinking";
        }
        EXPECT_NEAR(Scale().z, 1, 1e-4f);
        // The height is still 60 in the shrinking row, so the bubble shrinks in place and drops
        // back to zero only with the reset.
        EXPECT_NEAR(Rise().y, m.rise, 1e-3f);
    }
    // The tilt and the bob swing the frame between -15 and +15 degrees.
    EXPECT_NEAR(lowestTilt, -15, 0.5f);
    EXPECT_NEAR(highestTilt, 15, 0.5f);
    EXPECT_EQ(picture->GetColor(), Color::White());
}

TEST_F(BubbleScene, ANewPlayRestartsThePopAndOnlyItsOwnEndResets) {
    bubble->Init(camera);
    bubble->PlayEmotion(Plain("emotion_happy_01"), 2);
    test.Frames(20);  // 1 s: holding
    ASSERT_NEAR(Scale().x, 1, 1e-4f);
    bubble->PlayEmotion(Plain("emotion_happy_02"), 2);
    EXPECT_EQ(Scale(), (Vec3{0.1f, 0.1f, 1}));
    EXPECT_EQ(Rise(), Vec3::Zero());
    EXPECT_EQ(picture->Sprite(), "emotion_happy_02");

    // The first play would have ended 2.35 s after it began; the bubble stays
    // up until 2.35 s after the second.
    int frames = 0;
    // The first play's end would come 1.35 s into this loop, around frame 27. If it still reset
    // the bubble, the check inside would fail there. The limit of 200 frames, or 10 s, keeps a
    // play that never ends from hanging the test.
    while (bubble->IsPlaying() && frames < 200) {
        ASSERT_TRUE(Shown()) << "frame " << frames;
        test.Frame();
        ++frames;
    }
    // A 2 s play takes 0.25 + 2 + 0.1 = 2.35 s plus the frame of slack, so 48 frames are expected
    // and the tolerance admits 47 to 49.
    EXPECT_NEAR(frames * 0.05, 2.4, 0.06);
    EXPECT_FALSE(Shown());
}

// The last two fields are the colours expected once the final play of the row has ended. The
// picture has no field, because its colour returns to white in each row.
struct ColourCase {
    const char* what;
    bool firstColoured;
    bool secondColoured;
    Color frameAfter;
    Color fillAfter;
};

TEST_F(BubbleScene, OverriddenColoursLastForThePlayAndThoseFoundAtItsStartComeBack) {
    const Color templateFrame = frame->GetColor();
    const Color templateFill = fill->GetColor();
    const ColourCase cases[] = {
        {"one coloured play", true, false, templateFrame, templateFill},
        // The second play finds the first one's colours and puts those back.
        {"a coloured play interrupted by another", true, true, kRed, kPink},
        // A plain play restores nothing: the first play's colours stay.
        {"a coloured play interrupted by a plain one", true, false, kRed, kPink},
    };
    bubble->Init(camera);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ColourCase& c = cases[i];
        SCOPED_TRACE(c.what);
        // Two of the rows leave red and pink behind, so the template's colours are put back by
        // hand before each row. Otherwise the next first play would find, and later restore, the
        // wrong colours.
        frame->SetColor(templateFrame);
        fill->SetColor(templateFill);
        bubble->PlayEmotion(Coloured("emotion_evil_01", kRed), 1);
        EXPECT_EQ(frame->GetColor(), kRed);
        EXPECT_EQ(fill->GetColor(), kPink);
        EXPECT_EQ(picture->GetColor(), kTint);
        // The first row has a single play, so its flag for the second play is not read.
        if (i > 0) {
            // Five frames are 0.25 s, well inside the first play's 1.35 s, so the next call
            // interrupts it. In the second row that call finds red, shows blue and puts red back
            // at its end.
            test.Frames(5);
            if (c.secondColoured) {
                bubble->PlayEmotion(Coloured("emotion_evil_02", kBlue), 1);
                EXPECT_EQ(frame->GetColor(), kBlue);
            } else {
                bubble->PlayEmotion(Plain("emotion_happy_01"), 1);
                EXPECT_EQ(frame->GetColor(), kRed);
                EXPECT_EQ(picture->GetColor(), kTint)
                    << "a plain play keeps the tint until its end";
            }
        }
        ASSERT_TRUE(test.StepUntil([&] { return !bubble->IsPlaying(); }, 100));
        EXPECT_EQ(frame->GetColor(), c.frameAfter);
        EXPECT_EQ(fill->GetColor(), c.fillAfter);
        EXPECT_EQ(picture->GetColor(), Color::White());
    }
}

TEST_F(BubbleScene, StopWithCompleteResetsAtOnceAndWithoutLeavesTheBubbleAsItIs) {
    bubble->Init(camera);
    const Color templateFrame = frame->GetColor();
    bubble->PlayEmotion(Coloured("emotion_angry_01", kRed), 3);
    test.Frames(20);
    // A completing stop does the work of a natural end: it hides the frame, clears the rise and
    // restores the overridden colour in the same call, with no frame needed.
    bubble->Stop(true);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bubble->IsPlaying());
    EXPECT_EQ(Scale(), Vec3::One());
    EXPECT_EQ(Rise(), Vec3::Zero());
    EXPECT_EQ(frame->GetColor(), templateFrame);

    bubble->PlayEmotion(Plain("emotion_angry_02"), 3);
    test.Frames(20);
    bubble->Stop(false);
    // These 100 frames are 5 s, longer than the whole 3.35 s play, so an end that was still
    // pending would have hidden the bubble by now.
    test.Frames(100);
    EXPECT_TRUE(Shown()) << "no reset: the frame stays where the pop left it";
    // After a stop without completion this flag stays set until another play ends, so a true
    // result does not prove that an animation is running.
    EXPECT_TRUE(bubble->IsPlaying());
    EXPECT_NEAR(Scale().x, 1, 1e-4f);

    // A later play runs normally.
    bubble->PlayEmotion(Plain("emotion_angry_03"), 0.5f);
    ASSERT_TRUE(test.StepUntil([&] { return !bubble->IsPlaying(); }, 30));
    EXPECT_FALSE(Shown());
}

TEST_F(BubbleScene, ShowsOverTheMaleHeadWhileItIsActiveElseOverTheFemaleHead) {
    struct Case {
        bool maleActive;
        Vec3 expected;
    };
    bubble->Init(camera);
    for (const Case& c : {Case{true, kMaleHead}, Case{false, kFemaleHead}}) {
        SCOPED_TRACE(c.maleActive);
        // The male head's active state alone decides here; the female head stays active in both
        // cases. The choice is made anew for each play, with no further Init.
        male->SetActive(c.maleActive);
        EXPECT_LT(engine::Distance(bubble->GetEmojiPosition(), c.expected), 1e-5f);
        bubble->PlayEmotion(Plain("emotion_confused_01"), 0.5f);
        EXPECT_LT(engine::Distance(bubble->transform().Position(), c.expected), 1e-5f);
        // Waiting for the end lets the second case start from an idle bubble instead of
        // interrupting the first.
        ASSERT_TRUE(test.StepUntil([&] { return !bubble->IsPlaying(); }, 30));
    }
}

TEST_F(BubbleScene, FacesTheCameraEveryFrameWhileBillboarded) {
    // Taken before the bubble has ever faced a camera. Each expected rotation is the camera's
    // rotation times this one, so turns must not pile up from frame to frame.
    const Quat original = bubble->transform().Rotation();
    test.Frame();
    EXPECT_EQ(bubble->transform().Rotation(), original) << "no camera before Init";

    bubble->Init(camera);
    test.Frame();
    EXPECT_LT(
        Quat::Angle(bubble->transform().Rotation(), camera->transform().Rotation() * original),
        0.01f);
    camera->transform().SetRotation(Quat::Euler(-10, 200, 0));
    test.Frame();
    EXPECT_LT(
        Quat::Angle(bubble->transform().Rotation(), camera->transform().Rotation() * original),
        0.01f);

    bubble->m_Billboard = false;
    // With billboarding off the bubble keeps the last rotation it was given; it does not return to
    // the original one.
    const Quat held = bubble->transform().Rotation();
    camera->transform().SetRotation(Quat::Euler(0, 90, 0));
    test.Frame();
    EXPECT_EQ(bubble->transform().Rotation(), held);
}

TEST_F(BubbleScene, FreezesWhileGameTimeStandsStill) {
    bubble->Init(camera);
    bubble->PlayEmotion(Plain("emotion_frightened_01"), 1);
    // Three frames are 0.15 s, in the middle of the 0.25 s pop, so both scale and tilt would
    // visibly move if time ran on.
    test.Frames(3);
    const Vec3 scale = Scale();
    const float tilt = Tilt();
    test.world().clock().SetTimeScale(0);
    // At normal speed 60 frames are 3 s, more than twice the length of this play. Exact equality
    // is fair because nothing may advance at all.
    test.Frames(60);
    EXPECT_EQ(Scale(), scale);
    EXPECT_EQ(Tilt(), tilt);
    EXPECT_TRUE(bubble->IsPlaying());
    test.world().clock().SetTimeScale(1);
    ASSERT_TRUE(test.StepUntil([&] { return !bubble->IsPlaying(); }, 40));
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace Pellbrook::EmotionSystem
