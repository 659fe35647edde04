// Scene level: an NPC spawned in the imposter role on the character level
// fades in, its skin drawing the fade material at the visibility's alpha
// until the fade ends on the normal material.
#include <gtest/gtest.h>

#include "characters/skins/character_skin.h"
#include "characters/visual/character_visibility.h"
#include "core/managers/game_mode.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using State = Visual::CharacterVisibility::VisibilityState;

// Spawns one NPC, waits for its visibility to start FadingIn, then compares the skin's drawn alpha
// with the visibility's own alpha frame by frame until the fade ends. The two are read separately,
// so the test shows that they agree. The fade length is set after the spawn, which supplies the
// component, and before the fade starts.
class NpcFadeIn : public CharacterLevel {};

TEST_F(NpcFadeIn, SpawnedNpcFadesInThroughItsSkin) {
    BuildApplication();
    BuildLevel({.withPlayer = false, .withReferee = false});
    Managers::GameMode::SetMode(Managers::GameModes::Imposter);
    Controllers::NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 2}, false);
    Visual::CharacterVisibility* visibility = npc.CharacterVisibility();
    Skins::CharacterSkin* skin = npc.CharacterSkin();
    ASSERT_NE(visibility, nullptr);
    ASSERT_NE(skin, nullptr);
    constexpr float kFade = 0.5f;
    visibility->m_FadeInDuration = kFade;
    EXPECT_EQ(visibility->State(), State::Invisible) << "hidden until its spawn shows it";

    ASSERT_TRUE(test.StepUntil([&] { return visibility->State() == State::FadingIn; }, 500));
    // Taken when FadingIn is first seen, so time spent hidden after the spawn stays out of the
    // measured fade.
    const double fadeStart = test.clock().Time();
    const Skins::SkinRenderer& part = skin->CurrentSkinData()->m_SkinRenderers.at(0);
    auto drawnAlpha = [&] {
        return part.Renderer()->SharedMaterial()->GetColor(Skins::CharacterSkin::ColorId()).a;
    };
    // Starts below any alpha so that the first comparison passes even at 0. After the loop it
    // holds the last alpha seen during the fade, not the final 1.
    float previous = -1;
    while (visibility->State() == State::FadingIn) {
        EXPECT_EQ(part.Renderer()->SharedMaterial(), part.CachedFadeMaterial());
        EXPECT_FLOAT_EQ(drawnAlpha(), visibility->CurrentAlpha());
        EXPECT_GE(visibility->CurrentAlpha(), previous);
        previous = visibility->CurrentAlpha();
        test.Frame();
        ASSERT_LT(test.clock().Time() - fadeStart, 2.0) << "the fade never ended";
    }
    EXPECT_EQ(visibility->State(), State::Visible);
    // The state is only looked at between frames, so the measured 0.5 s may be off by a frame at
    // either end.
    EXPECT_NEAR(test.clock().Time() - fadeStart, kFade, 2 * kFrameSeconds);
    EXPECT_GT(previous, 0.5f) << "the alpha rose on the way";
    EXPECT_EQ(part.Renderer()->SharedMaterial(), part.CachedNormalMaterial());
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), 1);
}

}  // namespace
}  // namespace Corvale::Character::Testing
