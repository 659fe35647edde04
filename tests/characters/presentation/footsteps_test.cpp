// The footprint trail: the generator's spacing and sides, the pool that
// recycles the earliest print, and each print's lifetime with and without a
// watched object, driven frame by frame.
#include <vector>

#include <gtest/gtest.h>

#include "characters/visual/footstep.h"
#include "characters/visual/footsteps_generator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_world.h"
#include "foundation/object_pool/pool_manager.h"

namespace Corvale::Character::Visual {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

constexpr double kFrame = 0.05;

struct TrailScene {
    TrailScene() {
        test.Build([this](engine::World& world) {
            GameObject& print = world.CreateGameObject("Footstep");
            footstepTemplate = &print.AddComponent<Footstep>();
            for (const char* side : {"Right", "Left"}) {
                GameObject& image = world.CreateGameObject(side, &print.transform());
                auto& sprite = image.AddComponent<SpriteRenderer>();
                sprite.m_Color.a = 0;
                (side[0] == 'R' ? footstepTemplate->m_RightSpriteRenderer
                                : footstepTemplate->m_LeftSpriteRenderer) = &sprite;
            }
            print.SetActive(false);
            character = &world.CreateGameObject("Walker");
            generator = &character->AddComponent<FootstepsGenerator>(
                [this](FootstepsGenerator& made) { made.m_FootstepTemplate = footstepTemplate; });
            watcher = &world.CreateGameObject("Player");
            watcher->transform().SetPosition({100, 0, 0});
        });
        // The generator starts in the first frame, its pool fills in the next.
        test.Frames(2);
    }

    // The prints on show, in the order the pool handed them out.
    std::vector<Footstep*> Shown() const {
        std::vector<Footstep*> shown;
        for (const auto& handle : generator->Pool()->UnpooledObjects()) {
            auto* print = dynamic_cast<Footstep*>(handle.Get());
            if (print && print->gameObject().ActiveSelf()) shown.push_back(print);
        }
        return shown;
    }

    void WalkTo(Vec3 at) { character->transform().SetPosition(at); }

    engine::testing::TestWorld test{kFrame};
    Footstep* footstepTemplate = nullptr;
    GameObject* character = nullptr;
    GameObject* watcher = nullptr;
    FootstepsGenerator* generator = nullptr;
};

struct Trail : ::testing::Test, TrailScene {};

TEST_F(Trail, InitializeMakesANamedTopLevelPoolOfFortyThatNeverGrows) {
    ASSERT_TRUE(generator->IsInitialized());
    GameObject* holder = generator->Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "Footsteps Walker");
    EXPECT_EQ(holder->transform().Parent(), nullptr);
    auto* pool = generator->Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AllObject().size(), 40u);
    EXPECT_TRUE(pool->disableCreatingMore);
    generator->Initialize();
    EXPECT_EQ(pool->AllObject().size(), 40u);
}

TEST_F(Trail, StandingStillLaysNoPrint) {
    test.StepScaledSeconds(2);
    EXPECT_TRUE(Shown().empty());
    WalkTo({0.3f, 0, 0});  // still within 0.4 of the origin
    test.StepScaledSeconds(1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Trail, PrintsNeedBothTheDelayAndTheDistance) {
    struct Step {
        float x;
        int frames;
        size_t shownAfter;
    };
    // One frame is 0.05 s.
    const Step steps[] = {
        {0.5f, 1, 1},   // far enough from the origin, 0.15 s after the start: the first print
        {1.0f, 1, 1},   // 0.5 away but only 0.05 s later
        {1.0f, 1, 1},   // 0.1 s later
        {1.0f, 2, 2},   // 0.2 s later: the delay has passed
        {1.2f, 5, 2},   // only 0.2 from the last print
        {1.45f, 1, 3},  // 0.45 from it
    };
    test.StepScaledSeconds(0.2);
    for (const Step& step : steps) {
        WalkTo({step.x, 0, 0});
        test.Frames(step.frames);
        EXPECT_EQ(Shown().size(), step.shownAfter) << "at x " << step.x;
    }
}

TEST_F(Trail, PrintsTakeThePlaceAndTurnAndAlternateFromRight) {
    test.StepScaledSeconds(0.2);
    character->transform().SetEulerAngles({0, 90, 0});
    for (int i = 1; i <= 4; ++i) {
        WalkTo({static_cast<float>(i), 0, 2});
        test.StepScaledSeconds(0.2);
    }
    const std::vector<Footstep*> shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Footstep& print = *shown[i];
        const bool right = i % 2 == 0;
        EXPECT_EQ(print.CurrentSpriteRenderer(),
                  right ? print.m_RightSpriteRenderer.Get() : print.m_LeftSpriteRenderer.Get());
        EXPECT_TRUE(print.CurrentSpriteRenderer()->gameObject().ActiveSelf());
        const SpriteRenderer* other =
            right ? print.m_LeftSpriteRenderer.Get() : print.m_RightSpriteRenderer.Get();
        EXPECT_FALSE(other->gameObject().ActiveSelf());
        EXPECT_NEAR(Distance(print.transform().Position(), Vec3(i + 1.0f, 0, 2)), 0, 1e-4f);
        EXPECT_NEAR(print.transform().EulerAngles().y, 90, 1e-3f);
    }
    EXPECT_FLOAT_EQ(shown.front()->CurrentSpriteRenderer()->m_Color.a, 1);
}

