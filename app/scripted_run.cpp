/*
 * Plays a loaded script against a running world and judges the outcome. RunScript alternates
 * between StepPlayer, which puts inputs down before a frame, and LevelWatch, which looks at the
 * level after it. The player moves through the steps by the world's unscaled clock and frame
 * count; the watch notes how the level ended and whether another scene has loaded since. The loop
 * ends well once the steps are used up and the next level has opened; PrintResult then reports,
 * and the script's expectation decides the exit status.
 */
#include "app/scripted_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/session.h"
#include "app/timed_output.h"
#include "core/environment/gem_manager.h"
#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/core/enum_info.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/prefs.h"
#include "engine/services/services.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_mapping.h"
#include "engine/ui/selectable.h"

namespace corvale::app {
namespace {

constexpr int kExitExpected = 0;
constexpr int kExitUnexpected = 1;
// The run ended without a verdict, as opposed to a verdict that went against the expectation.
constexpr int kExitStuck = 2;
// Fingers of their own, so a tap never ends a drag.
constexpr int kDragFinger = 0;
constexpr int kTapFinger = 5;

using Corvale::Managers::LevelController;
using Corvale::Managers::LevelState;
using Corvale::Managers::LevelStates;

// The active object at `path`: a root object's name, then child names.
engine::GameObject* FindActive(engine::World& world, const std::string& path) {
    // For "LevelUI/Picker" the root is "LevelUI" and the rest, "Picker", is looked up below it.
    // Without a slash find gives npos, substr takes the whole path, and the root itself is the
    // result.
    const size_t slash = path.find('/');
    engine::GameObject* root = world.Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* child = root->transform().Find(path.substr(slash + 1));
    // A child that exists but is inactive, itself or through a parent, counts as absent, so a
    // visible condition goes on waiting for it.
    if (!child || !child->gameObject().ActiveInHierarchy()) return nullptr;
    return &child->gameObject();
}

// The order of the list is the order of preference. The result points into `paths`, so it is valid
// as long as that vector is left unchanged.
const std::string* FirstVisible(engine::World& world, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (FindActive(world, path)) return &path;
    }
    return nullptr;
}

// Compares by the enum's name, so a name that matches no state simply does not hold. Without a
// LevelState instance the answer is false as well.
bool InState(const std::string& name) {
    LevelState* state = LevelState::Instance();
    return state && engine::EnumName(state->State()) == name;
}

// Plays the steps one after the other, putting their inputs down for the
// next frame.
class StepPlayer {
public:
    // Running means call again after the next frame. Spent is used for one finished step and, from
    // BeforeFrame, for the whole script. MissingTarget ends the run, with the text in Problem.
    enum class Status { Running, Spent, MissingTarget };

    StepPlayer(engine::World& world, const Script& script, TimedOutput& output)
        : _world(world), _steps(script.steps), _output(output), _since(Now()) {}

    // Must be called once before each frame. A finished step hands over to the next within the
    // same call, so a step whose condition already holds and which has no delay can act before the
    // same frame. An empty script is Spent at once.
    Status BeforeFrame() {
        while (_index < _steps.size()) {
            const Status status = Advance(_steps[_index]);
            if (status != Status::Spent) return status;
            Next();
        }
        return Status::Spent;
    }

    const std::string& Problem() const { return _problem; }

private:
    // A step passes through these in order: its condition, its delay, its input. _since restarts
    // at each change, so the delay counts from the moment the condition held, not from the start
    // of the step.
    enum class Phase { Waiting, Delaying, Acting };

    double Now() const { return _world.clock().UnscaledTime(); }
    engine::InputSystem& Input() { return _world.System<engine::InputSystem>(); }

    void Next() {
        ++_index;
        _phase = Phase::Waiting;
        _since = Now();
    }

