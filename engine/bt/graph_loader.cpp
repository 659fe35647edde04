/*
 * Turns one JSON document into a GraphAsset, or into nothing when it has a problem. Run reads the
 * variables first, then the tree or the states, descending recursively through nodes, tasks and
 * sub-graphs while a JSON path for messages grows alongside. Problems do not stop the walk: each
 * is logged and clears a shared flag, the readers go on with a null or a placeholder, and the flag
 * is tested before anything is handed out. Variables must be read before tasks, and state names
 * before transitions, because both are looked up by name.
 */
#include "engine/bt/graph_loader.h"

#include <initializer_list>
#include <unordered_map>

#include "engine/bt/bb_parameter.h"
#include "engine/bt/composites.h"
#include "engine/bt/decorators.h"
#include "engine/bt/state_machine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/json_value.h"

namespace engine::bt {
namespace {

// Graph files refer to assets and templates; scene objects come in through
// variables only.
class GraphRefs final : public JsonRefReader {
public:
    explicit GraphRefs(World& world) : _content(world) {}

    // Setting the error and returning null lets the value reader report this text at the place of
    // the reference.
    Object* ResolveId(std::string_view id, std::string& error) override {
        error = "a graph cannot refer to the scene object '" + std::string(id) +
                "'; give it through a variable";
        return nullptr;
    }
    Object* ResolveAsset(std::string_view path, std::string& error) override {
        return _content.ResolveAsset(path, error);
    }
    Object* ResolveTemplate(std::string_view path, std::string& error) override {
        return _content.ResolveTemplate(path, error);
    }

private:
    ContentRefs _content;
};

// What a place in the file accepts: Any for a leaf node, Action for state actions and "wait",
// Condition for guards and transitions.
enum class TaskKind { Any, Action, Condition };

// Builds the JSON path shown in messages. An empty base is the document root, so At("", "entry")
// gives "/entry", and At(At("/states", 2), "tree") gives "/states/2/tree".
std::string At(const std::string& base, std::string_view key) {
    return base + "/" + std::string(key);
}

std::string At(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

// The object must hold "var" and nothing else. With a second key beside it, the object is read as
// a constant instead.
bool IsVariableRef(const Json& json) {
    return json.is_object() && json.size() == 1 && json.contains("var");
}

// Holds the state of a single load. Run moves the variables out and the failure flag is never set
// back, so each document needs its own Loader.
class Loader {
public:
    // The file name is built from the member _path, not from the moved-from parameter; this relies
    // on _path being declared before _file.
    Loader(GraphStore& store, std::string path)
        : _store(store), _path(std::move(path)), _file(_path + ".json"), _refs(store.world()) {}

    std::unique_ptr<GraphAsset> Run(const Json& document);

private:
    // Logs the problem and marks the whole load as failed, but does not leave the caller. Each
    // caller decides whether to return, skip the entry or go on looking for more problems.
    void Error(const std::string& at, std::string_view problem) {
        Log::Error("{}: {}: {}", _file, at.empty() ? "/" : at, problem);
        _ok = false;
    }
    // Reports the keys of `object` that are not in `allowed`.
    void CheckKeys(const Json& object, const std::string& at,
                   std::initializer_list<std::string_view> allowed);
    // Gives null both for an absent key and for a value that is not an object, so callers need no
    // type check first. The pointer leads into the document and is valid only as long as that is.
    const Json* Member(const Json& object, const char* key) const {
        return object.is_object() && object.contains(key) ? &object[key] : nullptr;
    }
    // Returns nothing for an absent key as well as for a bad value, though a bad value is always
    // reported. A caller that must tell the two apart asks Member too, as ReadTransition does for
    // "on".
    std::optional<std::string> String(const Json& object, const char* key, const std::string& at,
                                      bool required);
    bool Bool(const Json& object, const char* key, const std::string& at, bool fallback);

    void ReadVariables(const Json& list, const std::string& at);
    // Returns nothing after logging a problem, so the caller only has to skip the variable.
    std::optional<PropertyBinding> ReadBinding(const Json& json, const std::string& at);
    // Finds a variable this file declares, leaving out those added by sub-graphs. The pointer
    // leads into _variables and does not survive the next push_back.
    const VariableDecl* OwnVariable(std::string_view name) const;

    std::unique_ptr<Node> ReadNode(const Json& json, const std::string& at);
    std::vector<std::unique_ptr<Node>> ReadChildren(const Json& node, const std::string& at);
    std::unique_ptr<Node> ReadChild(const Json& node, const std::string& at);
    // With forcedType the caller names the task type and the object carries a "node" key in place
    // of "type".
    std::unique_ptr<Node> ReadLeaf(const Json& json, const std::string& at,
                                   const char* forcedType = nullptr);
    std::unique_ptr<Task> ReadTask(const Json& json, const std::string& at, TaskKind kind,
                                   const char* forcedType = nullptr);
    std::unique_ptr<ConditionTask> ReadCondition(const Json& json, const std::string& at);
    void ReadField(Task& task, const FieldDescriptor& field, const Json& value,
                   const std::string& at);
    // Merges the sub-graph's variables into this graph's and returns a copy of its root.
    std::unique_ptr<Node> ReadSubGraph(const Json& path, const std::string& at);

    std::unique_ptr<Node> ReadStateMachine(const Json& document);
    std::optional<Transition> ReadTransition(const Json& json, const std::string& at,
                                             bool anyState);

    GraphStore& _store;
    std::string _path;
    std::string _file;
    GraphRefs _refs;
    // Goes from true to false at the first problem and never back. Readers may therefore return
    // incomplete nodes, since Run drops them.
    bool _ok = true;
    std::vector<VariableDecl> _variables;  // own first, then the sub-graphs'
    // Length of the leading part of _variables that this file declares. It stops growing once
    // ReadVariables is done, so entries added by sub-graphs lie beyond it.
    size_t _ownVariables = 0;
    // State name to its position in "states", which is also its index in the vector given to
    // StateMachine.
    std::unordered_map<std::string, int> _stateIndex;
};

void Loader::CheckKeys(const Json& object, const std::string& at,
                       std::initializer_list<std::string_view> allowed) {
    // A value of another type is passed over silently here; reporting it is left to the caller.
    if (!object.is_object()) return;
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view key : allowed) known = known || key == item.key();
        if (!known) Error(At(at, item.key()), "unknown key '" + item.key() + "'");
    }
}

std::optional<std::string> Loader::String(const Json& object, const char* key,
                                          const std::string& at, bool required) {
    const Json* member = Member(object, key);
    if (!member) {
        if (required) Error(at, std::string("\"") + key + "\" is missing");
        return std::nullopt;
    }
    // A key that is present but wrong is a problem even when it is optional, so a mistyped option
    // is not taken for an absent one.
    if (!member->is_string() || member->get<std::string>().empty()) {
        Error(At(at, key), "expected a non-empty string");
        return std::nullopt;
    }
    return member->get<std::string>();
}

bool Loader::Bool(const Json& object, const char* key, const std::string& at, bool fallback) {
    const Json* member = Member(object, key);
    if (!member) return fallback;
    if (!member->is_boolean()) {
        Error(At(at, key), "expected true or false");
        // The fallback only lets reading go on; the error has already failed the load.
        return fallback;
    }
    return member->get<bool>();
}

// Variables -----------------------------------------------------------------

const VariableDecl* Loader::OwnVariable(std::string_view name) const {
    for (size_t i = 0; i < _ownVariables; ++i) {
        if (_variables[i].name == name) return &_variables[i];
    }
    return nullptr;
}

std::optional<PropertyBinding> Loader::ReadBinding(const Json& json, const std::string& at) {
    PropertyBinding binding;
    std::optional<std::string> property;
    // The short form leaves the binding's source at its default. Only the object form can choose a
    // variable's object or a search of the world.
    if (json.is_string()) {
        property = json.get<std::string>();
    } else if (json.is_object()) {
        CheckKeys(json, at, {"property", "on", "find"});
        property = String(json, "property", at, true);
        auto on = String(json, "on", at, false);
        const bool find = Bool(json, "find", at, false);
        if (on && find) {
            Error(at, "a binding reads \"on\" a variable's object or \"find\"s one, not both");
            return std::nullopt;
        }
        if (on) {
            // The variable being read is not in the list yet, so a binding can name neither itself
            // nor one further down.
            const VariableDecl* holder = OwnVariable(*on);
            if (!holder) {
                Error(At(at, "on"), "no variable '" + *on + "' declared above");
                return std::nullopt;
            }
            // The type can be read without a null check because ReadVariables adds a declaration
            // only after giving it a type.
            if (holder->type->kind != ValueKind::Ref) {
                Error(At(at, "on"), "variable '" + *on + "' is a " + holder->type->name +
                                        ", not an object reference");
                return std::nullopt;
            }
            binding.source = PropertyBinding::Source::Variable;
            binding.variable = *on;
        }
        if (find) binding.source = PropertyBinding::Source::World;
    } else {
        Error(at, R"(a binding is "<Type>.<field>" or {"property": ..., "on"/"find": ...})");
        return std::nullopt;
    }
    // Reached with no property only when String has already reported it, so no second message is
    // needed.
    if (!property) return std::nullopt;
    // The first dot splits the text: in "FleeController.FleeDistance" it is at 14, giving the type
    // "FleeController" and the field "FleeDistance". "Health", ".x" and "Health." are refused
    // because one side would be empty, and in "A.b.c" the field name is "b.c".
    const size_t dot = property->find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == property->size()) {
        Error(at, "bind '" + *property + "': write <component type>.<field or property>");
        return std::nullopt;
    }
    const std::string typeName = property->substr(0, dot);
    const std::string fieldName = property->substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // GameObject and types derived from it are accepted besides components, so a binding can also
    // reach the fields of the object itself.
    if (!type || !(type->IsA(GameObject::StaticType()) || type->IsA(Component::StaticType()))) {
        Error(at, "'" + typeName + "' is not a component type");
        return std::nullopt;
    }
    const FieldDescriptor* field = type->FindField(fieldName);
    if (!field) {
        Error(at, typeName + " has no field or property '" + fieldName + "'");
        return std::nullopt;
    }
    // The binding keeps plain pointers to the registry's type and field and does not own them.
    binding.component = type;
    binding.field = field;
    return binding;
}

