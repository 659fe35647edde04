/*
 * Clones the two leaf nodes through CloneAs, giving each copy its own task.
 */
#include "engine/bt/node.h"

namespace engine::bt {

std::unique_ptr<Node> ActionNode::Clone() const {
    return std::make_unique<ActionNode>(CloneAs(*_task));
}

std::unique_ptr<Node> ConditionNode::Clone() const {
    return std::make_unique<ConditionNode>(CloneAs(*_task));
}

}  // namespace engine::bt
