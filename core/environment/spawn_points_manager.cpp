/*
 * Builds a level's usable spawn points on first demand and hands them out. Total and
 * GetRandomSpawnPoint both go through InitializeAllPoints, which collects, filters and splits the
 * points into mandatory and random lists. A hand-out uses up those two lists, while _spawnPoints
 * keeps the filtered set for counting and for reuse once they are empty.
 */
#include "core/environment/spawn_points_manager.h"

#include <algorithm>

#include "core/level_management/level_manager.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Environment {

using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using Pellbrook::Utilities::RandomNumber;

namespace {

// Takes the element at `index` out of `list`.
engine::Ref<SpawnPoint> TakeAt(SpawnPointsManager::PointList& list, size_t index) {
    // The reference is copied before the erase, which would otherwise destroy or overwrite it.
    engine::Ref<SpawnPoint> taken = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

}  // namespace

bool SpawnPointsManager::InitializeAllPoints() {
    if (_isInitialized) return true;
    // Nothing is marked as done here, so a later call tries again once the role is known.
    if (Managers::GameMode::Mode() == Managers::GameModes::UnSet) return false;
    _spawnPoints = GetFilteredSpawnPointList(CollectPoints());
    for (const engine::Ref<SpawnPoint>& point : _spawnPoints) {
        (point->m_IsMandatory ? _mandatoryList : _randomList).push_back(point);
        point->gameObject().SetActive(false);
    }
    // The flag is set before the hook, so an override that asks for Total or a point does not
    // start the initialization again. The hook sees all three lists filled.
    _isInitialized = true;
    PostInitialization();
    return true;
}

int SpawnPointsManager::Total() {
    if (!InitializeAllPoints()) return 0;
    // Hand-outs do not lower this count: with 5 filtered points it is still 5 after two were given
    // out.
    return static_cast<int>(_spawnPoints.size());
}

SpawnPoint* SpawnPointsManager::GetRandomSpawnPoint() {
    if (!InitializeAllPoints()) return nullptr;
    while (!_mandatoryList.empty()) {
        // Mandatory points go out in collection order, and an entry whose object is gone is
        // dropped.
        if (SpawnPoint* point = TakeAt(_mandatoryList, 0).Get()) return point;
    }
    while (!_randomList.empty()) {
        const engine::Ref<SpawnPoint>* drawn = RandomNumber::GetRandomElement(_randomList);
        // The drawn pointer minus the start of the list gives the index to remove, so each random
        // point goes out once before any is reused.
        if (SpawnPoint* point =
                TakeAt(_randomList, static_cast<size_t>(drawn - _randomList.data())).Get()) {
            return point;
        }
    }
    // From here on points repeat, because the drawn one stays in the list. Empty references are
    // removed first so that the draw cannot return one.
    std::erase_if(_spawnPoints, [](const engine::Ref<SpawnPoint>& point) { return !point; });
    const engine::Ref<SpawnPoint>* drawn = RandomNumber::GetRandomElement(_spawnPoints);
    if (!drawn) {
        engine::Log::Error("{}: no spawn point to hand out", Describe());
        return nullptr;
    }
    return drawn->Get();
}

SpawnPointsManager::PointList SpawnPointsManager::GetFilteredSpawnPointList(
    const PointList& points) const {
    const Managers::GameModes mode = Managers::GameMode::Mode();
    LevelManager* levels = LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    if (!level) {
        engine::Log::Error("{}: no current level; filtering as on a regular level", Describe());
    }
    const LevelType type = level ? level->m_LevelType : LevelType::Regular;
    // Without a level manager the point counts as being on the first iteration.
    const bool inLoop = levels && levels->IsInLoop();

    PointList passed;
    for (const engine::Ref<SpawnPoint>& point : points) {
        if (point && point->PassesLevelType(type) && point->PassesRole(mode) &&
            point->PassesLoop(inLoop)) {
            passed.push_back(point);
        }
    }
    return passed;
}

std::string SpawnPointsManager::Describe() const {
    return GetType().Name() + " '" + Name() + "'";
}

SpawnPointsManager::PointList SpawnPointsManager::CollectPoints() const {
    PointList points;
    for (SpawnPoint* point : gameObject().GetComponentsInChildren<SpawnPoint>()) {
        // Derived managers downcast their points without a check, so a point of the wrong type has
        // to be left out here.
        if (!point->GetType().IsA(PointType())) {
            engine::Log::Error("{}: '{}' is a {}, not a {}; it is not used", Describe(),
                               point->Name(), point->GetType().Name(), PointType().Name());
            continue;
        }
        points.emplace_back(point);
    }
    return points;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::SpawnPointsManager, "SpawnPointsManager") {
    using Corvale::Environment::SpawnPointsManager;
    type.Property("IsInitialized", &SpawnPointsManager::IsInitialized);
}