void Loader::ReadVariables(const Json& list, const std::string& at) {
    if (!list.is_array()) {
        Error(at, "expected a list of variables");
        return;
    }
    // A faulty entry is skipped with continue, so the entries after it are still checked. A later
    // use of the skipped name is then reported as unknown too.
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string here = At(at, i);
        if (!item.is_object()) {
            Error(here, "a variable is an object");
            continue;
        }
        CheckKeys(item, here, {"name", "type", "value", "bind"});
        auto name = String(item, "name", here, true);
        if (!name) continue;
        if (OwnVariable(*name)) {
            Error(At(here, "name"), "variable '" + *name + "' is declared twice");
            continue;
        }
        VariableDecl decl;
        decl.name = *name;
        // Kept with the declaration because it can be copied into an including graph, where the
        // path alone would not tell which file it came from.
        decl.where = _file + ": " + here;
        const Json* typeJson = Member(item, "type");
        const VarType* declared = nullptr;
        if (typeJson) {
            std::string error;
            // A "type" that is not a string leaves the error text empty, which selects the general
            // message below; otherwise the parser's own text is shown.
            declared =
                typeJson->is_string() ? ParseVarType(typeJson->get<std::string>(), error) : nullptr;
            if (!declared) {
                Error(At(here, "type"), error.empty() ? "expected a type name" : error);
                continue;
            }
        }
        if (const Json* bind = Member(item, "bind")) {
            auto binding = ReadBinding(*bind, At(here, "bind"));
            if (!binding) continue;
            if (Member(item, "value")) {
                Error(At(here, "value"), "a bound variable has no value of its own");
                continue;
            }
            // The field decides the type of a bound variable, and a "type" beside it is only a
            // check. The comparison is by address, so it depends on VarTypeOf and ParseVarType
            // giving the same object for the same type.
            const VarType& bound = VarTypeOf(binding->field->Type());
            if (declared && declared != &bound) {
                Error(At(here, "type"),
                      binding->Text() + " is a " + bound.name + ", not a " + declared->name);
                continue;
            }
            decl.type = &bound;
            decl.binding = std::move(binding);
        } else {
            if (!declared) {
                Error(here, "a variable has a \"type\" or a \"bind\"");
                continue;
            }
            decl.type = declared;
            if (const Json* value = Member(item, "value")) {
                JsonProblem problem;
                // A default passes two steps: the JSON is read in the shape of the declared type,
                // then converted to the type itself. If the first fails, the message and the inner
                // path come from the JSON problem; if the second fails, the text comes from
                // Convert.
                auto read = ReadJsonValue(declared->shape, *value, &_refs, problem);
                std::string error;
                std::optional<Value> converted;
                if (read) converted = Convert(*read, *declared, error);
                if (!read || !converted) {
                    Error(At(here, "value") + problem.path, read ? error : problem.message);
                    continue;
                }
                decl.value = std::move(*converted);
            }
        }
        _variables.push_back(std::move(decl));
        // Raised after every entry rather than once at the end, because the duplicate check and
        // "on" look up earlier entries while the list is still being read.
        _ownVariables = _variables.size();
    }
}

