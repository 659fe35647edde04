// Helper: the length of a navigation path.
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

namespace {

// The one path object every call computes into.
engine::NavPath& SharedPath() {
    static engine::NavPath path;
    return path;
}

}  // namespace

float Helper::GetNavPathLength(engine::Vec3 fromPos, engine::Vec3 toPos) {
    engine::NavPath& path = SharedPath();
    path.ClearCorners();
    const bool found =
        engine::NavMesh::CalculatePath(fromPos, toPos, engine::NavMesh::kAllAreas, path);
    if (!found || path.Status() != engine::NavPathStatus::Complete || path.CornerCount() < 2) {
        return 0;
    }
    return path.Length();
}

}  // namespace Pellbrook::Utilities
