#pragma once
// GraphOwner: runs one behaviour graph for its object (an NPC's decisions).
//
// Authored fields:
//   m_Graph          content path of the graph asset ("graphs/idle").
//   m_Variables      defaults for the graph's variables (variable_value.h),
//                    applied over the graph's own defaults when the
//                    blackboard is made.
//   m_StartOnEnable  start the graph whenever the owner becomes active and
//                    enabled (default off: the NPC controller starts it at the
//                    end of its spawn sequence).
//
// One graph instance and one blackboard per owner, made at the first
// GetBlackboard() or StartGraph() and kept across stops and restarts (task
// state and variables last; a changed m_Graph makes both anew).
// - StartGraph: loads the graph and binds its tasks; false (with error lines)
//   when the graph has problems, a task's agent component is missing on the
//   owner, the owner is not active and enabled, or m_Graph is empty. A
//   started graph ticks once per frame in the owner's frame hook, from the
//   next one that runs; its first tick enters the entry state.
// - StopGraph interrupts what runs (stop hooks of running actions) and resets
//   the graph to its start. Deactivating or destroying the owner's object, or
//   disabling the owner, stops it.
// - PauseGraph: no ticks; running actions get their pause hooks and timers
//   stand still. ResumeGraph: resume hooks, ticks again.
// - RestartGraph: stop, then start.
// - When the graph's root finishes, a repeating graph starts again at the
//   next tick; otherwise the owner stops (IsRunning false, LastResult set).
// Calls made by the graph's own tasks while it ticks (a task disabling its
// owner, say) take effect right after that tick.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bt/blackboard.h"
#include "engine/bt/context.h"
#include "engine/bt/graph_asset.h"
#include "engine/bt/variable_value.h"
#include "engine/core/behaviour.h"

namespace engine::bt {

class StateMachine;

class GraphOwner : public Behaviour {
    ENGINE_TYPE(GraphOwner, Behaviour)
public:
    std::string m_Graph;
    std::vector<VariableValue> m_Variables;
    bool m_StartOnEnable = false;

    GraphOwner();
    ~GraphOwner() override;

    bool StartGraph();
    void StopGraph();
    void PauseGraph();
    void ResumeGraph();
    bool RestartGraph();

    bool IsRunning() const { return _running; }
    bool IsPaused() const { return _paused; }
    // The result of the last run that ended by itself (a non-repeating graph).
    std::optional<Status> LastResult() const { return _lastResult; }

    // The blackboard of this owner's graph, made on first use; nullptr when
    // the graph cannot be loaded.
    Blackboard* GetBlackboard();
    // The loaded graph, or nullptr before a successful load.
    const GraphAsset* Graph() const { return _asset; }
    // The state the top-level state machine is in ("" when none runs).
    std::string CurrentState() const;
    // "graph 'graphs/npc' on 'Npc 1'"
    std::string GraphText() const;

protected:
    void OnActivate() override;
    void OnUpdate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    enum class Pending { Start, Stop, Pause, Resume, Restart };

    bool Prepare();
    bool BuildBlackboard();
    void ApplyDefaults();
    bool BindTasks();
    void StopNow();
    void PauseNow();
    void ResumeNow();
    void RunPending();

    const GraphAsset* _asset = nullptr;
    std::unique_ptr<Blackboard> _blackboard;
    std::unique_ptr<Node> _root;
    Context _context;
    bool _bound = false;
    bool _running = false;
    bool _paused = false;
    bool _ticking = false;
    std::vector<Pending> _pending;
    std::optional<Status> _lastResult;
};

}  // namespace engine::bt