// Tasks -----------------------------------------------------------------------

void Loader::ReadField(Task& task, const FieldDescriptor& field, const Json& value,
                       const std::string& at) {
    // The field setters take an untyped address, so the task is first viewed as an Object and its
    // owner address is derived from that.
    void* owner = OwnerAddress(static_cast<Object&>(task));
    std::string error;
    // Null means an ordinary field, which takes a constant of its own type. Otherwise this is the
    // type of the value inside a parameter, and the field is filled through a record below.
    const ValueType* shape = ParameterValueType(field.Type());
    if (!shape) {
        if (IsVariableRef(value)) {
            Error(at, "'" + field.Name() + "' is not a parameter; it takes a constant");
            return;
        }
        JsonProblem problem;
        auto read = ReadJsonValue(field.Type(), value, &_refs, problem);
        if (!read) {
            Error(at + problem.path, problem.message);
        } else if (!field.Set(owner, *read, &error)) {
            Error(at, error);
        }
        return;
    }
    // A parameter is set as one whole record whose slots are chosen by the kParam constants. Slots
    // not assigned below keep an empty Value, so a variable reference carries no constant.
    std::vector<Value> record(4);
    if (IsVariableRef(value)) {
        const Json& name = value["var"];
        if (!name.is_string() || name.get<std::string>().empty()) {
            Error(At(at, "var"), "expected a variable name");
            return;
        }
        // Only this file's variables count. A name that merely a sub-graph declares is unknown
        // here, even though both share one blackboard at run time.
        const VariableDecl* variable = OwnVariable(name.get<std::string>());
        if (!variable) {
            Error(At(at, "var"), "unknown variable '" + name.get<std::string>() + "'");
            return;
        }
        const VarType& wanted = VarTypeOf(*shape);
        // One direction of conversion is enough. The loader does not know whether the task reads
        // or writes the parameter, and a write needs the conversion from the parameter's type to
        // the variable's.
        if (!CanConvert(*variable->type, wanted) && !CanConvert(wanted, *variable->type)) {
            Error(At(at, "var"), "variable '" + variable->name + "' is a " + variable->type->name +
                                     "; '" + field.Name() + "' takes a " + wanted.name);
            return;
        }
        // The name is stored, not a pointer to the declaration, so the task does not depend on
        // this list staying in place.
        record[detail::kParamSet] = Value(false);
        record[detail::kParamVar] = Value(variable->name);
    } else {
        // With no value type of its own, the parameter gives no shape by which to read a constant,
        // so only a variable can fill it.
        if (shape->kind == ValueKind::None) {
            Error(at, "'" + field.Name() + R"(' takes a variable: {"var": name})");
            return;
        }
        JsonProblem problem;
        auto read = ReadJsonValue(*shape, value, &_refs, problem);
        if (!read) {
            Error(at + problem.path, problem.message);
            return;
        }
        record[detail::kParamValue] = std::move(*read);
        record[detail::kParamSet] = Value(true);
        record[detail::kParamVar] = Value(std::string());
    }
    // The record must carry the field's own record type, which tells the setter how the slots are
    // to be understood.
    if (!field.Set(owner, Value(RecordValue{&field.Type().recordType(), std::move(record)}),
                   &error)) {
        Error(at, error);
    }
}

