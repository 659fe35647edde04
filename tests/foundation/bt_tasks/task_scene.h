#pragma once
// The scene the task tests run in: a test world on a fixed frame with this
// folder's content (graphs, navigation settings), flat floors baked into the
// navigation mesh, sight blockers that exist for physics only, and NPCs
// whose graph owners run the graphs under content/graphs.
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/bt/blackboard.h"
#include "engine/bt/graph_owner.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"
#include "engine/testing/test_world.h"

namespace Pellbrook::BTCustomTasks::tasktest {

inline constexpr int kObstacleLayer = 9;
inline constexpr int kOtherLayer = 10;

// A floor rectangle, its top at y 0.
struct FloorRect {
    float minX;
    float minZ;
    float maxX;
    float maxZ;
};

// The signed heading of a transform's forward in degrees: 0 along +z, 90
// along +x.
float Yaw(const engine::Transform& transform);
// Distance in the ground plane.
float Flat(engine::Vec3 a, engine::Vec3 b);

class TaskScene {
public:
    explicit TaskScene(double frame = 0.05);

    // Bakes the floors; false when nothing could be baked.
    bool Bake(std::initializer_list<FloorRect> floors);
    // A box on `layer` that blocks line casts; not part of the baked floors.
    engine::GameObject& Blocker(engine::Vec3 center, engine::Vec3 size, int layer = kObstacleLayer);
    engine::GameObject& Marker(const std::string& name, engine::Vec3 at);
    // An NPC whose owner runs `graph` once started; with a navigation agent
    // (quick to accelerate) unless told otherwise.
    engine::GameObject& Npc(engine::Vec3 at, const std::string& graph, bool withAgent = true);

    engine::bt::GraphOwner& Owner(engine::GameObject& npc);
    engine::bt::Blackboard& Board(engine::GameObject& npc);
    engine::NavMeshAgent& Agent(engine::GameObject& npc);
    // Starts the owner's graph (its first tick is in the next frame).
    bool Start(engine::GameObject& npc);
    // Frames until the owner's graph stops: the number run, or -1 when it
    // still runs after `maxFrames`.
    int RunUntilStopped(engine::GameObject& npc, int maxFrames);
    // How the graph's last run ended; nothing while it runs (or never ran).
    std::optional<engine::bt::Status> Result(engine::GameObject& npc);
    // Frames covering `seconds` of scaled time at the fixed frame.
    void Seconds(double seconds);

    engine::ScopedContentRoot root;
    engine::testing::TestWorld test;
};

}  // namespace Pellbrook::BTCustomTasks::tasktest
