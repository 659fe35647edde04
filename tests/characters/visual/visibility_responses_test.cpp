// The responses on a body made in code: which states hide each attachment,
// the particles' stop-then-disable, and the view cone left alone in the
// crewmate role.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/character_controller.h"
#include "characters/visual/character_visibility.h"
#include "characters/visual/visibility_responses.h"
#include "core/managers/game_mode.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas_group.h"

namespace Corvale::Character::Visual {
namespace {

using State = CharacterVisibility::VisibilityState;
using Managers::GameMode;
using Managers::GameModes;

// Drives a CharacterVisibility through its states and checks what each response does to its
// attachment. The Responses fixture builds one body with the chunks, bar, emoji, particles and
// cone below it, and Enter brings the visibility to a chosen state through its public calls. The
// tests then read the attachments directly, some only after stepping the clock, since particles
// and fades need time. The frame length is exact in binary, so a 0.25 s fade spans two frames of
// 0.125 s.
constexpr double kFrame = 0.125;

// The raw pointers refer to objects made in the world held by test. SetUp fills them in, so they
// are valid only after it has run.
class Responses : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode is set through static calls and outlives a test, so it is reset here before the
        // build and again in TearDown. Otherwise a mode chosen by a cone test would carry over to
        // the next test.
        GameMode::OnStartup();
        test.Build([this](engine::World& w) {
            engine::GameObject& object = w.CreateGameObject("Character");
            body = &object.AddComponent<Controllers::CharacterController>();
            visibility = &object.AddComponent<CharacterVisibility>([](CharacterVisibility& v) {
                v.m_FadeInDuration = 0.25f;
                v.m_FadeOutDuration = 0.25f;
            });
            engine::Transform* root = &object.transform();

            engine::GameObject& chunks = w.CreateGameObject("Chunks", root);
            group = &chunks.AddComponent<engine::ui::CanvasGroup>();
            // Gets the same CanvasGroup that the fixture keeps, so a change made through the chunk
            // health can be read from group.
            chunkHealth = &chunks.AddComponent<Abilities::ChunkHealth>(
                [this](Abilities::ChunkHealth& c) { c.m_CanvasGroup = group; });
            bar =
                &w.CreateGameObject("CoolDownBar", root).AddComponent<Abilities::ChunkHealthUnit>();
            emoji = &w.CreateGameObject("Emoji", root)
                         .AddComponent<Pellbrook::EmotionSystem::EmotionContainer>();

            engine::GameObject& fx = w.CreateGameObject("Particles", root);
            particles = &fx.AddComponent<engine::ParticleSystem>(
                [](engine::ParticleSystem& p) { p.m_StartLifetime = 1; });
            ownRenderer = &fx.AddComponent<engine::ParticleSystemRenderer>();
            engine::GameObject& sparks = w.CreateGameObject("Sparks", &fx.transform());
            // Twice the parent's lifetime, which leaves a span where the parent's particles are
            // dead and the child's still live.
            sparks.AddComponent<engine::ParticleSystem>(
                [](engine::ParticleSystem& p) { p.m_StartLifetime = 2; });
            childRenderer = &sparks.AddComponent<engine::ParticleSystemRenderer>();
            particleResponse = &fx.AddComponent<CharacterParticlesVisibilityResponse>();

            engine::GameObject& coneObject = w.CreateGameObject("ViewCone", root);
            engine::GameObject& coneMesh = w.CreateGameObject("Mesh", &coneObject.transform());
            // Added before the cone, whose setup callback looks this component up with
            // GetComponent.
            coneMesh.AddComponent<engine::MeshFilter>();
            cone = &coneObject.AddComponent<Pellbrook::ViewCone::ViewCone>(
                [&coneMesh](Pellbrook::ViewCone::ViewCone& v) {
                    v.m_Filter = coneMesh.GetComponent<engine::MeshFilter>();
                });

            // These four responses are handed their targets through fields. The particle response
            // above sits on the particle object itself and is handed nothing.
            engine::GameObject& responses = w.CreateGameObject("Responses", root);
            responses.AddComponent<CharacterChunkHealthVisibilityResponse>(
                [this](auto& r) { r.m_ChunkHealth = chunkHealth; });
            responses.AddComponent<CharacterCoolDownVisibilityResponse>(
                [this](auto& r) { r.m_killCoolDown = bar; });
            responses.AddComponent<CharacterEmojiVisibilityResponse>(
                [this](auto& r) { r.m_EmotionContainer = emoji; });
            responses.AddComponent<CharacterViewConeVisibilityResponse>(
                [this](auto& r) { r.m_ViewCone = cone; });
        });
        body->SetIsSpawned(true);
        test.Frame();
    }
    void TearDown() override { GameMode::OnStartup(); }

