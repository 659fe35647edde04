/*
 * Runs one graph instance with lazy setup and a guarded tick. Prepare loads the asset and builds
 * the blackboard, BindTasks instantiates the node tree and binds its tasks, and StartGraph sets
 * the run flag once both succeed. OnUpdate then ticks the root. While _ticking is set, the control
 * calls only queue a step in _pending; RunPending carries the steps out after the tick, so they do
 * not reset the tree beneath a node that is still executing.
 */
#include "engine/bt/graph_owner.h"

#include "engine/bt/state_machine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine::bt {

GraphOwner::GraphOwner() = default;
GraphOwner::~GraphOwner() = default;

std::string GraphOwner::GraphText() const {
    return fmt::format("graph '{}' on '{}'", GraphStore::Normalize(m_Graph), Name());
}

Blackboard* GraphOwner::GetBlackboard() {
    return Prepare() ? _blackboard.get() : nullptr;
}

// A graph already loaded under the same normalized path is reused, while a changed m_Graph stops
// the run and rebuilds. If the new path fails to load, the old asset and blackboard stay and are
// picked up again once m_Graph is set back.
bool GraphOwner::Prepare() {
    if (m_Graph.empty()) {
        Log::Error("GraphOwner on '{}': no graph is set", Name());
        return false;
    }
    const std::string path = GraphStore::Normalize(m_Graph);
    if (_asset && _asset->Path() == path) return true;
    if (_running) StopNow();
    const GraphAsset* asset = world().System<GraphStore>().Load(path);
    if (!asset) {
        Log::Error("{}: the graph cannot be loaded", GraphText());
        return false;
    }
    _asset = asset;
    _root.reset();
    _bound = false;
    return BuildBlackboard();
}

bool GraphOwner::BuildBlackboard() {
    _blackboard = std::make_unique<Blackboard>();
    _blackboard->SetName(Name());
    _blackboard->SetOwner(&gameObject());
    try {
        _asset->Declare(*_blackboard);
    } catch (const BlackboardError& error) {
        Log::Error("{}: {}", GraphText(), error.what());
        // Clearing the asset keeps the same-path shortcut in Prepare from reporting success with
        // no blackboard; the next call loads and declares again.
        _asset = nullptr;
        _blackboard.reset();
        return false;
    }
    ApplyDefaults();
    _context = Context{Ref<GameObject>(&gameObject()), _blackboard.get(), _asset->Path()};
    return true;
}

// A bad entry is logged by its index and skipped, so the rest still apply: a failure in the third
// entry reads m_Variables/2.
void GraphOwner::ApplyDefaults() {
    for (size_t i = 0; i < m_Variables.size(); ++i) {
        const VariableValue& entry = m_Variables[i];
        Variable* variable = _blackboard->Find(entry.name);
        const std::string where = fmt::format("GraphOwner on '{}': m_Variables/{}", Name(), i);
        if (!variable) {
            Log::Error("{}: '{}' has no variable '{}'", where, _asset->Path(), entry.name);
            continue;
        }
        if (variable->IsBound()) {
            Log::Error("{}: variable '{}' is bound to {} and takes no default", where, entry.name,
                       variable->Binding().Text());
            continue;
        }
        try {
            variable->Set(entry.value);
        } catch (const BlackboardError& error) {
            Log::Error("{}: {}", where, error.what());
        }
    }
}

// Visits the whole tree even after a failure, so one start attempt logs each missing agent. _bound
// stays false then, and the next attempt checks the same tree again, so a component added
// meanwhile is found.
bool GraphOwner::BindTasks() {
    if (_bound) return true;
    if (!_root) _root = _asset->Instantiate();
    bool ok = true;
    _root->VisitTasks([&](Task& task) {
        task.Bind(_context);
        const TypeInfo* agent = task.AgentType();
        if (agent && !FindOn(gameObject(), *agent)) {
            Log::Error("{}: {}: {} needs a {} on '{}'", GraphText(), task.Where(),
                       task.GetType().Name(), agent->Name(), Name());
            ok = false;
        }
    });
    _bound = ok;
    return ok;
}

