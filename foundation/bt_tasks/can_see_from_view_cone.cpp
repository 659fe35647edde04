/*
 * Answers whether an agent's view cone sees one object, or at least one of a list. The list check
 * gathers the visible objects with their distances, sorts them, and only then writes the optional
 * outputs; the single check writes nothing.
 */
#include "foundation/bt_tasks/can_see_from_view_cone.h"

#include <algorithm>
#include <utility>

namespace Pellbrook::BTCustomTasks {

using engine::GameObject;
using engine::Ref;

std::string CanSeeAnyFromViewCone::Summary() const {
    return "Can See Any " + targetObjects.ToString() + " from ViewCone";
}

bool CanSeeAnyFromViewCone::OnCheck() {
    if (targetObjects.IsNone()) return false;
    const Ref<ViewCone::ViewCone> cone = viewCone.Value();
    // Leaving here keeps whatever the outputs held from an earlier check, unlike a check that runs
    // and sees nothing, which overwrites them.
    if (!cone) return false;
    const engine::Vec3 eye = agent().Position();
    std::vector<std::pair<float, Ref<GameObject>>> seen;
    for (const Ref<GameObject>& object : targetObjects.Value()) {
        if (!cone->canSee(object)) continue;
        seen.emplace_back(engine::Distance(eye, object->transform().Position()), object);
    }
    // Distances were taken once in the loop, so the sort only compares stored numbers. Distances
    // 5, 2, 5 come out as the second, first and third object.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ObjectList ordered;
    ordered.reserve(seen.size());
    for (auto& entry : seen) ordered.push_back(std::move(entry.second));
    if (!allResults.IsUnset()) allResults.SetValue(ordered);
    if (!closerResult.IsUnset()) {
        // Writing an empty reference clears the previous nearest object, so a stale one does not
        // outlive a check that sees nothing.
        closerResult.SetValue(ordered.empty() ? Ref<GameObject>() : ordered.front());
    }
    return !ordered.empty();
}

std::string CanSeeFromViewCone::Summary() const {
    return "Can See " + target.ToString() + " from ViewCone";
}

bool CanSeeFromViewCone::OnCheck() {
    const Ref<GameObject> object = target.Value();
    const Ref<ViewCone::ViewCone> cone = viewCone.Value();
    // The order matters: both references are tested before the cone is used.
    return object && cone && cone->canSee(object);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::CanSeeAnyFromViewCone, "CanSeeAnyFromViewCone") {
    using Pellbrook::BTCustomTasks::CanSeeAnyFromViewCone;
    type.Field("viewCone", &CanSeeAnyFromViewCone::viewCone);
    type.Field("targetObjects", &CanSeeAnyFromViewCone::targetObjects);
    type.Field("allResults", &CanSeeAnyFromViewCone::allResults);
    type.Field("closerResult", &CanSeeAnyFromViewCone::closerResult);
}

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::CanSeeFromViewCone, "CanSeeFromViewCone") {
    using Pellbrook::BTCustomTasks::CanSeeFromViewCone;
    type.Field("viewCone", &CanSeeFromViewCone::viewCone);
    type.Field("target", &CanSeeFromViewCone::target);
}
