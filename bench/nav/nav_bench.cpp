// Navigation benchmarks: bake, path queries and 50 agents steering on a
// 60 x 60 level with a grid of pillars.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/triangle_mesh.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Half the floor's side: x and z run from -30 to 30.
constexpr float kHalf = 30;

void AddBox(TriangleMesh& mesh, Vec3 min, Vec3 max) {
    const auto base = static_cast<int32_t>(mesh.vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max per axis: corner 5 (binary 101) is max x, min y, max z.
        // The face table below depends on this numbering.
        mesh.vertices.push_back(
            {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    }
    // Corners are ordered so that the cross product of a face's first two edges points out of the
    // box; 2, 6, 7, 3 gives +y for the top. Reordering a row can flip its triangles.
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // Splits the quad along its f[0]-f[2] diagonal; base shifts the corner numbers past the
        // vertices of earlier boxes.
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh.indices.push_back(base + k);
    }
}

// A floor with a pillar (1 x 1, 2 high) every 4 units.
TriangleMesh PillarLevel() {
    TriangleMesh mesh;
    AddBox(mesh, {-kHalf, -0.2f, -kHalf}, {kHalf, 0, kHalf});
    // Centres run from -28 to 28 on each axis, 15 by 15, so the level has 225 pillars.
    for (float x = -kHalf + 2; x < kHalf; x += 4) {
        for (float z = -kHalf + 2; z < kHalf; z += 4) {
            AddBox(mesh, {x - 0.5f, 0, z - 0.5f}, {x + 0.5f, 2, z + 0.5f});
        }
    }
    return mesh;
}

// Points between the pillars, the same sequence every run.
class Points {
public:
    Vec3 Next() {
        // Yields -26 to 26 in steps of 4, halfway between pillar centres: 0 gives -26 and 13 gives
        // 26. A point therefore never falls inside a pillar.
        const auto cell = [this] { return static_cast<float>(Step() % 14) * 4 - kHalf + 4; };
        return {cell(), 0, cell()};
    }

private:
    uint32_t Step() {
        // Unsigned overflow supplies the modulus of 2^32. The low bits of such a generator repeat
        // quickly, so the low 8 are dropped before the caller takes a remainder.
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }
    uint32_t _state = 12345;
};

void BM_Bake(benchmark::State& state) {
    testing::TestWorld test;
    NavWorld& nav = test.world().System<NavWorld>();
    const TriangleMesh level = PillarLevel();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake(level));
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond);

struct Level {
    testing::TestWorld test;
    // Initialised from test, so it must stay declared after it.
    NavWorld& nav = test.world().System<NavWorld>();
    // Baking here keeps its cost out of the timed loops, which start once the Level exists.
    Level() { nav.Bake(PillarLevel()); }
};

void BM_CalculatePath(benchmark::State& state) {
    Level level;
    Points points;
    NavPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            NavMesh::CalculatePath(points.Next(), points.Next(), NavMesh::kAllAreas, path));
    }
}
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMicrosecond);

void BM_PathLength(benchmark::State& state) {
    Level level;
    Points points;
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::PathLength(points.Next(), points.Next()));
}
BENCHMARK(BM_PathLength)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    Level level;
    Points points;
    NavMeshHit hit;
    for (auto _ : state) {
        const Vec3 p = points.Next();
        // The query floats 1 unit above the floor and 0.3 off the midpoint, so it never starts on
        // the floor itself.
        benchmark::DoNotOptimize(NavMesh::SamplePosition({p.x + 0.3f, 1, p.z}, hit, 2));
    }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// One frame of agents walking to random points and picking a new one when
// they arrive.
void BM_AgentsFrame(benchmark::State& state) {
    Level level;
    Points points;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = level.test.Create("Agent");
        object.transform().SetPosition(points.Next());
        // Priorities cycle through 30 to 99; the 50 agents registered below get 30 to 79, all
        // different.
        agents.push_back(&object.AddComponent<NavMeshAgent>(
            [&](NavMeshAgent& agent) { agent.m_AvoidancePriority = 30 + i % 70; }));
    }
    for (auto _ : state) {
        for (NavMeshAgent* agent : agents) {
            // New destinations are requested inside the timed loop, so their cost counts towards
            // the frame.
            if (agent->RemainingDistance() < 0.5f) agent->SetDestination(points.Next());
        }
        level.test.Frame();
    }
}
BENCHMARK(BM_AgentsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