// During a tick, true means only that the start was queued; RunPending ignores the later outcome.
// A paused graph counts as running, so this returns true and leaves it paused.
bool GraphOwner::StartGraph() {
    if (_ticking) {
        _pending.push_back(Pending::Start);
        return true;
    }
    if (_running) return true;
    if (!IsActiveAndEnabled()) {
        Log::Warning("{}: the owner is not active and enabled; the graph is not started",
                     GraphText());
        return false;
    }
    if (!Prepare() || !BindTasks()) {
        Log::Error("{}: the graph is not started", GraphText());
        return false;
    }
    _running = true;
    _paused = false;
    _lastResult.reset();
    return true;
}

void GraphOwner::StopGraph() {
    if (_ticking) {
        _pending.push_back(Pending::Stop);
        return;
    }
    StopNow();
}

void GraphOwner::StopNow() {
    if (!_running) return;
    // Cleared before Reset, so a stop hook that calls StopGraph finds nothing left to stop.
    _running = false;
    _paused = false;
    if (_root) _root->Reset(_context);
}

void GraphOwner::PauseGraph() {
    if (_ticking) {
        _pending.push_back(Pending::Pause);
        return;
    }
    PauseNow();
}

void GraphOwner::PauseNow() {
    if (!_running || _paused) return;
    _paused = true;
    _root->Pause(_context);
}

void GraphOwner::ResumeGraph() {
    if (_ticking) {
        _pending.push_back(Pending::Resume);
        return;
    }
    ResumeNow();
}

void GraphOwner::ResumeNow() {
    if (!_running || !_paused) return;
    _paused = false;
    _root->Resume(_context);
}

bool GraphOwner::RestartGraph() {
    if (_ticking) {
        _pending.push_back(Pending::Restart);
        return true;
    }
    StopNow();
    return StartGraph();
}

std::string GraphOwner::CurrentState() const {
    const auto* machine = dynamic_cast<const StateMachine*>(_root.get());
    const State* state = machine && _running ? machine->Current() : nullptr;
    return state ? state->name : std::string();
}

void GraphOwner::RunPending() {
    std::vector<Pending> pending;
    // The swap empties _pending first, so OnDeactivate, if reached from a hook during a step, can
    // clear it without disturbing this loop.
    pending.swap(_pending);
    for (Pending step : pending) {
        switch (step) {
            case Pending::Stop:
                StopNow();
                break;
            case Pending::Pause:
                PauseNow();
                break;
            case Pending::Resume:
                ResumeNow();
                break;
            case Pending::Start:
                StartGraph();
                break;
            case Pending::Restart:
                StopNow();
                StartGraph();
                break;
        }
    }
}

void GraphOwner::OnActivate() {
    if (m_StartOnEnable && !_running) StartGraph();
}

void GraphOwner::OnUpdate() {
    if (!_running || _paused) return;
    _ticking = true;
    const Status status = _root->Tick(_context);
    _ticking = false;
    // A finished result ends the run here only with an empty queue. If the final tick also queued
    // a Stop, StopNow ends the run and _lastResult stays empty.
    if (status != Status::Running && _pending.empty() && !_asset->Repeat()) {
        _running = false;
        _lastResult = status;
    }
    RunPending();
}

void GraphOwner::OnDeactivate() {
    // Requests queued earlier in the tick are dropped, so a Start or Restart among them cannot
    // outlive the deactivation.
    _pending.clear();
    if (_ticking) {
        _pending.push_back(Pending::Stop);
        return;
    }
    StopNow();
}

void GraphOwner::OnDestroy() {
    // Needs the tree still alive, as the stop hooks run through _root.
    StopNow();
    _root.reset();
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::GraphOwner, "GraphOwner") {
    using engine::bt::GraphOwner;
    type.Field("m_Graph", &GraphOwner::m_Graph);
    type.Field("m_Variables", &GraphOwner::m_Variables);
    type.Field("m_StartOnEnable", &GraphOwner::m_StartOnEnable);
    type.Property("isRunning", &GraphOwner::IsRunning);
    type.Method("StartGraph", &GraphOwner::StartGraph);
    type.Method("StopGraph", &GraphOwner::StopGraph);
    type.Method("PauseGraph", &GraphOwner::PauseGraph);
    type.Method("ResumeGraph", &GraphOwner::ResumeGraph);
    type.Method("RestartGraph", &GraphOwner::RestartGraph);
}
