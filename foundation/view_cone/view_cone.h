#pragma once
// ViewCone: the field-of-view sensor of an NPC. It answers whether an object
// or a point can be seen and, while visible, rebuilds every frame a flat fan
// mesh of what it sees.
//
// Frame: the cone's own transform. Its world position is the eye; its full
// 3D forward is the facing for the sight test; its world yaw is the facing of
// the drawn fan (yaw 0 faces +z, yaw 90 faces +x: a yaw g is the horizontal
// direction (sin g, 0, cos g)).
//
// Sight test, canSee(position):
// 1. farther than viewDistance from the eye: not seen (exactly at it passes);
// 2. a line cast eye -> position hitting anything on obstacleMask: not seen;
// 3. the unsigned 3D angle between the facing and eye -> position below
//    halfAngle(): seen (a point at the eye counts as angle 0);
// 4. otherwise seen only when strictly nearer than awarenessRadius.
// canSee(object) is false for a missing, destroyed or inactive object and
// while the cone is not active (before the first initVariables, or after
// setAsActive(false)), all without a physics query; else the test above on
// the object's world position. The position form ignores the active flag.
//
// Derived counts (initVariables), halves rounding to the even neighbour:
// stepCount = round(viewAngle x meshResolution), at least 1;
// awarenessViewAngle = 360 - viewAngle;
// awarenessStepCount = round(awarenessViewAngle x awarenessMeshResolution);
// vertextCount = awarenessStepCount + 3 x stepCount + 3; viewPoints holds
// vertextCount - 1 world points, vertices vertextCount local points,
// triangles 3 x vertextCount - 6 indices. Only initVariables allocates; call
// it after changing viewAngle or either resolution.
//
// Fan (DrawFieldOfView, in the late update while visible; nothing at all,
// not even a ray, while hidden):
// - rays i = 0..stepCount at yaw - halfAngle + (viewAngle / stepCount) x i,
//   each up to viewDistance against obstacleMask; ray 0 writes its end
//   point; every later ray writes exactly three view points: the edge points
//   found against the previous ray (if it is an edge: hit flags differ, or
//   both hit and their distances differ by more than edgeDistanceThreshold),
//   then copies of its own end point;
// - edge refinement bisects edgeResolveIteration times between the two rays;
//   a sample is on the first ray's side when its hit flag matches and its
//   distance is within edgeDistanceThreshold of the first ray's (always the
//   first ray passed in). pointA is the last sample on that side, pointB the
//   last on the other; the world origin stands for none and is not written;
// - with awarenessStepCount >= 1 an arc of awarenessStepCount + 1 points at
//   awarenessRadius runs from the cone's right edge around the back to its
//   left edge; with no arc the last view point copies the cone's last point;
// - vertex 0 is the local origin, vertex m + 1 view point m in local space;
//   triangle m = (0, m + 1, m + 2).
//
// Visible and active are independent: a hidden cone still sees, an inactive
// cone still draws.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace Pellbrook::ViewCone {

class ViewCone : public engine::Behaviour {
    ENGINE_TYPE(ViewCone, engine::Behaviour)
public:
    static constexpr const char* kMeshName = "View Mesh";

    struct ViewCastInfo {
        bool hit = false;
        engine::Vec3 point;  // world point: the hit, or the ray's end
        float distance = 0;
        float angle = 0;  // world yaw of the ray, degrees
    };

    struct EdgeInfo {
        // World points; the world origin stands for none.
        engine::Vec3 pointA;
        engine::Vec3 pointB;
    };

    // Authored tuning.
    float viewAngle = 90;  // full angle, degrees, 0..360
    float viewDistance = 10;
    float awarenessRadius = 2;
    float meshResolution = 0.5f;           // rays per degree of the cone, 0..50
    float awarenessMeshResolution = 0.1f;  // arc steps per degree of the rest, 0..50
    int edgeResolveIteration = 4;          // 0..20
    float edgeDistanceThreshold = 0.5f;
    // The mesh holder on the child object that shows the cone.
    engine::Ref<engine::MeshFilter> m_Filter;
    engine::LayerMask obstacleMask;

    // Run-time state.
    std::shared_ptr<engine::Mesh> mesh;
    engine::RaycastHit hit;  // the last line-of-sight test's result
    EdgeInfo edgeInfo;       // the last edge found
    int stepCount = 0;
    float awarenessViewAngle = 0;
    int awarenessStepCount = 0;
    int vertextCount = 0;
    std::vector<engine::Vec3> viewPoints;
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;

    bool canSee(engine::Ref<engine::GameObject> target);
    bool canSee(engine::Vec3 position);

    void initVariables();
    // Sets the visible flag and shows or hides m_Filter's object.
    void setAsVisible(bool val);
    void setAsActive(bool val) { _isActive = val; }
    void setLayerMask(engine::LayerMask mask) { obstacleMask = mask; }

    engine::Material* mat() const { return _mat.Get(); }
    // Also gives the material to the renderer on m_Filter's object.
    void setMat(engine::Ref<engine::Material> material);
    bool IsVisible() const { return _isVisible; }
    bool IsActive() const { return _isActive; }
    float halfAngle() const { return viewAngle * 0.5f; }

    // (sin a, 0, cos a); a is the given angle plus the cone's yaw unless global.
    engine::Vec3 DirFromAngle(float angleInDegree, bool isGlobal) const;

    // Editor aid: a fresh "View Mesh" for m_Filter, initVariables, one drawing.
    void ShowDebugViewCone();

    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    void DrawFieldOfView();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Vec3 Eye() const;
    float Yaw() const;
    void MakeMesh();

    engine::Ref<engine::Material> _mat;
    bool _isActive = false;
    bool _isVisible = true;
};

}  // namespace Pellbrook::ViewCone
