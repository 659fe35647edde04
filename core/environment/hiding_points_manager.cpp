/*
 * Collects the hiding points below one object at creation and answers two queries over that list:
 * the nearest to a position and the farthest from one. Each query makes a single pass that keeps
 * the best candidate so far, and both fall back to the same random draw when nothing qualifies.
 * The list is filled once and holds references, so every pass has to skip points that have since
 * gone.
 */
#include "core/environment/hiding_points_manager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "characters/controllers/character_manager.h"
#include "characters/roles/crewmate.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "foundation/utilities/helper.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Environment {

using Pellbrook::Utilities::Helper;
using Pellbrook::Utilities::RandomNumber;

namespace {

// Whether a living crewmate stands nearer than the clearance to `at`.
bool HasCrewmateNear(engine::Vec3 at) {
    auto* registry = Character::Controllers::CharacterManager::Instance();
    // Without a registry no crewmate counts as near, so distance alone decides.
    if (!registry) return false;
    return std::ranges::any_of(registry->AliveCrewmates(), [at](const auto& crewmate) {
        return crewmate && engine::Distance(crewmate->transform().Position(), at) <
                               HidingPointsManager::kCrewmateClearance;
    });
}

}  // namespace

HidingPointsManager* HidingPointsManager::Instance() {
    return engine::SceneInstance<HidingPointsManager>::Get();
}

void HidingPointsManager::OnCreate() {
    engine::SceneInstance<HidingPointsManager>::Claim(*this, engine::InstancePolicy::LatestWins);
    for (HidingPoint* point : gameObject().GetComponentsInChildren<HidingPoint>()) {
        _hidingPoints.emplace_back(point);
    }
    if (_hidingPoints.empty()) {
        engine::Log::Warning("HidingPointsManager '{}': no active hiding point among its children",
                             Name());
    }
}

void HidingPointsManager::OnDestroy() {
    engine::SceneInstance<HidingPointsManager>::Release(*this);
}

HidingPoint* HidingPointsManager::GetBestHidingPoint(engine::Vec3 fromPos) {
    HidingPoint* best = nullptr;
    // Infinity lets the first live, clear point through however far away it is.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<HidingPoint>& ref : _hidingPoints) {
        HidingPoint* point = ref.Get();
        if (!point) continue;
        const engine::Vec3 at = point->transform().Position();
        // The distance test comes before the crewmate scan, so crewmates are checked only for
        // points that could become the best.
        const float distance = engine::Distance(at, fromPos);
        // Not farther than the best so far: a later point wins a tie.
        if (distance > bestDistance || HasCrewmateNear(at)) continue;
        best = point;
        bestDistance = distance;
    }
    return best ? best : RandomPoint("GetBestHidingPoint");
}

HidingPoint* HidingPointsManager::GetPointAwayFromCertainPos(engine::Vec3 fromPos,
                                                             engine::Vec3 avoidPos,
                                                             float avoidRadius,
                                                             bool requireConnectedArea) {
    HidingPoint* best = nullptr;
    // Starting at 0 is what bars a point at avoidPos even when avoidRadius is 0.
    float bestDistance = 0;
    for (const engine::Ref<HidingPoint>& ref : _hidingPoints) {
        HidingPoint* point = ref.Get();
        if (!point) continue;
        const engine::Vec3 at = point->transform().Position();
        const float distance = engine::Distance(at, avoidPos);
        // Strictly farther than the best so far: the first of equals stays.
        if (distance <= bestDistance || distance < avoidRadius) continue;
        // The path query runs last, only for points that beat the best so far. With avoidRadius 5
        // and points at 4, 9 and 7 units, 4 is too near and 9 is taken if reachable; 7 gets a path
        // query only if 9 was not.
        if (requireConnectedArea && Helper::GetNavPathLength(fromPos, at) <= 0) continue;
        best = point;
        bestDistance = distance;
    }
    // The random draw ignores requireConnectedArea too, so the caller may get a point that has no
    // path from fromPos.
    return best ? best : RandomPoint("GetPointAwayFromCertainPos");
}

HidingPoint* HidingPointsManager::RandomPoint(const char* query) const {
    // Filtering first keeps the draw uniform over live points.
    std::vector<HidingPoint*> live;
    for (const engine::Ref<HidingPoint>& point : _hidingPoints) {
        if (point) live.push_back(point.Get());
    }
    HidingPoint* const* drawn = RandomNumber::GetRandomElement(live);
    if (!drawn) {
        engine::Log::Error("HidingPointsManager '{}': no hiding point for {}", Name(), query);
        return nullptr;
    }
    return *drawn;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::HidingPointsManager, "HidingPointsManager") {}
