/*
 * Answers sight queries and draws what the cone covers, both from physics queries against
 * obstacleMask. OnStart creates the mesh and then sizes the buffers; after that each late update
 * of a visible cone casts its rays, fills viewPoints in world space, converts them into local
 * vertices and uploads them with the triangle indices. DrawFieldOfView writes by running index
 * into buffers it never resizes, so its number of writes must match the counts worked out by
 * initVariables. Sight tests use neither the mesh nor those buffers, so they work without a
 * drawing.
 */
#include "foundation/view_cone/view_cone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace Pellbrook::ViewCone {

using engine::Vec3;

namespace {

// Edge points at the world origin stand for none.
constexpr float kNoPointSqrDistance = 1e-10f;

// The limit applies to the squared length, so a point within 1e-5 units of the world origin counts
// as none.
bool IsPoint(Vec3 point) {
    return point.SqrLength() >= kNoPointSqrDistance;
}

Vec3 Horizontal(float degrees) {
    const float radians = degrees * engine::kDeg2Rad;
    return {std::sin(radians), 0, std::cos(radians)};
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundedCount(float value) {
    return static_cast<int>(engine::RoundHalfEven(value));
}

}  // namespace

// Sight --------------------------------------------------------------------

bool ViewCone::canSee(engine::Ref<engine::GameObject> target) {
    const engine::GameObject* object = target.Get();
    // The null test has to come first because the other two dereference the object.
    if (!object || object->IsDestroyPending() || !object->ActiveInHierarchy()) return false;
    if (!_isActive) return false;
    return canSee(object->transform().Position());
}

bool ViewCone::canSee(Vec3 position) {
    const Vec3 eye = Eye();
    const Vec3 toTarget = position - eye;
    const float distance = toTarget.Length();
    if (distance > viewDistance) return false;
    // The result goes into the member hit, which is why this method is not const. A target already
    // rejected by distance leaves the previous result there.
    if (engine::Physics::Linecast(eye, position, hit, obstacleMask)) return false;
    if (engine::Angle(transform().Forward(), toTarget) < halfAngle()) return true;
    // Reached only with a clear line and within viewDistance, so an awarenessRadius larger than
    // viewDistance adds nothing. With the default radius of 2, a target 1.5 units behind the cone
    // is seen and one exactly 2 units behind is not.
    return distance < awarenessRadius;
}

// Counts and buffers -------------------------------------------------------

void ViewCone::initVariables() {
    // At least one step, because DrawFieldOfView divides viewAngle by this count.
    stepCount = std::max(1, RoundedCount(viewAngle * meshResolution));
    awarenessViewAngle = 360 - viewAngle;
    awarenessStepCount = std::max(0, RoundedCount(awarenessViewAngle * awarenessMeshResolution));
    // With the defaults (90 degrees, 0.5 and 0.1) stepCount is 45 and awarenessStepCount 27, so
    // this is 27 + 135 + 3 = 165. The rays then write 1 + 135 view points and the arc 28, which
    // fills all 164 slots and gives 163 triangles, or 489 indices.
    vertextCount = awarenessStepCount + 3 * stepCount + 3;
    vertices.assign(static_cast<size_t>(vertextCount), Vec3::Zero());
    triangles.assign(static_cast<size_t>(3 * vertextCount - 6), 0);
    viewPoints.assign(static_cast<size_t>(vertextCount - 1), Vec3::Zero());
    _isActive = true;
}

// Display ------------------------------------------------------------------

void ViewCone::setAsVisible(bool val) {
    _isVisible = val;
    if (engine::MeshFilter* filter = m_Filter.Get()) filter->gameObject().SetActive(val);
}

void ViewCone::setMat(engine::Ref<engine::Material> material) {
    // Stored before the filter is looked up, so mat() returns it even when there is no renderer to
    // receive it.
    _mat = material;
    engine::MeshFilter* filter = m_Filter.Get();
    if (!filter) return;
    if (auto* renderer = filter->GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

Vec3 ViewCone::DirFromAngle(float angleInDegree, bool isGlobal) const {
    return Horizontal(isGlobal ? angleInDegree : angleInDegree + Yaw());
}

// The drawing has to come last, since it returns at once while the buffers are empty. The call
// also leaves the cone active, because initVariables sets that flag.
void ViewCone::ShowDebugViewCone() {
    MakeMesh();
    initVariables();
    DrawFieldOfView();
}

// Rays and the fan ---------------------------------------------------------

ViewCone::ViewCastInfo ViewCone::ViewCast(float globalAngle) const {
    const Vec3 eye = Eye();
    const Vec3 direction = Horizontal(globalAngle);
    engine::RaycastHit rayHit;
    if (engine::Physics::Raycast(eye, direction, rayHit, viewDistance, obstacleMask)) {
        return {true, rayHit.point, rayHit.distance, globalAngle};
    }
    // A miss reports viewDistance as its distance, so two misses never differ in distance when
    // FindEdge compares them.
    return {false, eye + direction * viewDistance, viewDistance, globalAngle};
}

ViewCone::EdgeInfo ViewCone::FindEdge(const ViewCastInfo& minViewCast,
                                      const ViewCastInfo& maxViewCast) const {
    float lo = minViewCast.angle;
    float hi = maxViewCast.angle;
    EdgeInfo edge;
    // Each pass halves the gap: rays 2 degrees apart are narrowed to 0.125 degrees after 4 passes.
    // With 0 passes both points stay unset.
    for (int i = 0; i < edgeResolveIteration; ++i) {
        const float mid = (lo + hi) / 2;
        const ViewCastInfo sample = ViewCast(mid);
        const bool sameSide =
            sample.hit == minViewCast.hit &&
            std::abs(minViewCast.distance - sample.distance) <= edgeDistanceThreshold;
        if (sameSide) {
            lo = mid;
            edge.pointA = sample.point;
        } else {
            hi = mid;
            edge.pointB = sample.point;
        }
    }
    return edge;
}

void ViewCone::DrawFieldOfView() {
    // Before initVariables has run, stepCount is 0 and the division below would have no valid
    // divisor.
    if (viewPoints.empty()) return;
    const float yaw = Yaw();
    const float stepAngle = viewAngle / static_cast<float>(stepCount);
    size_t k = 0;
    auto write = [this, &k](Vec3 point) { viewPoints[k++] = point; };

    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
        const ViewCastInfo current = ViewCast(yaw - halfAngle() + stepAngle * i);
        if (i == 0) {
            write(current.point);
        } else {
            // Reserves three slots for this ray however many edge points turn up. Unused slots
            // repeat the end point, which only adds triangles of no area and keeps the total
            // independent of the scene.
            const size_t stepEnd = k + 3;
            const bool edge =
                previous.hit != current.hit ||
                (previous.hit && current.hit &&
                 std::abs(previous.distance - current.distance) > edgeDistanceThreshold);
            if (edge) {
                edgeInfo = FindEdge(previous, current);
                if (IsPoint(edgeInfo.pointA)) write(edgeInfo.pointA);
                if (IsPoint(edgeInfo.pointB)) write(edgeInfo.pointB);
            }
            while (k < stepEnd) write(current.point);
        }
        previous = current;
    }

    if (awarenessStepCount >= 1) {
        const Vec3 eye = Eye();
        // With a 90 degree cone and 27 steps this is 10 degrees, so the arc runs from yaw + 45 to
        // yaw + 315, the left edge.
        const float arcStep = awarenessViewAngle / static_cast<float>(awarenessStepCount);
        for (int j = 0; j <= awarenessStepCount; ++j) {
            write(eye + Horizontal(yaw + halfAngle() + arcStep * j) * awarenessRadius);
        }
    } else {
        write(viewPoints[k - 1]);
    }

    const engine::Transform& own = transform();
    vertices[0] = Vec3::Zero();
    for (size_t m = 0; m < viewPoints.size(); ++m) {
        vertices[m + 1] = own.InverseTransformPoint(viewPoints[m]);
    }
    // The last triangle uses index m + 2 = vertextCount - 1, the final vertex.
    for (int m = 0; m <= vertextCount - 3; ++m) {
        triangles[static_cast<size_t>(3 * m)] = 0;
        triangles[static_cast<size_t>(3 * m + 1)] = m + 1;
        triangles[static_cast<size_t>(3 * m + 2)] = m + 2;
    }
    if (!mesh) return;
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
}

// Lifecycle ----------------------------------------------------------------

void ViewCone::OnStart() {
    MakeMesh();
    initVariables();
}

void ViewCone::OnLateUpdate() {
    if (_isVisible) DrawFieldOfView();
}

Vec3 ViewCone::Eye() const {
    return transform().Position();
}

float ViewCone::Yaw() const {
    return transform().EulerAngles().y;
}

// The mesh is created even without a filter, so drawing still runs and only the display is lost,
// with an error in the log.
void ViewCone::MakeMesh() {
    mesh = engine::Mesh::Create(kMeshName);
    if (engine::MeshFilter* filter = m_Filter.Get()) {
        filter->SetSharedMesh(mesh);
    } else {
        engine::Log::Error("ViewCone on '{}': no m_Filter to show the cone", Name());
    }
}

}  // namespace Pellbrook::ViewCone

ENGINE_DEFINE_TYPE(Pellbrook::ViewCone::ViewCone, "ViewCone") {
    using Pellbrook::ViewCone::ViewCone;
    type.Field("viewAngle", &ViewCone::viewAngle).Range(0, 360);
    type.Field("viewDistance", &ViewCone::viewDistance);
    type.Field("awarenessRadius", &ViewCone::awarenessRadius);
    type.Field("meshResolution", &ViewCone::meshResolution).Range(0, 50);
    type.Field("awarenessMeshResolution", &ViewCone::awarenessMeshResolution).Range(0, 50);
    type.Field("edgeResolveIteration", &ViewCone::edgeResolveIteration).Range(0, 20);
    type.Field("edgeDistanceThreshold", &ViewCone::edgeDistanceThreshold);
    type.Field("m_Filter", &ViewCone::m_Filter);
    type.Field("obstacleMask", &ViewCone::obstacleMask);
    // The getter wraps the raw pointer from mat() in a Ref, the type setMat takes.
    type.Property(
        "mat", [](const ViewCone& cone) { return engine::Ref<engine::Material>(cone.mat()); },
        &ViewCone::setMat);
    type.Property("IsVisible", &ViewCone::IsVisible);
    type.Property("halfAngle", &ViewCone::halfAngle);
    type.Method("initVariables", &ViewCone::initVariables);
    type.Method("setAsVisible", &ViewCone::setAsVisible);
    type.Method("ShowDebugViewCone", &ViewCone::ShowDebugViewCone);
}