    // Spent when the step is done and the next may begin at once.
    Status Advance(const ScriptStep& step) {
        if (_phase == Phase::Waiting) {
            if (!ConditionHolds(step)) {
                // The timeout applies to optional steps in this phase alone. A required step waits
                // until RunScript runs out of time.
                if (step.optional && Now() - _since >= step.timeout) {
                    _output.Input("skipped: " + step.Describe());
                    return Status::Spent;
                }
                return Status::Running;
            }
            // There is no return here, so a step with a delay of 0 goes on to act in the same
            // call.
            _phase = Phase::Delaying;
            _since = Now();
        }
        if (_phase == Phase::Delaying) {
            if (Now() - _since < step.delay) return Status::Running;
            _phase = Phase::Acting;
            _since = Now();
            // Tells Drag and Stick that their first call has yet to press or push. _since, set
            // just above, is the zero point of their duration.
            _started = false;
        }
        return Act(step);
    }

    bool ConditionHolds(const ScriptStep& step) {
        switch (step.after) {
            case ScriptStep::After::Previous:
                // The hold set by HoldNextFor is looked at here and nowhere else; a state or
                // visible condition can let its step start before the hold is over.
                return _world.clock().FrameCount() >= _readyAtFrame;
            case ScriptStep::After::State:
                return InState(step.state);
            case ScriptStep::After::Visible:
                return FirstVisible(_world, step.paths) != nullptr;
        }
        return false;
    }

    Status Act(const ScriptStep& step) {
        switch (step.input) {
            case ScriptStep::Input::Tap:
                return Tap(step);
            case ScriptStep::Input::Drag:
                return Drag(step);
            case ScriptStep::Input::Stick:
                return Stick(step);
            case ScriptStep::Input::Press:
                // Press and release go in together before the frame, so the step needs no second
                // call.
                Input().PressButton(step.button);
                Input().ReleaseButton(step.button);
                _output.Input(step.Describe());
                // Set at frame 100, this makes a following "previous" step wait for frame 102.
                HoldNextFor(2);
                return Status::Spent;
        }
        return Status::Spent;
    }

    // Looks the target up afresh on each call, since it may have vanished during the delay or
    // while the tap waited for it to become interactable.
    Status Tap(const ScriptStep& step) {
        const std::string* path = FirstVisible(_world, step.targets);
        engine::GameObject* target = path ? FindActive(_world, *path) : nullptr;
        auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
        const auto centre = rect ? engine::ui::ScreenCenterOf(*rect) : std::nullopt;
        // Covers three cases at once: no visible path, an object without a RectTransform, and one
        // without a screen centre.
        if (!centre) {
            _problem = fmt::format("no visible interface object to tap at {}",
                                   fmt::join(step.targets, " or "));
            return Status::MissingTarget;
        }
        if (auto* selectable = target->GetComponent<engine::ui::Selectable>()) {
            // Waits without a timeout of its own, even in an optional step, because the condition
            // phase is already over.
            if (!selectable->Interactable()) return Status::Running;  // not yet
        }
        Input().TapTouch(kTapFinger, *centre);
        _output.Input(fmt::format("tap {} at ({:.0f}, {:.0f})", *path, centre->x, centre->y));
        HoldNextFor(2);
        return Status::Spent;
    }

    // Takes several frames: the first call presses at the start point, later ones move the finger,
    // the last one releases it.
    Status Drag(const ScriptStep& step) {
        if (!_started) {
            _started = true;
            Input().PressTouch(kDragFinger, step.from);
            _output.Input(step.Describe());
            return Status::Running;
        }
        // The share of the drag that has passed. With 0.5 s to go from x 100 to x 300, t is 0.5
        // after 0.25 s and the finger is at 200. The script loader guarantees seconds above zero.
        const double t = (Now() - _since) / step.seconds;
        if (t < 1) {
            const float f = static_cast<float>(t);
            Input().MoveTouch(kDragFinger, step.from + (step.to - step.from) * f);
            return Status::Running;
        }
        // Frames rarely fall exactly on t = 1, so the finger is put on the end point before it is
        // released.
        Input().MoveTouch(kDragFinger, step.to);
        Input().ReleaseTouch(kDragFinger);
        HoldNextFor(2);
        return Status::Spent;
    }

