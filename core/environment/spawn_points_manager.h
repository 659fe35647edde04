#pragma once
// SpawnPointsManager: the parent of a level's spawn points of one kind. Its
// points are the SpawnPoint components of its active hierarchy (its own
// object included), in hierarchy order.
//
// Initialization (the first request once the role is set; never at creation,
// never again for the rest of the scene, even if the role changes):
// 1. while GameMode is UnSet nothing happens and requests get nothing;
// 2. the points are filtered for the current role, level type and loop pass
//    (spawn_point.h), read from the progression's current entry; without a
//    current entry an error is logged and the level counts as Regular;
// 3. each filtered point, in order, joins the mandatory or the random list
//    and its object is deactivated (it stays in place as a pose); points that
//    fail the filter are left as they are;
// 4. IsInitialized becomes true, then PostInitialization runs.
//
// Hand-out (GetRandomSpawnPoint): the mandatory points first, in order, each
// once; then the random list's points at random (shared generator), each
// once; then a random point of the whole filtered list, each time again.
// With no filtered point at all it logs an error naming the manager and
// returns nullptr. Points destroyed meanwhile are skipped.
//
// Points of a kind the manager does not hand out (PointType) are reported
// and ignored when the points are collected.
#include <string>
#include <vector>

#include "core/environment/spawn_point.h"
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class SpawnPointsManager : public engine::Behaviour {
    ENGINE_TYPE(SpawnPointsManager, engine::Behaviour)
public:
    using PointList = std::vector<engine::Ref<SpawnPoint>>;

    // True once initialized; false (and nothing changed) while the role is unset.
    bool InitializeAllPoints();
    // Initializes if needed; the number of filtered points (0 while the role
    // is unset).
    int Total();
    // Initializes if needed; nullptr while the role is unset or when there is
    // no filtered point; else the next point by the hand-out order.
    virtual SpawnPoint* GetRandomSpawnPoint();
    // The points that pass the three filters for the current level, in order.
    PointList GetFilteredSpawnPointList(const PointList& points) const;
    bool IsInitialized() const { return _isInitialized; }

    // The lists, for inspection: the filtered points and the two hand-out lists.
    const PointList& SpawnPoints() const { return _spawnPoints; }
    const PointList& MandatoryList() const { return _mandatoryList; }
    const PointList& RandomList() const { return _randomList; }

protected:
    virtual void PostInitialization() {}
    // The kind of point this manager hands out.
    virtual const engine::TypeInfo& PointType() const { return SpawnPoint::StaticType(); }
    // "<type> '<object>'", for log lines.
    std::string Describe() const;

    PointList _spawnPoints;
    PointList _mandatoryList;
    PointList _randomList;

private:
    PointList CollectPoints() const;

    bool _isInitialized = false;
};

}  // namespace Corvale::Environment
