/*
 * Implements the actions that work on values of any type and registers the fields of the whole Set
 * and Compare families, whose behaviour lives in the header's templates. Values are read and
 * written through blackboard parameters, and these actions end within their first tick.
 */
#include "engine/bt/tasks/variable_tasks.h"

namespace engine::bt {

void CopyVariable::OnExecute() {
    to.SetValue(from.Value());
    EndAction(true);
}

void ListCount::OnExecute() {
    const Value held = list.Value().value;
    if (held.Kind() == ValueKind::List) {
        count.SetValue(static_cast<int>(held.AsList().size()));
    } else if (held.IsNone()) {
        // A variable that holds nothing counts as an empty list.
        count.SetValue(0);
    } else {
        // Guard logs this message and fails the action; `count` keeps its old value.
        throw TaskError("variable '" + list.Name() + "' holds a " +
                        std::string(ValueKindName(held.Kind())) + ", not a list");
    }
    EndAction(true);
}

// Shared by the Set types: the members have the same names in each, and only the value type T
// differs.
template <typename C>
void DescribeSet(TypeBuilder<C>& type) {
    type.Field("variable", &C::variable);
    type.Field("value", &C::value);
}

// The same for the Compare types. `comparison` is registered as a field, so the graph file picks
// the operator.
template <typename C>
void DescribeCompare(TypeBuilder<C>& type) {
    type.Field("a", &C::a);
    type.Field("comparison", &C::comparison);
    type.Field("b", &C::b);
}

}  // namespace engine::bt

// The quoted name is what graph files use for the type, so changing it breaks files that name it.
ENGINE_DEFINE_TYPE(engine::bt::SetBool, "SetBool") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::SetInt, "SetInt") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::SetFloat, "SetFloat") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::SetString, "SetString") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::SetVector, "SetVector") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::SetObject, "SetObject") {
    engine::bt::DescribeSet(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CompareBool, "CompareBool") {
    engine::bt::DescribeCompare(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CompareInt, "CompareInt") {
    engine::bt::DescribeCompare(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CompareFloat, "CompareFloat") {
    engine::bt::DescribeCompare(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CompareString, "CompareString") {
    engine::bt::DescribeCompare(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CompareObject, "CompareObject") {
    engine::bt::DescribeCompare(type);
}
ENGINE_DEFINE_TYPE(engine::bt::CopyVariable, "CopyVariable") {
    type.Field("from", &engine::bt::CopyVariable::from);
    type.Field("to", &engine::bt::CopyVariable::to);
}
// `list` accepts a value of any type, so OnExecute has to check that it really holds a list.
ENGINE_DEFINE_TYPE(engine::bt::ListCount, "ListCount") {
    type.Field("list", &engine::bt::ListCount::list);
    type.Field("count", &engine::bt::ListCount::count);
}