    // For Visible and the two fades, an instant call first puts the visibility in the opposite
    // state, so the second call is a real change whatever came before. FadingIn, for example, is
    // an instant hide followed by a show that is not instant. Callers should expect that extra
    // hide or show to reach the responses too.
    void Enter(State state) {
        switch (state) {
            case State::Visible:
                visibility->SetVisibility(false, true);
                visibility->SetVisibility(true, true);
                break;
            case State::Invisible:
                visibility->SetVisibility(false, true);
                break;
            case State::FadingIn:
                visibility->SetVisibility(false, true);
                visibility->SetVisibility(true, false);
                break;
            case State::FadingOut:
                visibility->SetVisibility(true, true);
                visibility->SetVisibility(false, false);
                break;
            case State::SemiTransparent:
                visibility->SetAsSemiTransparent();
                break;
        }
        // A failed ASSERT returns from this helper only: the test is marked as failed, but the
        // caller's remaining checks still run.
        ASSERT_EQ(visibility->State(), state);
    }

    engine::testing::TestWorld test{kFrame};
    Controllers::CharacterController* body = nullptr;
    CharacterVisibility* visibility = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    Abilities::ChunkHealth* chunkHealth = nullptr;
    Abilities::ChunkHealthUnit* bar = nullptr;
    Pellbrook::EmotionSystem::EmotionContainer* emoji = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::ParticleSystemRenderer* ownRenderer = nullptr;
    engine::ParticleSystemRenderer* childRenderer = nullptr;
    CharacterParticlesVisibilityResponse* particleResponse = nullptr;
    Pellbrook::ViewCone::ViewCone* cone = nullptr;
};

TEST_F(Responses, FindTheVisibilityOnAParent) {
    // SetUp sets neither field. The response sits on the Particles object and the visibility one
    // level up on the root, so it has to search upwards for it.
    EXPECT_EQ(particleResponse->m_CharacterVisibility.Get(), visibility);
    EXPECT_EQ(particleResponse->m_ParticleSystem.Get(), particles);
    for (const std::string& line : test.log().Texts(engine::LogLevel::Error)) {
        EXPECT_EQ(line.find("Response"), std::string::npos) << line;
    }
}

class AttachmentStates : public Responses, public ::testing::WithParamInterface<State> {};

TEST_P(AttachmentStates, OnlyInvisibleHidesTheChunksTheBarAndTheEmoji) {
    const State state = GetParam();
    Enter(state);
    // Both fades and SemiTransparent count as fully shown. The group's alpha is 1 as soon as
    // FadingIn begins and does not rise along with the body's.
    const bool shown = state != State::Invisible;
    EXPECT_FLOAT_EQ(group->Alpha(), shown ? 1.0f : 0.0f);
    EXPECT_EQ(bar->gameObject().ActiveSelf(), shown);
    EXPECT_EQ(emoji->Allowed(), shown);
}

INSTANTIATE_TEST_SUITE_P(Visibility, AttachmentStates,
                         ::testing::Values(State::Visible, State::Invisible, State::FadingIn,
                                           State::FadingOut, State::SemiTransparent),
                         [](const auto& info) {
                             // Names each case after its state, so a failure shows the state
                             // instead of an index.
                             return std::string(engine::EnumName(info.param));
                         });

