// Helper: debugging aids drawn through the render components.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

namespace {

constexpr int kCircleSegments = 30;
constexpr float kCircleLineWidth = 0.05f;
constexpr std::string_view kCubeMesh = "Cube";
constexpr std::string_view kColorProperty = "_Color";

}  // namespace

engine::GameObject* Helper::CreateDebugCube(engine::Vec3 pos, engine::Vec3 size,
                                            engine::Color color, engine::Transform* parent) {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("CreateDebugCube: no world to create the cube in");
        return nullptr;
    }
    engine::GameObject& cube = world->CreateGameObject("DebugCube", parent);
    cube.transform().SetPosition(pos);
    // The position is set in world space but the size as a local scale, so a parent's scale
    // multiplies it: size 1 under a parent scaled by 2 gives a cube twice as large.
    cube.transform().SetLocalScale(size);
    cube.AddComponent<engine::MeshFilter>(
        [](engine::MeshFilter& filter) { filter.m_MeshId = std::string(kCubeMesh); });
    // Each cube owns its coloured material, kept by the world's asset store.
    auto material = std::make_unique<engine::Material>();
    material->SetName("DebugCube");
    material->SetColor(kColorProperty, color);
    // The instance id in the key keeps one cube's material apart from another's. Ownership moves
    // to the store here and `material` is empty afterwards, so the renderer must take its pointer
    // from `stored`.
    engine::Asset& stored = world->System<engine::AssetStore>().Add(
        "debug/cube_" + std::to_string(cube.InstanceId()), std::move(material));
    auto* shared = static_cast<engine::Material*>(&stored);
    cube.AddComponent<engine::MeshRenderer>(
        [shared](engine::MeshRenderer& renderer) { renderer.SetSharedMaterial(shared); });
    return &cube;
}

void Helper::DrawDebugCircle(engine::Vec3 center, float radius, engine::Color color) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    std::vector<engine::Vec3> points;
    points.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        // Steps of 12 degrees: i = 0 lies at centre + (radius, 0, 0) and i = 29 at 348 degrees. No
        // point is added at 360 degrees, because m_Loop draws the segment from the last point back
        // to the first.
        const double angle = 2 * std::numbers::pi * i / kCircleSegments;
        points.push_back(center + engine::Vec3{radius * static_cast<float>(std::cos(angle)), 0,
                                               radius * static_cast<float>(std::sin(angle))});
    }
    engine::GameObject& circle = world->CreateGameObject("DebugCircle");
    // The callback captures locals by reference and moves `points` out, so it relies on running
    // before AddComponent returns; `points` must not be read after it.
    circle.AddComponent<engine::LineRenderer>([&](engine::LineRenderer& line) {
        line.SetPositions(std::move(points));
        line.m_Loop = true;
        line.SetWidth(kCircleLineWidth);
        line.SetColor(color);
    });
    // Destruction waits for the end of the frame, so the line is still drawn once. A circle that
    // should stay visible has to be drawn again each frame.
    world->Destroy(circle);
}

}  // namespace Pellbrook::Utilities
