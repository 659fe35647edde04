#pragma once
// Conditions on what a view cone (foundation/view_cone) sees. Registered as
// "CanSeeAnyFromViewCone" and "CanSeeFromViewCone". A view cone that reads
// none sees nothing: the check is false and writes nothing.
//
// CanSeeAnyFromViewCone, on check:
// 1. targetObjects holding no list (unset, or a variable without a value):
//    false, outputs untouched.
// 2. The targets the cone can see (ViewCone::canSee of the object), in list
//    order, then ordered by straight distance from the owner, nearest first
//    (equal distances keep list order).
// 3. allResults, unless unset, becomes that list; closerResult, unless
//    unset, its first entry (none when nothing is seen). So an empty list
//    gives false, an empty allResults and no closerResult.
// 4. True when at least one target is seen.
// CanSeeFromViewCone, on check: false when target reads none, else
// ViewCone::canSee of it.
#include <string>
#include <vector>

#include "engine/bt/task.h"
#include "engine/core/transform.h"
#include "foundation/view_cone/view_cone.h"

namespace Pellbrook::BTCustomTasks {

class CanSeeAnyFromViewCone final : public engine::bt::ConditionTaskFor<engine::Transform> {
    ENGINE_TYPE(CanSeeAnyFromViewCone, engine::bt::ConditionTaskFor<engine::Transform>)
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    engine::bt::BBParameter<engine::Ref<ViewCone::ViewCone>> viewCone;
    engine::bt::BBParameter<ObjectList> targetObjects;
    engine::bt::BBParameter<ObjectList> allResults;
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> closerResult;

    // "Can See Any $targets from ViewCone"
    std::string Summary() const override;

protected:
    bool OnCheck() override;
};

class CanSeeFromViewCone final : public engine::bt::ConditionTaskFor<engine::Transform> {
    ENGINE_TYPE(CanSeeFromViewCone, engine::bt::ConditionTaskFor<engine::Transform>)
public:
    engine::bt::BBParameter<engine::Ref<ViewCone::ViewCone>> viewCone;
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> target;

    // "Can See $target from ViewCone"
    std::string Summary() const override;

protected:
    bool OnCheck() override;
};

}  // namespace Pellbrook::BTCustomTasks