std::unique_ptr<Task> Loader::ReadTask(const Json& json, const std::string& at, TaskKind kind,
                                       const char* forcedType) {
    if (!json.is_object()) {
        Error(at, "a task is an object");
        return nullptr;
    }
    std::string typeName;
    if (forcedType) {
        typeName = forcedType;
    } else {
        auto name = String(json, "type", at, true);
        if (!name) return nullptr;
        typeName = *name;
    }
    // A forced type has no "type" key to point at, so its problems are placed at the node itself.
    const std::string typeAt = forcedType ? at : At(at, "type");
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
        Error(typeAt, "unknown task type '" + typeName + "'");
        return nullptr;
    }
    const bool isTask =
        type->IsA(ActionTask::StaticType()) || type->IsA(ConditionTask::StaticType());
    // A registered type that cannot be created, though derived from a task class, is refused here
    // so that Create below is called only on one that can.
    if (!isTask || !type->CanCreate()) {
        Error(typeAt, "'" + typeName + "' is not a task type");
        return nullptr;
    }
    if (kind == TaskKind::Action && !type->IsA(ActionTask::StaticType())) {
        Error(typeAt, "'" + typeName + "' is a condition; an action is wanted here");
        return nullptr;
    }
    if (kind == TaskKind::Condition && !type->IsA(ConditionTask::StaticType())) {
        Error(typeAt, "'" + typeName + "' is an action; a condition is wanted here");
        return nullptr;
    }
    std::unique_ptr<Object> made = type->Create();
    // The downcast holds because the checks above let through only types derived from ActionTask
    // or ConditionTask. Ownership moves from one smart pointer to the other through release.
    std::unique_ptr<Task> task(static_cast<Task*>(made.release()));
    task->SetName(typeName);
    task->SetWhere(_file + ": " + (at.empty() ? "/" : at));
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        // The key that chose the task is not a field. In {"node": "wait", "seconds": 1} "node" is
        // passed over and "seconds" is set on the Wait task; in a plain task it is "type" that is
        // passed over.
        if (key == (forcedType ? "node" : "type")) continue;
        const FieldDescriptor* field = type->FindField(key);
        // Properties and read-only fields count as absent, so a graph file can set only plain
        // writable fields.
        if (!field || field->IsProperty() || field->IsReadOnly()) {
            Error(At(at, key), typeName + " has no field '" + key + "'");
            continue;
        }
        ReadField(*task, *field, item.value(), At(at, key));
    }
    // Runs after all keys are read, as the check may depend on several fields together. The task
    // is returned even with a problem, and the failed flag keeps it from being used.
    const std::string problem = task->CheckFields();
    if (!problem.empty()) Error(at, typeName + ": " + problem);
    return task;
}

