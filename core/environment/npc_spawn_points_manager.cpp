/*
 * Prepares NPC points for hand-out on top of the base manager's filtering. PostInitialization
 * first gates each filtered point and then may promote one to Ranged, so the promotion sees the
 * kinds and hit counts the gates left. SeparateDevilSpawnPoint later reserves one uncaged point by
 * removing it from the lists that GetRandomSpawnPoint draws from, so it has to run before the NPCs
 * are placed.
 */
#include "core/environment/npc_spawn_points_manager.h"

#include <algorithm>

#include "core/level_management/level_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "foundation/utilities/random_number.h"
#include "foundation/utilities/seeded_random.h"

namespace Corvale::Environment {

using Kind = Character::Roles::CrewmateType;
using Pellbrook::Utilities::RandomNumber;

namespace {

// The reference must not be empty: it is dereferenced without a test. The cast relies on PointType
// having limited the collected points to NPCSpawnPoint.
NPCSpawnPoint& AsNPC(const engine::Ref<SpawnPoint>& point) {
    return static_cast<NPCSpawnPoint&>(*point);
}

void Remove(SpawnPointsManager::PointList& list, const SpawnPoint* point) {
    std::erase_if(list, [point](const engine::Ref<SpawnPoint>& p) { return p.Get() == point; });
}

bool IsRegularLevel() {
    const auto* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // A missing level counts as Regular, in line with the fallback the base filter uses.
    return !level || level->m_LevelType == LevelManagement::LevelType::Regular;
}

}  // namespace

NPCSpawnPointsManager* NPCSpawnPointsManager::Instance() {
    return engine::SceneInstance<NPCSpawnPointsManager>::Get();
}

NPCSpawnPoint* NPCSpawnPointsManager::GetRandomSpawnPoint() {
    return static_cast<NPCSpawnPoint*>(SpawnPointsManager::GetRandomSpawnPoint());
}

void NPCSpawnPointsManager::SeparateDevilSpawnPoint() {
    if (!InitializeAllPoints()) return;
    _forDevil.clear();
    for (const engine::Ref<SpawnPoint>& point : _spawnPoints) {
        if (point && AsNPC(point).ForDevil) _forDevil.push_back(point);
    }
    // Without a marked point the filtered list itself is the candidate list.
    PointList& candidates = _forDevil.empty() ? _spawnPoints : _forDevil;
    // This edits the list the reference names. If marked points exist but all are caged, the list
    // ends up empty and the search fails; it does not fall back to unmarked points.
    std::erase_if(candidates,
                  [](const engine::Ref<SpawnPoint>& p) { return !p || AsNPC(p).IsCaged; });
    const engine::Ref<SpawnPoint>* drawn = RandomNumber::GetRandomElement(candidates);
    if (!drawn) {
        engine::Log::Error("{}: no uncaged spawn point for the imposter", Describe());
        return;
    }
    // The object's address is taken before the removals, because drawn points into the candidate
    // list, which may be _spawnPoints itself and would then shift under it.
    NPCSpawnPoint* chosen = &AsNPC(*drawn);
    _spawnPointForDevil = chosen;
    Remove(_spawnPoints, chosen);
    Remove(_randomList, chosen);
    Remove(_mandatoryList, chosen);
}

void NPCSpawnPointsManager::OnCreate() {
    engine::SceneInstance<NPCSpawnPointsManager>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void NPCSpawnPointsManager::OnDestroy() {
    engine::SceneInstance<NPCSpawnPointsManager>::Release(*this);
}

void NPCSpawnPointsManager::PostInitialization() {
    if (!NPCLevelGates::HasConfiguration()) {
        engine::Log::Error("{}: no game configuration; the NPC gates take hasNPCUpdate as on",
                           Describe());
    }
    // No empty reference can occur here, as the base filter has just dropped them.
    for (const engine::Ref<SpawnPoint>& point : _spawnPoints) AsNPC(point).Initialize();
    PromoteToRanged(NPCLevelGates::Current());
}

void NPCSpawnPointsManager::PromoteToRanged(const NPCLevelGates& level) {
    const int l = level.levelNumber;
    if (!level.hasNPCUpdate || Managers::GameMode::Mode() != Managers::GameModes::Imposter ||
        !IsRegularLevel() || l < NPCSpawnPoint::MIN_LEVEL_FOR_RANGED_NPC) {
        return;
    }
    // Each draw below advances this one generator, so adding, removing or reordering draws changes
    // which levels promote and which point they pick.
    Pellbrook::Utilities::SeededRandom random(l + kPromotionSeedOffset);
    const int a = random.Next(0, 100);
    // On level 70 p is 0.5 x 20 / 50 = 0.2, so draws 0 to 20 promote and 21 to 99 stop. From level
    // 100 on p stays at 0.5.
    const float p = 0.5f * std::min(1.0f, static_cast<float>(l - 50) / 50.0f);
    if (static_cast<float>(a) / 100.0f > p) return;
    for (const engine::Ref<SpawnPoint>& point : _spawnPoints) {
        const NPCSpawnPoint& npc = AsNPC(point);
        // One special or tougher NPC cancels the promotion for the whole level; the point is not
        // merely skipped.
        if (npc.CrewmateType != Kind::Regular || npc.CrewmateHealth >= 2) return;
    }

    NPCSpawnPoint* chosen = nullptr;
    if (!_mandatoryList.empty()) {
        const int index = random.Next(0, static_cast<int>(_mandatoryList.size()));
        chosen = &AsNPC(_mandatoryList[static_cast<size_t>(index)]);
    } else {
        if (_randomList.empty()) return;
        const int index = random.Next(0, static_cast<int>(_randomList.size()));
        chosen = &AsNPC(_randomList[static_cast<size_t>(index)]);
        // Moving the point to the mandatory list makes GetRandomSpawnPoint hand it out before the
        // random ones, so a level that places few NPCs does not leave it out by chance. Erasing
        // the entry leaves chosen valid, as it points to the object and not into the list.
        _randomList.erase(_randomList.begin() + index);
        _mandatoryList.emplace_back(chosen);
    }
    chosen->CrewmateType = Kind::Ranged;
    engine::Log::Info("{} is now ranged NPC", chosen->Name());
    // The level is tested first, so the extra draw happens only from level 150 on; 5 to 9 out of 0
    // to 9 give the second hit.
    if (l >= NPCSpawnPoint::MIN_LEVEL_FOR_RANGED_NPC_2X_HEALTH && random.Next(0, 10) > 4) {
        chosen->CrewmateHealth = 2;
    }
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::NPCSpawnPointsManager, "NPCSpawnPointsManager") {}
