#pragma once
// Graph assets: behaviour graphs authored as JSON under content/ (by
// convention content/graphs/), loaded once per world by GraphStore and
// instantiated per owner (graph_owner.h).
//
// A graph is a state machine or a single behaviour tree:
//
// { "variables": [
//     {"name": "speed", "type": "float", "value": 3.5},
//     {"name": "target", "type": "Ref<GameObject>"},
//     {"name": "points", "type": "List<Vec3>", "value": [[0, 0, 0], [4, 0, 0]]},
//     {"name": "fleeDistance", "bind": "FleeController.FleeDistance"},
//     {"name": "targetHealth", "bind": {"property": "Health.m_Value", "on": "target"}},
//     {"name": "dead", "bind": {"property": "CharacterManager.DeadCrewmates", "find": true}}],
//   "entry": "Patrol",
//   "states": [
//     {"name": "Patrol", "tree": NODE, "repeat": true,
//      "transitions": [{"to": "Chase", "condition": TASK},
//                      {"to": "Rest", "on": "success"}]},
//     {"name": "Rest", "actions": [TASK, ...]},
//     {"name": "Flee", "graph": "graphs/flee",
//      "transitions": [{"finish": "success", "on": "finished"}]}],
//   "anyState": [{"to": "Dead", "condition": TASK, "toSelf": false}],
//   "repeat": true }
//
// or { "variables": [...], "tree": NODE, "repeat": true }.
//
// Variables (the blackboard, variable.h): "name" (unique) and "type" (a name
// of var_type.h) with an optional default "value" (JSON of that type; an
// unset variable has none), or "bind": a component type and one of its
// registered fields or properties, "<Type>.<field>", read and written on
// every access. Bound on the owner's object by default; with "on", on the
// object held by a variable declared above; with "find": true, on the first
// active such component in the world. A bound variable takes the property's
// type ("type", if given, must name it).
//
// States: "name" (unique) and one body: "tree" (a node), "actions" (action
// tasks run together until all have ended: success when all succeeded) or
// "graph" (another graph asset, run as a sub-graph). "repeat" (default true)
// starts a finished body again; "transitions" are checked in order (see
// state_machine.h). "entry" defaults to the first state. A transition has
// "to" (a state) or "finish" ("success" or "failure": the machine ends with
// that result), and a "condition" (a condition task), an "on" result
// ("success", "failure", "finished": the body's result) or both.
//
// Nodes (see composites.h, decorators.h):
//   {"node": "sequence", "children": [NODE, ...]}
//   {"node": "selector", "children": [NODE, ...]}
//   {"node": "parallel", "policy": "firstFailure" | "firstSuccess" | "all",
//    "children": [NODE, ...]}                          (policy default firstFailure)
//   {"node": "inverter", "child": NODE}
//   {"node": "repeat", "child": NODE}                  forever
//   {"node": "repeat", "count": 3, "child": NODE}
//   {"node": "repeat", "until": "success" | "failure", "child": NODE}
//   {"node": "guard", "condition": TASK, "dynamic": false, "child": NODE}
//   {"node": "timeout", "seconds": 2, "child": NODE}
//   {"node": "wait", "seconds": 1, "maxSeconds": 2}    the Wait task, its fields
//   {"node": "graph", "path": "graphs/other"}          another graph as a node
//   TASK                                               an action or condition leaf
// A task: {"type": "<registered task type>", "<field>": value, ...}; a
// parameter field takes a constant (JSON of its type) or {"var": "<name>"},
// a variable declared in the same file of a type that converts. Every other
// field takes a constant. References in a graph file are {"asset": path} or
// {"template": path}; scene objects reach a graph only through variables.
//
// Built-in task types (engine/bt/tasks/): Wait, MoveTo, SetBool, SetInt,
// SetFloat, SetString, SetVector, SetObject, CompareBool, CompareInt,
// CompareFloat, CompareString, CompareObject, CopyVariable, ListCount, Log.
//
// Graph paths are content-relative without ".json" ("graphs/idle"; a
// trailing ".json" is accepted). A sub-graph shares its owner's blackboard:
// its variables join the including graph's, and a name both declare must
// have the same type and binding. "repeat" of the top level (default true):
// when the root finishes, the owner runs it again from the next frame;
// false stops the owner's graph.
//
// Loading errors are lines "<file>: <JSON path>: <problem>" (unknown keys,
// task types, fields and variables, bad values and references, missing
// states and sub-graphs, sub-graphs that include themselves). Every problem
// of a file is reported; a file with any problem gives no graph, and an
// owner of it does not start.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/node.h"
#include "engine/bt/variable.h"
#include "engine/content/content.h"
#include "engine/core/world_system.h"

namespace engine::bt {

struct VariableDecl {
    std::string name;
    const VarType* type = nullptr;
    std::optional<Value> value;              // declared default
    std::optional<PropertyBinding> binding;  // a bound variable
    std::string where;                       // "<file>: <JSON path>"
};

class GraphAsset {
public:
    GraphAsset(std::string path, bool repeat, std::vector<VariableDecl> variables,
               std::unique_ptr<Node> root);

    // Content-relative, without ".json".
    const std::string& Path() const { return _path; }
    bool Repeat() const { return _repeat; }
    // Its own variables, then those its sub-graphs add.
    const std::vector<VariableDecl>& Variables() const { return _variables; }
    const VariableDecl* FindVariable(std::string_view name) const;
    // The prototype; instances run copies.
    const Node& Root() const { return *_root; }
    std::unique_ptr<Node> Instantiate() const { return _root->Clone(); }
    // Adds the declared variables, with their defaults, to `board`.
    void Declare(Blackboard& board) const;

private:
    std::string _path;
    bool _repeat;
    std::vector<VariableDecl> _variables;
    std::unique_ptr<Node> _root;
};

class GraphStore final : public WorldSystem {
public:
    explicit GraphStore(World& world);
    ~GraphStore() override;

    // The graph at `path`, loaded on first use; nullptr when the file is
    // missing or has problems (logged once).
    const GraphAsset* Load(std::string_view path);
    // Loads `document` as the graph at `path` (graphs made in code, tests);
    // later loads of the path get it. A graph it replaces stays valid for
    // the owners that run it. nullptr when it has problems.
    const GraphAsset* Parse(std::string_view path, const Json& document);
    // Being loaded right now (a sub-graph that includes itself).
    bool IsLoading(std::string_view path) const;

    // "graphs/idle.json" -> "graphs/idle".
    static std::string Normalize(std::string_view path);

private:
    std::map<std::string, std::unique_ptr<GraphAsset>, std::less<>> _graphs;
    std::set<std::string, std::less<>> _loading;
    std::vector<std::unique_ptr<GraphAsset>> _replaced;
};

}  // namespace engine::bt
