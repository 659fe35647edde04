// Ray casts in a level of a few hundred static boxes, as the view cones and
// line-of-sight checks of a busy level make them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

constexpr int kGrid = 20;  // 20 x 20 boxes, 3 units apart
constexpr int kRays = 256;

struct Level {
    World world;
    std::vector<BoxCollider*> boxes;
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, direction

    Level() {
        BoxCollider& floor = world.CreateGameObject("Floor").AddComponent<BoxCollider>();
        floor.m_Size = {kGrid * 3.0f, 1, kGrid * 3.0f};
        floor.transform().SetPosition({0, -0.5f, 0});
        for (int i = 0; i < kGrid * kGrid; ++i) {
            GameObject& object = world.CreateGameObject("Box");
            object.SetLayer(11);
            const float x = (i % kGrid - kGrid / 2) * 3.0f;
            const float z = (i / kGrid - kGrid / 2) * 3.0f;
            const float height = 1.0f + static_cast<float>((i * 7) % 5);
            object.transform().SetPosition({x, height / 2, z});
            boxes.push_back(&object.AddComponent<BoxCollider>([height](BoxCollider& box) {
                box.m_Size = {1.2f, height, 1.2f};
            }));
        }
        // Deterministic spread of eye-height rays across the level.
        for (int i = 0; i < kRays; ++i) {
            const float angle = static_cast<float>(i) * 2.399963f;  // golden angle
            const Vec3 origin{static_cast<float>((i * 37) % 57) - 28.5f, 1.5f,
                              static_cast<float>((i * 53) % 57) - 28.5f};
            rays.emplace_back(origin, Vec3{std::cos(angle), -0.05f, std::sin(angle)});
        }
        RunFrame(world, 0.02);
    }
};

void BM_RaycastNearest(benchmark::State& state) {
    Level level;
    RaycastHit hit;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = level.rays[next++ % level.rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(origin, direction, hit, 30));
    }
}
BENCHMARK(BM_RaycastNearest);

void BM_LinecastLineOfSight(benchmark::State& state) {
    Level level;
    const LayerMask walls = LayerMask::FromLayers({11});
    size_t next = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = level.rays[next++ % level.rays.size()];
        benchmark::DoNotOptimize(Physics::Linecast(origin, origin + direction * 12, walls));
    }
}
BENCHMARK(BM_LinecastLineOfSight);

// A box moved by code before every cast: the cost of bringing the scene in.
void BM_RaycastAfterAMove(benchmark::State& state) {
    Level level;
    RaycastHit hit;
    size_t next = 0;
    for (auto _ : state) {
        BoxCollider& moved = *level.boxes[next % level.boxes.size()];
        moved.transform().SetPosition(moved.transform().Position() + Vec3{0, 0.001f, 0});
        const auto& [origin, direction] = level.rays[next++ % level.rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(origin, direction, hit, 30));
    }
}
BENCHMARK(BM_RaycastAfterAMove);

}  // namespace
}  // namespace engine