std::unique_ptr<ConditionTask> Loader::ReadCondition(const Json& json, const std::string& at) {
    std::unique_ptr<Task> task = ReadTask(json, at, TaskKind::Condition);
    // ReadTask has refused anything but a condition, so the cast needs no check. A null result
    // passes through as null.
    return std::unique_ptr<ConditionTask>(static_cast<ConditionTask*>(task.release()));
}

std::unique_ptr<Node> Loader::ReadLeaf(const Json& json, const std::string& at,
                                       const char* forcedType) {
    std::unique_ptr<Task> task =
        ReadTask(json, at, forcedType ? TaskKind::Action : TaskKind::Any, forcedType);
    if (!task) return nullptr;
    // The task's class selects the node that wraps it. Releasing the first owner before wrapping
    // leaves exactly one owner of the pointer.
    if (auto* action = dynamic_cast<ActionTask*>(task.get())) {
        task.release();
        return std::make_unique<ActionNode>(std::unique_ptr<ActionTask>(action));
    }
    // Not an action, so it must be a condition: ReadTask returns no other kind.
    auto* condition = static_cast<ConditionTask*>(task.release());
    return std::make_unique<ConditionNode>(std::unique_ptr<ConditionTask>(condition));
}

// Nodes -----------------------------------------------------------------------

std::vector<std::unique_ptr<Node>> Loader::ReadChildren(const Json& node, const std::string& at) {
    std::vector<std::unique_ptr<Node>> children;
    const Json* list = Member(node, "children");
    if (!list || !list->is_array() || list->empty()) {
        Error(At(at, "children"), "expected a non-empty list of nodes");
        return children;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // A child that fails is left out so its siblings are still checked. The shortened list
        // never runs, because the load has failed by then.
        if (auto child = ReadNode((*list)[i], At(At(at, "children"), i))) {
            children.push_back(std::move(child));
        }
    }
    return children;
}

std::unique_ptr<Node> Loader::ReadChild(const Json& node, const std::string& at) {
    const Json* child = Member(node, "child");
    if (!child) {
        Error(at, "\"child\" is missing");
        return nullptr;
    }
    return ReadNode(*child, At(at, "child"));
}

std::unique_ptr<Node> Loader::ReadSubGraph(const Json& path, const std::string& at) {
    if (!path.is_string() || path.get<std::string>().empty()) {
        Error(at, "expected a graph path");
        return nullptr;
    }
    const std::string sub = GraphStore::Normalize(path.get<std::string>());
    // Stops endless recursion. If a includes b and b includes a, then a is still marked as loading
    // when b is read, so b fails here and a then reports that it cannot load b. The comparison
    // with _path also covers a load that the store has not marked.
    if (sub == _path || _store.IsLoading(sub)) {
        Error(at, "'" + sub + "' includes itself");
        return nullptr;
    }
    // May read and parse another file before returning, with a Loader of its own; this one's
    // variables and flag are untouched by it.
    const GraphAsset* graph = _store.Load(sub);
    if (!graph) {
        Error(at, "cannot load the sub-graph '" + sub + "'");
        return nullptr;
    }
    // The sub-graph's list already holds what its own sub-graphs added, so one pass brings in
    // every level below. Including the same graph twice adds nothing the second time, since each
    // name is then known with an equal type and binding.
    for (const VariableDecl& variable : graph->Variables()) {
        const VariableDecl* known = nullptr;
        // Searches the full list, not just this file's part, so two sub-graphs that disagree about
        // a name are caught as well.
        for (const VariableDecl& mine : _variables) {
            if (mine.name == variable.name) known = &mine;
        }
        if (!known) {
            _variables.push_back(variable);
            continue;
        }
        const std::string mineBinding = known->binding ? known->binding->Text() : "";
        const std::string theirBinding = variable.binding ? variable.binding->Text() : "";
        // Defaults are not compared, and the entry already in the list stays. If this file gives
        // "speed" 3.5 and the sub-graph gives it 2, the shared variable starts at 3.5.
        if (known->type != variable.type || mineBinding != theirBinding) {
            Error(at, "variable '" + variable.name + "' is a " + variable.type->name +
                          (theirBinding.empty() ? "" : " bound to " + theirBinding) + " in '" +
                          sub + "' and a " + known->type->name +
                          (mineBinding.empty() ? "" : " bound to " + mineBinding) + " here");
        }
    }
    // The stored asset keeps its prototype and this graph gets its own copy. The sub-graph's
    // top-level "repeat" plays no part here.
    return graph->Instantiate();
}