TEST_F(Responses, ParticlesStopWhenHiddenAndTheirRenderersGoOnceTheParticlesDie) {
    ASSERT_TRUE(particles->IsPlaying());
    Enter(State::Invisible);
    EXPECT_FALSE(particles->IsPlaying());
    // One frame is 0.125 s, well inside both particle lifetimes.
    test.Frame();
    EXPECT_TRUE(ownRenderer->Enabled()) << "the particles still live";
    // The child's particles live 2 s, the longest.
    test.StepScaledSeconds(1.5);
    // About 1.625 s after the hide: past the parent's 1 s but short of the child's 2 s, so the
    // child's renderer must still be on.
    EXPECT_TRUE(childRenderer->Enabled());
    test.StepScaledSeconds(1.0);
    // About 2.625 s after the hide, both lifetimes are over.
    EXPECT_FALSE(ownRenderer->Enabled());
    EXPECT_FALSE(childRenderer->Enabled());
    EXPECT_TRUE(particleResponse->AllRenderersDisabled());

    // An instant show leaves them off; a fade-in turns them on, without emission.
    Enter(State::Visible);
    EXPECT_FALSE(ownRenderer->Enabled());
    Enter(State::FadingIn);
    EXPECT_TRUE(ownRenderer->Enabled());
    EXPECT_TRUE(childRenderer->Enabled());
    EXPECT_FALSE(particleResponse->AllRenderersDisabled());
    EXPECT_FALSE(particles->IsPlaying());
}

// The flags are the expected IsVisible after a hide and after a completed fade-in. Crewmate has
// true for both because the cone starts visible and is left as it was.
struct ConeCase {
    GameModes mode;
    bool visibleAfterHide;
    bool visibleAfterShow;
};

class ViewConeModes : public Responses, public ::testing::WithParamInterface<ConeCase> {};

// The mode is set after the body is built, so a response that read it once during setup would give
// the same result in all three cases and fail here.
TEST_P(ViewConeModes, HiddenWithTheCharacterOutsideTheCrewmateRole) {
    const ConeCase& c = GetParam();
    GameMode::SetMode(c.mode);
    Enter(State::Invisible);
    EXPECT_EQ(cone->IsVisible(), c.visibleAfterHide);
    // The cone's own flag and the active state of its mesh object must change together.
    EXPECT_EQ(cone->m_Filter->gameObject().ActiveSelf(), c.visibleAfterHide);
    Enter(State::FadingIn);
    EXPECT_EQ(cone->IsVisible(), c.visibleAfterHide) << "only Visible shows it";
    // Twice the 0.25 s fade-in, so Visible is reached with time to spare.
    test.StepScaledSeconds(0.5);
    ASSERT_EQ(visibility->State(), State::Visible);
    EXPECT_EQ(cone->IsVisible(), c.visibleAfterShow);
}

INSTANTIATE_TEST_SUITE_P(Visibility, ViewConeModes,
                         ::testing::Values(ConeCase{GameModes::Imposter, false, true},
                                           ConeCase{GameModes::UnSet, false, true},
                                           ConeCase{GameModes::Crewmate, true, true}));

TEST_F(Responses, ACrewmateRoleLeavesAHiddenConeHidden) {
    GameMode::SetMode(GameModes::Crewmate);
    // Hidden by hand because a cone that starts visible cannot tell being left alone from being
    // shown.
    cone->setAsVisible(false);
    Enter(State::Visible);
    EXPECT_FALSE(cone->IsVisible());
}

// Needs no fixture: the object has no parent and no visibility of its own, so the search finds
// nothing. That must give exactly one error.
TEST(ResponseAlone, LogsWhenThereIsNoVisibility) {
    engine::testing::TestWorld test{kFrame};
    test.Create("Loose").AddComponent<CharacterChunkHealthVisibilityResponse>();
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Corvale::Character::Visual