    // Sets both axes once and leaves them until the time has passed.
    Status Stick(const ScriptStep& step) {
        if (!_started) {
            _started = true;
            Input().SetAxis("Horizontal", step.stick.x);
            Input().SetAxis("Vertical", step.stick.y);
            _output.Input(step.Describe());
            return Status::Running;
        }
        if (Now() - _since < step.seconds) return Status::Running;
        // The axes have to be set back by hand; otherwise the push would carry on into the
        // following steps.
        Input().SetAxis("Horizontal", 0);
        Input().SetAxis("Vertical", 0);
        HoldNextFor(1);
        return Status::Spent;
    }

    // The next step waits until the input just put down has been applied.
    void HoldNextFor(int frames) { _readyAtFrame = _world.clock().FrameCount() + frames; }

    engine::World& _world;
    const std::vector<ScriptStep>& _steps;
    TimedOutput& _output;
    double _since;  // when the current phase began (real seconds)
    size_t _index = 0;
    Phase _phase = Phase::Waiting;
    bool _started = false;
    int64_t _readyAtFrame = 0;
    std::string _problem;
};

// Follows the level to its end and the level the result flow opens next.
class LevelWatch {
public:
    // The listener captures this, so it is removed in the destructor, and copying is ruled out
    // because a copy would hold the same connection.
    explicit LevelWatch(engine::World& world) : _world(world) {
        _loaded =
            world.System<engine::SceneManager>().SceneLoaded.Add([this](const engine::SceneInfo&) {
                ++_loads;
                _loadFrame = _world.clock().FrameCount();
            });
    }
    ~LevelWatch() { _world.System<engine::SceneManager>().SceneLoaded.Remove(_loaded); }
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    // A scene load can bring a new LevelController, so the instance is compared after each frame
    // and a new one gets its own listener. The comparison keeps the same controller from being
    // subscribed to twice in a row.
    void AfterFrame() {
        LevelController* level = LevelController::Instance();
        if (!level || level == _watched.Get()) return;
        _watched = engine::Ref<LevelController>(level);
        level->GameCompleted.Add(*level, [this](bool success) { OnEnded(success); });
    }

    bool Ended() const { return _ended; }
    // The level loaded after the end has opened: its referee has run its first frame (the
    // level initialized; a level that pre-selects its role moves on at once).
    bool NextOpened() const {
        // If one scene had loaded by the end and a second loads at frame 500, this holds from
        // frame 501 on, provided a LevelController exists.
        return _ended && _loads > _loadsAtEnd && _world.clock().FrameCount() > _loadFrame &&
               LevelController::Instance();
    }

    // These values are filled in by OnEnded and mean nothing before Ended is true.
    bool success = false;
    int levelNumber = -1;
    int playedBuild = -1;
    std::string playedScene;
    size_t callsAtEnd = 0;

private:
    // The first end counts; a later level's end must not overwrite it. The level number and scene
    // are taken now because the next load replaces them.
    void OnEnded(bool won) {
        if (_ended) return;
        _ended = true;
        success = won;
        levelNumber = Corvale::LevelManagement::LevelManager::CurrentLevelNumber();
        auto& scenes = _world.System<engine::SceneManager>();
        playedBuild = scenes.ActiveSceneBuildIndex();
        playedScene = scenes.ActiveSceneName();
        // Marks the place in the call records from which PrintResult starts to look for payments.
        callsAtEnd = engine::services::Services::Current().calls().Records().size();
        _loadsAtEnd = _loads;
    }