std::unique_ptr<Node> Loader::ReadNode(const Json& json, const std::string& at) {
    if (!json.is_object()) {
        Error(at, "a node is an object");
        return nullptr;
    }
    // Without "node" the object is taken for a task, so a node that lacks the key is reported as a
    // task without a "type".
    if (!json.contains("node")) return ReadLeaf(json, at);
    auto kind = String(json, "node", at, true);
    if (!kind) return nullptr;
    if (*kind == "sequence" || *kind == "selector") {
        CheckKeys(json, at, {"node", "children"});
        auto children = ReadChildren(json, at);
        // One class serves both kinds; the status passed in is the only difference between them.
        return std::make_unique<Sequential>(*kind == "sequence" ? Status::Failure : Status::Success,
                                            std::move(children));
    }
    if (*kind == "parallel") {
        CheckKeys(json, at, {"node", "policy", "children"});
        ParallelPolicy policy = ParallelPolicy::FirstFailure;
        if (auto name = String(json, "policy", at, false)) {
            if (*name == "firstSuccess") {
                policy = ParallelPolicy::FirstSuccess;
            } else if (*name == "all") {
                policy = ParallelPolicy::All;
            } else if (*name != "firstFailure") {
                // The default policy stays in place after this error, so the children are still
                // read and checked.
                Error(At(at, "policy"),
                      "unknown policy '" + *name + "' (firstFailure, firstSuccess, all)");
            }
        }
        return std::make_unique<Parallel>(policy, ReadChildren(json, at));
    }
    if (*kind == "inverter") {
        CheckKeys(json, at, {"node", "child"});
        auto child = ReadChild(json, at);
        return child ? std::make_unique<Inverter>(std::move(child)) : nullptr;
    }
    if (*kind == "repeat") {
        CheckKeys(json, at, {"node", "child", "count", "until"});
        // With neither key the repeat is endless and the count stays 0. {"count": 3} gives Count
        // with 3, and {"until": "failure"} gives UntilFailure with 0.
        RepeatMode mode = RepeatMode::Forever;
        int count = 0;
        const Json* countJson = Member(json, "count");
        auto until = String(json, "until", at, false);
        if (countJson && until) Error(at, "a repeat has a \"count\" or an \"until\", not both");
        if (countJson) {
            // The integer test comes first, as it refuses 2.5 and "3" before the value is fetched.
            // A count of 0 is refused too.
            if (!countJson->is_number_integer() || countJson->get<int64_t>() < 1) {
                Error(At(at, "count"), "expected a whole number of runs, 1 or more");
            } else {
                mode = RepeatMode::Count;
                count = countJson->get<int>();
            }
        } else if (until) {
            if (*until == "success") {
                mode = RepeatMode::UntilSuccess;
            } else if (*until == "failure") {
                mode = RepeatMode::UntilFailure;
            } else {
                Error(At(at, "until"), "expected \"success\" or \"failure\"");
            }
        }
        auto child = ReadChild(json, at);
        return child ? std::make_unique<Repeater>(mode, count, std::move(child)) : nullptr;
    }
    if (*kind == "guard") {
        CheckKeys(json, at, {"node", "condition", "dynamic", "child"});
        const bool dynamic = Bool(json, "dynamic", at, false);
        std::unique_ptr<ConditionTask> condition;
        if (const Json* task = Member(json, "condition")) {
            condition = ReadCondition(*task, At(at, "condition"));
        } else {
            Error(at, "\"condition\" is missing");
        }
        auto child = ReadChild(json, at);
        // Tested only after both parts are read, so problems in the condition and in the child
        // show up in the same load.
        if (!condition || !child) return nullptr;
        return std::make_unique<Guard>(std::move(condition), dynamic, std::move(child));
    }
    if (*kind == "timeout") {
        CheckKeys(json, at, {"node", "seconds", "child"});
        const Json* seconds = Member(json, "seconds");
        if (!seconds || !seconds->is_number() || seconds->get<double>() < 0) {
            Error(At(at, "seconds"), "expected a number of seconds, 0 or more");
        }
        auto child = ReadChild(json, at);
        // Repeats only the tests needed to fetch the number. A negative one still makes a node,
        // which is dropped with the failed graph; 0 is accepted.
        if (!child || !seconds || !seconds->is_number()) return nullptr;
        return std::make_unique<Timeout>(seconds->get<double>(), std::move(child));
    }
    // Shorthand for a Wait task: the other keys of the node are read as its fields, so unknown
    // ones are reported by ReadTask rather than CheckKeys.
    if (*kind == "wait") return ReadLeaf(json, at, "Wait");
    if (*kind == "graph") {
        CheckKeys(json, at, {"node", "path"});
        const Json* path = Member(json, "path");
        if (!path) {
            Error(at, "\"path\" is missing");
            return nullptr;
        }
        return ReadSubGraph(*path, At(at, "path"));
    }
    Error(At(at, "node"), "unknown node kind '" + *kind + "'");
    return nullptr;
}