// A print laid at t0 and left alone: when it starts and ends its fade.
struct LifetimeCase {
    const char* name;
    bool watched;
    bool approach;        // the watched object walks onto the print at once
    double hideStartsAt;  // seconds after the print appears
    double fade;
};

TEST(TrailLifetime, APrintFadesAfterItsLifetime) {
    const LifetimeCase cases[] = {
        {"unwatched", false, false, 1.5, 0.5},
        {"watched, never approached", true, false, 7.0, 0.5},
        {"watched and approached", true, true, 1.5, 0.5},
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrailScene scene;
        auto& test = scene.test;
        auto* generator = scene.generator;
        if (c.watched) generator->EnableHideBasedOnObject(&scene.watcher->transform(), 2);
        test.StepScaledSeconds(0.2);
        scene.WalkTo({1, 0, 0});
        test.Frame();
        ASSERT_EQ(scene.Shown().size(), 1u);
        Footstep& print = *scene.Shown().front();
        const double start = print.GotVisibleAt();
        if (c.approach) scene.watcher->transform().SetPosition({1.5f, 0, 0});
        // Hide is requested at hideStartsAt; the fade starts 1.5 s later.
        test.StepUntil([&] { return print.IsTryingToHide(); });
        EXPECT_NEAR(test.clock().Time() - start, c.hideStartsAt, kFrame * 1.5);
        EXPECT_EQ(print.WasAlreadyNearObject(), c.approach);
        test.StepScaledSeconds(Footstep::kHideDelay - kFrame);
        EXPECT_TRUE(print.gameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(print.CurrentSpriteRenderer()->m_Color.a, 1);
        test.StepScaledSeconds(c.fade + 2 * kFrame);
        EXPECT_FALSE(print.gameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(print.CurrentSpriteRenderer()->m_Color.a, 0);
        EXPECT_TRUE(scene.Shown().empty());
    }
}

TEST_F(Trail, HideAllFadesEveryShownPrintFastAndOnlyOnce) {
    test.StepScaledSeconds(0.2);
    for (int i = 1; i <= 3; ++i) {
        WalkTo({static_cast<float>(i), 0, 0});
        test.StepScaledSeconds(0.2);
    }
    ASSERT_EQ(Shown().size(), 3u);
    generator->HideAllFootsteps();
    generator->HideAllFootsteps();  // a second request changes nothing
    test.StepScaledSeconds(Footstep::kHideDelay + Footstep::kFastFadeOutDuration + 2 * kFrame);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(generator->Pool()->PooledObjects().size(), 40u);
}

TEST_F(Trail, TheFortyFirstPrintRecyclesTheFirstWhileItFadesAndShowsItAnew) {
    // A print every 0.2 s; each watches an object far away, so it lingers 7 s
    // and then fades for 2 s: the first is fading, still on show, when the
    // 41st is laid.
    generator->EnableHideBasedOnObject(&watcher->transform(), 1);
    test.StepScaledSeconds(0.2);
    Footstep* first = nullptr;
    for (int i = 1; i <= 41; ++i) {
        WalkTo({static_cast<float>(i), 0, 0});
        if (i == 41) {
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(first->gameObject().ActiveSelf());
            ASSERT_TRUE(first->IsTryingToHide());
        }
        test.StepScaledSeconds(0.2);
        if (i == 1) first = Shown().front();
    }
    EXPECT_EQ(generator->Pool()->AllObject().size(), 40u);
    EXPECT_NEAR(first->transform().Position().x, 41, 1e-4f);
    // Its new appearance counts from its Show; the 41st print is odd like the
    // first, so Right; the old fade no longer runs.
    EXPECT_NEAR(first->GotVisibleAt(), test.clock().Time(), 0.25);
    EXPECT_FALSE(first->IsTryingToHide());
    EXPECT_EQ(first->CurrentSpriteRenderer(), first->m_RightSpriteRenderer.Get());
    test.StepScaledSeconds(5);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_FALSE(first->IsTryingToHide());
    EXPECT_FLOAT_EQ(first->CurrentSpriteRenderer()->m_Color.a, 1);
}

TEST_F(Trail, ADisabledGeneratorLaysNothing) {
    generator->SetEnabled(false);
    test.StepScaledSeconds(0.2);
    WalkTo({3, 0, 0});
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(Shown().empty());
    generator->SetEnabled(true);
    test.Frame();
    EXPECT_EQ(Shown().size(), 1u);
}

TEST(TrailContent, AGeneratorWithoutATemplateSaysSoAndLaysNothing) {
    engine::testing::TestWorld test{kFrame};
    GameObject& character = test.Create("Lonely");
    auto& generator = character.AddComponent<FootstepsGenerator>();
    test.Frame();
    character.transform().SetPosition({5, 0, 0});
    test.Frames(10);
    EXPECT_EQ(generator.Pool(), nullptr);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error,
                                    "Lonely: FootstepsGenerator has no m_FootstepTemplate"));
}

}  // namespace
}  // namespace Corvale::Character::Visual
