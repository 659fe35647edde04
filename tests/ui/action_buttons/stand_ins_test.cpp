// The level's vent manager and the player's chase controller as the interface
// reads them: published while they live, absent otherwise; and the player's
// canvas holder switched by the vents and through the player's canvas switch.
#include <string>

#include <gtest/gtest.h>

#include "characters/controllers/player_chase_controller.h"
#include "core/environment/vent_manager.h"
#include "core/seams/player_canvas_switch.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/action_buttons/player_canvas_holder.h"

namespace Corvale::UI::Testing {
namespace {

using Character::Controllers::PlayerChaseController;
using Environment::VentManager;

// Builds small worlds by hand, without a level scene, and checks three things: which vent manager
// and chase controller are published, what a chase announces, and when the player's canvas is on.
// Components are created first and a frame is run where a start or a destruction has to take
// effect; then events are raised or setters called directly and the result is read at once. The
// published instances are reached through static calls, so they must be empty again once their
// objects are gone.
TEST(StandIns, AbsentUntilCreatedThenTheLatestUntilDestroyed) {
    engine::testing::TestWorld test;
    EXPECT_EQ(VentManager::Instance(), nullptr);
    EXPECT_EQ(PlayerChaseController::Instance(), nullptr);
    // The static query has to work with no controller at all and then answers false.
    EXPECT_FALSE(PlayerChaseController::IsPlayerChasing());

    auto& firstVents = test.Create("Vents").AddComponent<VentManager>();
    auto& secondVents = test.Create("Vents2").AddComponent<VentManager>();
    auto& firstChase = test.Create("Player").AddComponent<PlayerChaseController>();
    auto& secondChase = test.Create("Player2").AddComponent<PlayerChaseController>();
    // No frame has run since the creation, so a component is published as soon as it is added, and
    // the later one replaces the earlier.
    EXPECT_EQ(VentManager::Instance(), &secondVents);
    EXPECT_EQ(PlayerChaseController::Instance(), &secondChase);

    // Destroying an older one leaves the latest published.
    test.world().Destroy(firstVents);
    test.world().Destroy(firstChase);
    // The destruction is checked only after a frame has run.
    test.Frame();
    EXPECT_EQ(VentManager::Instance(), &secondVents);
    EXPECT_EQ(PlayerChaseController::Instance(), &secondChase);

    // The static query reads the published controller, here the second one.
    secondChase.SetChasing(true);
    EXPECT_TRUE(PlayerChaseController::IsPlayerChasing());
    // Destroying the whole object takes its component along. The older ones are already gone, so
    // nothing is left to publish.
    test.world().Destroy(secondVents.gameObject());
    test.world().Destroy(secondChase.gameObject());
    test.Frame();
    EXPECT_EQ(VentManager::Instance(), nullptr);
    EXPECT_EQ(PlayerChaseController::Instance(), nullptr);
    // The controller was still chasing when it was destroyed, and that state must not outlive it.
    EXPECT_FALSE(PlayerChaseController::IsPlayerChasing());
}

TEST(StandIns, EveryChaseChangeIsAnnounced) {
    engine::testing::TestWorld test;
    auto& chase = test.Create("Player").AddComponent<PlayerChaseController>();
    std::string heard;
    chase.ChaseStateChanged.Add([&](bool chasing) { heard += chasing ? "1" : "0"; });
    chase.SetChasing(true);
    EXPECT_TRUE(chase.IsChasing());
    chase.SetChasing(true);  // a chase started again
    chase.SetChasing(false);
    EXPECT_FALSE(chase.IsChasing());
    // One character for each call: start, start again, end. Dropping the repeated start would give
    // "10".
    EXPECT_EQ(heard, "110");
}

// ventsBeforeStart decides whether the manager exists when the holder starts; offInsideVent is
// whether getting in is then expected to switch the canvas off.
struct HolderCase {
    const char* name;
    bool ventsBeforeStart;
    bool offInsideVent;
};

class CanvasHolder : public ::testing::TestWithParam<HolderCase> {};

// The holder follows the vent manager the level has when it starts; without
// one the vents never switch the canvas.
TEST_P(CanvasHolder, FollowsTheVentsPresentWhenItStarts) {
    const HolderCase& c = GetParam();
    engine::testing::TestWorld test;
    VentManager* vents = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    // The vent manager, if wanted, is made in the same build as the holder and ahead of it, so the
    // holder can find it when it starts.
    test.Build([&](engine::World& w) {
        if (c.ventsBeforeStart) vents = &w.CreateGameObject("Vents").AddComponent<VentManager>();
        engine::GameObject& body = w.CreateGameObject("Player");
        engine::GameObject& canvasObject = w.CreateGameObject("PlayerCanvas", &body.transform());
        canvasObject.AddComponent<engine::ui::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::ui::Canvas>();
        body.AddComponent<PlayerCanvasHolder>(
            [&](PlayerCanvasHolder& h) { h.m_Canvas = engine::Ref<engine::ui::Canvas>(canvas); });
    });
    test.Frame();
    // The holder has started by now. The late manager gives the second case something to raise
    // events on, which the holder must not hear.
    if (!vents) vents = &test.Create("LateVents").AddComponent<VentManager>();
    ASSERT_TRUE(canvas->Enabled());

    vents->PlayerGotIn.Raise();
    // With vents from the start the canvas goes off; with the late manager it stays on.
    EXPECT_EQ(canvas->Enabled(), !c.offInsideVent);
    vents->PlayerGotOut.Raise();
    EXPECT_TRUE(canvas->Enabled());
    // Coming near a vent is no business of the canvas.
    vents->PlayerNearVent.Raise(true);
    EXPECT_TRUE(canvas->Enabled());
    // Starting without a vent manager is a normal case and must not log an error.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CanvasHolder,
                         ::testing::Values(HolderCase{"WithVents", true, true},
                                           HolderCase{"WithoutVents", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player controller switches the canvas through the switch type alone.
TEST(CanvasHolderSwitch, ThePlayersCanvasSwitchIsTheHolder) {
    engine::testing::TestWorld test;
    engine::GameObject& body = test.Create("Player");
    engine::GameObject& canvasObject = test.Create("PlayerCanvas", &body.transform());
    canvasObject.AddComponent<engine::ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    body.AddComponent<PlayerCanvasHolder>(
        [&](PlayerCanvasHolder& h) { h.m_Canvas = engine::Ref<engine::ui::Canvas>(&canvas); });
    test.Frame();
    // The lookup uses the base type, as a caller that does not know the holder would, and must
    // find the holder on the body.
    auto* canvasSwitch = body.GetComponent<Seams::PlayerCanvasSwitch>();
    ASSERT_NE(canvasSwitch, nullptr);
    canvasSwitch->SetCanvasAsEnabled(false);
    EXPECT_FALSE(canvas.Enabled());
    canvasSwitch->SetCanvasAsEnabled(true);
    EXPECT_TRUE(canvas.Enabled());
    // Without a canvas the switch does nothing.
    auto& bare = test.Create("Bare").AddComponent<PlayerCanvasHolder>();
    static_cast<Seams::PlayerCanvasSwitch&>(bare).SetCanvasAsEnabled(false);
    // The canvas belongs to the first holder and was left on, so this shows that the bare holder's
    // call did not reach it.
    EXPECT_TRUE(canvas.Enabled());
}

}  // namespace
}  // namespace Corvale::UI::Testing