// State machines --------------------------------------------------------------

std::optional<Transition> Loader::ReadTransition(const Json& json, const std::string& at,
                                                 bool anyState) {
    if (!json.is_object()) {
        Error(at, "a transition is an object");
        return std::nullopt;
    }
    CheckKeys(json, at, {"to", "finish", "on", "condition", "toSelf"});
    Transition transition;
    // Tracks this transition alone. Reading goes on after a problem to report the rest, and the
    // result is withheld at the end.
    bool ok = true;
    auto to = String(json, "to", at, false);
    auto finish = String(json, "finish", at, false);
    // Equal means both or neither were given, and either is wrong. After this test exactly one is
    // present, so the last branches can read finish without checking it.
    if (to.has_value() == finish.has_value()) {
        Error(at, "a transition goes \"to\" a state or \"finish\"es the machine");
        ok = false;
    } else if (to) {
        // Depends on ReadStateMachine having entered all state names before it reads the first
        // transition.
        auto it = _stateIndex.find(*to);
        if (it == _stateIndex.end()) {
            Error(At(at, "to"), "no state '" + *to + "'");
            ok = false;
        } else {
            transition.target = it->second;
        }
    } else if (*finish == "success" || *finish == "failure") {
        transition.finish = *finish == "success" ? Status::Success : Status::Failure;
    } else {
        Error(At(at, "finish"), "expected \"success\" or \"failure\"");
        ok = false;
    }
    if (auto on = String(json, "on", at, false)) {
        if (*on == "success") {
            transition.on = TransitionOn::Success;
        } else if (*on == "failure") {
            transition.on = TransitionOn::Failure;
        } else if (*on == "finished") {
            transition.on = TransitionOn::Finished;
        } else {
            Error(At(at, "on"), "expected \"success\", \"failure\" or \"finished\"");
            ok = false;
        }
    }
    if (const Json* condition = Member(json, "condition")) {
        transition.condition = ReadCondition(*condition, At(at, "condition"));
        // A condition that could not be read must fail the transition; without this it would pass
        // for one that has no condition.
        ok = ok && transition.condition != nullptr;
    } else if (transition.on == TransitionOn::Always && !Member(json, "on")) {
        // A transition with neither would have nothing to wait for. An "on" that is present but
        // invalid does not come here, since it has already been reported.
        Error(at, "a transition needs a \"condition\", an \"on\" result or both");
        ok = false;
    }
    if (Member(json, "toSelf")) {
        if (!anyState) {
            Error(At(at, "toSelf"), "only any-state transitions have \"toSelf\"");
            ok = false;
        }
        // When the key is absent, the default set by Transition stays; the fallback here applies
        // only to a value that is not a boolean.
        transition.toSelf = Bool(json, "toSelf", at, false);
    }
    if (!ok) return std::nullopt;
    return transition;
}

