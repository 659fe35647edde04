#pragma once
// Context: what the nodes and tasks of one graph instance share: the owner
// object, its blackboard and the graph's path, for the text that names the
// graph in reports. The graph owner keeps it for the instance's lifetime.
#include <string>

#include "engine/core/game_object.h"

namespace engine::bt {

class Blackboard;

struct Context {
    Ref<GameObject> owner;
    Blackboard* blackboard = nullptr;
    std::string graphPath;

    // Scaled time and frame delta of the owner's world.
    double Now() const;
    float DeltaTime() const;
    // "graph 'graphs/npc' on 'Npc 1'"
    std::string GraphText() const;
};

}  // namespace engine::bt
