// The player's canvas goes off when the player leaves or enters the level and
// comes back on once the entry has shown the player; without a canvas holder
// the sequences run the same.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/seams/player_canvas_switch.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {

// Records every switch of the canvas, in order.
class PlayerCanvasRecorder final : public Seams::PlayerCanvasSwitch {
    ENGINE_TYPE(PlayerCanvasRecorder, Seams::PlayerCanvasSwitch)
public:
    void SetCanvasAsEnabled(bool enabled) override { calls.push_back(enabled); }

    // Holds the full history rather than the latest state, so a repeated or extra switch makes a
    // comparison fail.
    std::vector<bool> calls;
};

namespace {

using Managers::GameModes;

enum class Sequence { Entry, Exit };

// Each checkpoint lists every switch since the start, not just those since the previous
// checkpoint.
struct CanvasCase {
    const char* name;
    Sequence sequence;
    // (seconds after the start, the switches seen by then)
    std::vector<std::pair<double, std::vector<bool>>> checkpoints;
};

class PlayerCanvas : public RoleLevel, public ::testing::WithParamInterface<CanvasCase> {
public:
    void Run(Sequence sequence) {
        if (sequence == Sequence::Entry) {
            player->EnterLevel();
        } else {
            // The completion callback is empty because only the canvas switches are compared here.
            player->ExitLevel([] {});
        }
    }
};

TEST_P(PlayerCanvas, SwitchesAtTheSequencesSteps) {
    const CanvasCase& c = GetParam();
    Play(GameModes::Imposter);
    auto& canvas =
        test.world().CreateGameObject("PlayerCanvas").AddComponent<PlayerCanvasRecorder>();
    // Attached after Play, so switches made while the level starts are not recorded and the list
    // begins with the sequence under test.
    player->m_PlayerCanvasHolder = &canvas;
    Run(c.sequence);
    double now = 0;
    for (const auto& [at, seen] : c.checkpoints) {
        // Checkpoint times are absolute, so only the difference is stepped: from 1.08 to 1.12 the
        // clock moves 0.04 seconds.
        test.StepScaledSeconds(at - now);
        now = at;
        EXPECT_EQ(canvas.calls, seen) << "at " << at << " s";
    }
}

// The entry turns the canvas back on between 1.08 and 1.12 seconds, and the checkpoint at 3 shows
// that nothing follows. The exit leaves it off.
INSTANTIATE_TEST_SUITE_P(
    Player, PlayerCanvas,
    ::testing::Values(
        CanvasCase{"Entry",
                   Sequence::Entry,
                   {{0, {false}}, {1.08, {false}}, {1.12, {false, true}}, {3, {false, true}}}},
        CanvasCase{"Exit", Sequence::Exit, {{0, {false}}, {2, {false}}}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerWithoutCanvas : public RoleLevel {};

TEST_F(PlayerWithoutCanvas, EntersAndLeavesAllTheSame) {
    Play(GameModes::Imposter);
    auto& canvas =
        test.world().CreateGameObject("PlayerCanvas").AddComponent<PlayerCanvasRecorder>();
    player->m_PlayerCanvasHolder = &canvas;
    // Covers a holder whose object has been destroyed while the player still refers to it; the
    // exit further down covers a null holder.
    test.world().Destroy(canvas.gameObject());
    test.Frame();
    player->SetIsSpawned(false);
    player->EnterLevel();
    // Past the entry's 1.1 seconds, as the 0.7 below is past the exit's 0.6, so both sequences
    // must have finished.
    test.StepScaledSeconds(1.2);
    EXPECT_TRUE(player->IsSpawned());
    player->m_PlayerCanvasHolder = nullptr;
    bool done = false;
    player->ExitLevel([&done] { done = true; });
    test.StepScaledSeconds(0.7);
    EXPECT_TRUE(done);
    // Checked once at the end, so it covers the entry and the exit together.
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "PlayerController"))
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace Corvale::Character::Testing

ENGINE_DEFINE_TYPE(Corvale::Character::Testing::PlayerCanvasRecorder, "PlayerCanvasRecorder") {}