std::unique_ptr<Node> Loader::ReadStateMachine(const Json& document) {
    // Run calls this only when "states" exists, which matters because indexing a const JSON object
    // needs the key to be there.
    const Json& list = document["states"];
    if (!list.is_array() || list.empty()) {
        Error("/states", "expected a non-empty list of states");
        return nullptr;
    }
    // Names first, so transitions may lead to states further down.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = At("/states", i);
        if (!list[i].is_object()) {
            Error(at, "a state is an object");
            continue;
        }
        auto name = String(list[i], "name", at, true);
        // emplace keeps the first entry for a repeated name, so transitions to it are still
        // resolved while the duplicate is reported.
        if (name && !_stateIndex.emplace(*name, static_cast<int>(i)).second) {
            Error(At(at, "name"), "state '" + *name + "' is declared twice");
        }
    }
    std::vector<State> states;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = At("/states", i);
        State state;
        if (!item.is_object()) {
            // An empty state holds the place. Without it every later state would move down by one
            // and the indices in _stateIndex would no longer fit.
            states.push_back(std::move(state));
            continue;
        }
        CheckKeys(item, at, {"name", "tree", "actions", "graph", "repeat", "transitions"});
        // A missing or mistyped name was reported in the first pass, so here it is just left
        // empty.
        if (item.contains("name") && item["name"].is_string()) state.name = item["name"];
        state.repeat = Bool(item, "repeat", at, true);
        // Each key that is present adds 1, so 0 means no body and 2 or 3 means too many. Only a
        // sum of 1 goes on to read one.
        const int bodies = static_cast<int>(item.contains("tree")) +
                           static_cast<int>(item.contains("actions")) +
                           static_cast<int>(item.contains("graph"));
        if (bodies != 1) {
            Error(at, R"(a state runs one of "tree", "actions" or "graph")");
        } else if (const Json* tree = Member(item, "tree")) {
            state.body = ReadNode(*tree, At(at, "tree"));
        } else if (const Json* graph = Member(item, "graph")) {
            state.body = ReadSubGraph(*graph, At(at, "graph"));
        } else {
            const Json& actions = item["actions"];
            const std::string actionsAt = At(at, "actions");
            std::vector<std::unique_ptr<Node>> nodes;
            if (!actions.is_array() || actions.empty()) {
                Error(actionsAt, "expected a non-empty list of action tasks");
            } else {
                for (size_t a = 0; a < actions.size(); ++a) {
                    std::unique_ptr<Task> task =
                        ReadTask(actions[a], At(actionsAt, a), TaskKind::Action);
                    if (!task) continue;
                    // The cast relies on TaskKind.Action above, which makes ReadTask refuse
                    // conditions.
                    auto* action = static_cast<ActionTask*>(task.release());
                    nodes.push_back(
                        std::make_unique<ActionNode>(std::unique_ptr<ActionTask>(action)));
                }
            }
            // The actions become children of a parallel node with the All policy. The list can be
            // empty only after a reported problem.
            state.body = std::make_unique<Parallel>(ParallelPolicy::All, std::move(nodes));
        }
        if (const Json* transitions = Member(item, "transitions")) {
            const std::string transitionsAt = At(at, "transitions");
            if (!transitions->is_array()) {
                Error(transitionsAt, "expected a list of transitions");
            } else {
                for (size_t t = 0; t < transitions->size(); ++t) {
                    auto transition =
                        ReadTransition((*transitions)[t], At(transitionsAt, t), false);
                    if (transition) state.transitions.push_back(std::move(*transition));
                }
            }
        }
        states.push_back(std::move(state));
    }
    std::vector<Transition> anyState;
    if (const Json* list = Member(document, "anyState")) {
        if (!list->is_array()) {
            Error("/anyState", "expected a list of transitions");
        } else {
            for (size_t t = 0; t < list->size(); ++t) {
                // Passing true permits "toSelf", which the transitions of a single state may not
                // have.
                auto transition = ReadTransition((*list)[t], At("/anyState", t), true);
                if (transition) anyState.push_back(std::move(*transition));
            }
        }
    }
    // Index 0 is the first state in the file, used when "entry" is absent.
    int entry = 0;
    if (auto name = String(document, "entry", "", false)) {
        auto it = _stateIndex.find(*name);
        if (it == _stateIndex.end()) {
            Error("/entry", "no state '" + *name + "'");
        } else {
            entry = it->second;
        }
    }
    // Any problem so far ends here, including one among the variables. StateMachine is thus never
    // built from placeholder states, missing bodies or a list with transitions left out.
    if (!_ok) return nullptr;
    return std::make_unique<StateMachine>(std::move(states), std::move(anyState), entry);
}

std::unique_ptr<GraphAsset> Loader::Run(const Json& document) {
    if (!document.is_object()) {
        Error("", "a graph is an object");
        return nullptr;
    }
    CheckKeys(document, "", {"variables", "states", "entry", "anyState", "tree", "repeat"});
    // Must come before the body: tasks look up these names, and sub-graphs append to the list.
    // Were a sub-graph's variables added first, the leading part would no longer hold only this
    // file's own.
    if (const Json* variables = Member(document, "variables")) {
        ReadVariables(*variables, "/variables");
    }
    const bool repeat = Bool(document, "repeat", "", true);
    std::unique_ptr<Node> root;
    const bool hasStates = document.contains("states");
    const bool hasTree = document.contains("tree");
    // Equal means both keys or neither. Only the presence of the key counts here; the type of its
    // value is checked by the reader it goes to.
    if (hasStates == hasTree) {
        Error("", R"(a graph has "states" (a state machine) or a "tree")");
    } else if (hasTree) {
        for (const char* key : {"entry", "anyState"}) {
            // These keys pass CheckKeys because the list of allowed keys covers both forms of a
            // graph, so they are refused separately beside a tree.
            if (document.contains(key)) Error(At("", key), "only state machines have this");
        }
        root = ReadNode(document["tree"], "/tree");
    } else {
        root = ReadStateMachine(document);
    }
    // The single point where collected problems turn into a missing graph. The flag is tested as
    // well as the root, since a root can exist although something inside it was wrong.
    if (!_ok || !root) return nullptr;
    // Moved out only now, after sub-graphs have added their variables, so the asset lists the
    // file's own first and theirs after.
    return std::make_unique<GraphAsset>(_path, repeat, std::move(_variables), std::move(root));
}

}  // namespace

std::unique_ptr<GraphAsset> LoadGraph(GraphStore& store, const std::string& path,
                                      const Json& document) {
    return Loader(store, path).Run(document);
}

}  // namespace engine::bt
