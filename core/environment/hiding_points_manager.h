#pragma once
// HidingPointsManager: the parent of a level's hiding points (static
// Instance, set at creation, the latest wins). Its points are the HidingPoint
// components of its active hierarchy at creation (its own object included), in
// hierarchy order; points destroyed later are skipped. Distances are straight
// lines in 3D.
//
// GetBestHidingPoint(fromPos): the nearest point to fromPos that no living
// crewmate (the registry's AliveCrewmates) stands nearer than 5 units to
// (exactly 5 does not count); of equally near points the later one in the
// list. When no point qualifies: a uniformly random point.
//
// GetPointAwayFromCertainPos(fromPos, avoidPos, avoidRadius,
// requireConnectedArea): the point farthest from avoidPos (the first of
// equals) that lies at least avoidRadius from it and, with
// requireConnectedArea, has a navigation path from fromPos (a path length
// above 0). A point at avoidPos itself never qualifies. When no point
// qualifies: a uniformly random point, however near avoidPos it is.
//
// Without any live point both log an error naming the manager and answer
// nullptr.
#include <string>
#include <vector>

#include "core/environment/hiding_point.h"
#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

namespace Corvale::Environment {

class HidingPointsManager : public engine::Behaviour {
    ENGINE_TYPE(HidingPointsManager, engine::Behaviour)
public:
    using PointList = std::vector<engine::Ref<HidingPoint>>;

    // A point is taken when no living crewmate is nearer to it than this.
    static constexpr float kCrewmateClearance = 5;

    static HidingPointsManager* Instance();

    HidingPoint* GetBestHidingPoint(engine::Vec3 fromPos);
    HidingPoint* GetPointAwayFromCertainPos(engine::Vec3 fromPos, engine::Vec3 avoidPos,
                                            float avoidRadius, bool requireConnectedArea);

    const PointList& HidingPoints() const { return _hidingPoints; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A uniformly random live point; nullptr (logged) when there is none.
    HidingPoint* RandomPoint(const char* query) const;

    PointList _hidingPoints;
};

}  // namespace Corvale::Environment
