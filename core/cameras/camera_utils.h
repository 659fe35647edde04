#pragma once
// Utils: the target-group operations the kill and chase cameras share.
// - Clear: removes every member. AddRange: adds each transform with the
//   weight and radius (a transform already in the group is not added twice).
// - UpdateTargetWeights: for each member in [startIndex, startIndex + count)
//   other than the player, with d its distance to the player, the weight is
//   max when d <= near, else max + (min - max) x clamp01((d - near) /
//   (far - near)); with far <= near: max up to near, min beyond. A negative
//   start index or count, or a range past the group's end, throws
//   std::invalid_argument "Invalid start index of length". The short form
//   covers every member.
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vec2.h"
#include "engine/vcam/target_group.h"

namespace Corvale::Cameras {

class Utils {
public:
    Utils() = delete;

    static void Clear(engine::TargetGroup& group);
    static void AddRange(engine::TargetGroup& group, const std::vector<engine::Transform*>& targets,
                         float weight, float radius);
    // The weight of a member `distance` away from the player; range = (near, far).
    static float WeightAt(float distance, float minWeight, float maxWeight, engine::Vec2 range);
    static void UpdateTargetWeights(engine::TargetGroup& group, float minWeight, float maxWeight,
                                    const engine::Transform* player, engine::Vec2 range,
                                    int startIndex, int count);
    static void UpdateTargetWeights(engine::TargetGroup& group, float minWeight, float maxWeight,
                                    const engine::Transform* player, engine::Vec2 range);
};

}  // namespace Corvale::Cameras