    engine::World& _world;
    engine::Connection _loaded;
    engine::Ref<LevelController> _watched;
    bool _ended = false;
    int _loads = 0;
    int _loadsAtEnd = 0;
    int64_t _loadFrame = 0;
};

void PrintResult(engine::World& world, const LevelWatch& watch) {
    using Corvale::LevelManagement::SessionKeys;
    // Adds up the income calls recorded since the level's end: two calls of 50 and 20 print as 70,
    // with both tags. Earlier calls are left out.
    int paid = 0;
    std::vector<std::string> tags;
    const auto& records = engine::services::Services::Current().calls().Records();
    for (size_t i = watch.callsAtEnd; i < records.size(); ++i) {
        const auto& record = records[i];
        if (record.service != "publisher" || record.name != "SoftCurrencyIncome") continue;
        // The tag is the third argument, so a shorter record cannot be read.
        if (record.args.size() < 3) continue;
        paid += record.args[0].AsInt();
        tags.push_back(record.args[2].AsText());
    }
    auto* wallet = Corvale::Environment::GemManager::Instance();
    auto& scenes = world.System<engine::SceneManager>();
    std::printf("Result\n");
    std::printf("  level: %d (%s)\n", watch.levelNumber, watch.playedScene.c_str());
    std::printf("  outcome: %s\n", watch.success ? "success" : "failure");
    std::printf("  gems paid: %d (%s)\n", paid, fmt::format("{}", fmt::join(tags, ", ")).c_str());
    std::printf("  balance: %d\n",
                wallet ? wallet->TotalGem() : Corvale::Environment::GemManager::GetSavedGemCount());
    std::printf("  saved position: world %d, mission %d, level %d\n",
                engine::Prefs::GetInt(SessionKeys::CurrentWorldIndexKey, 0),
                engine::Prefs::GetInt(SessionKeys::CurrentMissionIndexKey, 0),
                engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, 0));
    // Read live, unlike the level line above, so it describes the level that is open now.
    std::printf("  next level: %d (%s, build %d)\n",
                Corvale::LevelManagement::LevelManager::CurrentLevelNumber(),
                scenes.ActiveSceneName().c_str(), scenes.ActiveSceneBuildIndex());
}

}  // namespace

// The script must outlive the call, because the player keeps a reference to its steps.
int RunScript(engine::World& world, const Script& script, double maxSeconds, TimedOutput& output) {
    StepPlayer player(world, script, output);
    LevelWatch watch(world);
    // The level is already up at this point, so its controller is hooked before the first frame
    // and an end in that frame is not missed.
    watch.AfterFrame();
    for (;;) {
        // Compares the clock's absolute reading, not the time since the script began.
        if (world.clock().UnscaledTime() >= maxSeconds) {
            output.FlushCalls();
            std::fprintf(stderr, "corvale: the script did not finish within %.0f s\n", maxSeconds);
            return kExitStuck;
        }
        // Inputs have to be down before RunFrame for that frame to see them; the watch looks
        // afterwards at what the frame did.
        const StepPlayer::Status status = player.BeforeFrame();
        if (status == StepPlayer::Status::MissingTarget) {
            output.FlushCalls();
            std::fprintf(stderr, "corvale: %s\n", player.Problem().c_str());
            return kExitStuck;
        }
        engine::RunFrame(world, kRealDelta);
        output.FlushCalls();
        watch.AfterFrame();
        // Both are needed: a level that ends early does not cut the remaining steps short, and a
        // finished script still waits for the next level.
        if (status == StepPlayer::Status::Spent && watch.NextOpened()) break;
    }
    PrintResult(world, watch);
    // The same build index as the played level means that level was loaded again.
    const bool reloaded =
        world.System<engine::SceneManager>().ActiveSceneBuildIndex() == watch.playedBuild;
    // The reload counts only when the script asks for it; a reload it did not ask for is no
    // failure.
    const bool expected =
        watch.success == script.expectSuccess && (!script.expectReload || reloaded);
    std::printf("Expectation: %s\n", expected ? "met" : "not met");
    return expected ? kExitExpected : kExitUnexpected;
}

}  // namespace corvale::app
