/*
 * Builds small test worlds and steps them until a behaviour graph has done its work. A test bakes
 * its floors, places markers and an NPC, fills the board, then calls Start; the graph ticks only
 * as frames are run afterwards. Owner and Board expect an object made by Npc, and Agent one made
 * with its navigation agent, because the component pointers are dereferenced directly.
 */
#include "tests/foundation/bt_tasks/task_scene.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/triangle_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"

namespace Pellbrook::BTCustomTasks::tasktest {

using engine::GameObject;
using engine::Vec3;

// Taking x before z makes +z the zero heading: a forward of (1, 0, 0) gives 90. The result lies
// between -180 and 180, and pitch does not change it.
float Yaw(const engine::Transform& transform) {
    const Vec3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * engine::kRad2Deg;
}

float Flat(Vec3 a, Vec3 b) {
    return engine::Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

// The content root is declared before the world, so it is in place while the world is built and
// outlives it.
TaskScene::TaskScene(double frame)
    : root(std::string(CORVALE_SOURCE_DIR) + "/tests/foundation/bt_tasks/content"), test(frame) {}

bool TaskScene::Bake(std::initializer_list<FloorRect> floors) {
    engine::TriangleMesh mesh;
    for (const FloorRect& f : floors) {
        // Taken before this floor's corners are added, so its triangles index their own four: the
        // second floor starts at 4 and uses 4, 5, 6 and 4, 6, 7. The corner order gives both
        // triangles an upward normal.
        const auto base = static_cast<int32_t>(mesh.vertices.size());
        mesh.vertices.insert(
            mesh.vertices.end(),
            {{f.minX, 0, f.minZ}, {f.minX, 0, f.maxZ}, {f.maxX, 0, f.maxZ}, {f.maxX, 0, f.minZ}});
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return test.world().System<engine::NavWorld>().Bake(mesh);
}

GameObject& TaskScene::Blocker(Vec3 center, Vec3 size, int layer) {
    GameObject& blocker = test.Create("Blocker");
    blocker.SetLayer(layer);
    blocker.transform().SetPosition(center);
    blocker.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) { box.m_Size = size; });
    return blocker;
}

GameObject& TaskScene::Marker(const std::string& name, Vec3 at) {
    GameObject& marker = test.Create(name);
    marker.transform().SetPosition(at);
    return marker;
}

GameObject& TaskScene::Npc(Vec3 at, const std::string& graph, bool withAgent) {
    GameObject& npc = test.Create("Npc");
    npc.transform().SetPosition(at);
    if (withAgent) {
        npc.AddComponent<engine::NavMeshAgent>(
            [](engine::NavMeshAgent& agent) { agent.m_Acceleration = 100; });
    }
    npc.AddComponent<engine::bt::GraphOwner>(
        [&](engine::bt::GraphOwner& owner) { owner.m_Graph = graph; });
    return npc;
}

engine::bt::GraphOwner& TaskScene::Owner(GameObject& npc) {
    return *npc.GetComponent<engine::bt::GraphOwner>();
}

engine::bt::Blackboard& TaskScene::Board(GameObject& npc) {
    return *Owner(npc).GetBlackboard();
}

engine::NavMeshAgent& TaskScene::Agent(GameObject& npc) {
    return *npc.GetComponent<engine::NavMeshAgent>();
}

bool TaskScene::Start(GameObject& npc) {
    return Owner(npc).StartGraph();
}

int TaskScene::RunUntilStopped(GameObject& npc, int maxFrames) {
    engine::bt::GraphOwner& owner = Owner(npc);
    for (int frame = 1; frame <= maxFrames; ++frame) {
        // The frame runs before the check, so the smallest result is 1, even for a graph that had
        // already stopped.
        test.Frame();
        if (!owner.IsRunning()) return frame;
    }
    return -1;
}

std::optional<engine::bt::Status> TaskScene::Result(GameObject& npc) {
    engine::bt::GraphOwner& owner = Owner(npc);
    // A paused graph counts as running, so it has no result yet either.
    if (owner.IsRunning()) return std::nullopt;
    return owner.LastResult();
}

void TaskScene::Seconds(double seconds) {
    // Rounds instead of truncating, because 0.3 / 0.05 comes out just under 6 in floating point
    // and would lose a frame.
    test.Frames(static_cast<int>(std::lround(seconds / test.RealDelta())));
}

}  // namespace Pellbrook::BTCustomTasks::tasktest
