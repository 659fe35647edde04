#pragma once
// NPCSpawnPointsManager: the level's manager of NPC spawn points (static
// Instance, set at creation, the latest wins). Besides the base rules it
// - runs the level gates (NPCSpawnPoint::Initialize) on every filtered point,
//   in order, right after filtering;
// - then promotes one NPC to Ranged: only with hasNPCUpdate on, the player as
//   the imposter, a Regular level and L (the current level's number) at least
//   MIN_LEVEL_FOR_RANGED_NPC. A generator seeded with L + 8 (SeededRandom;
//   the same outcome on every play of the level) draws a in 0..99; with
//   p = 0.5 x min(1, (L - 50) / 50), a / 100 > p stops (equality promotes).
//   A filtered point that is not Regular or has a hit count of 2 or more
//   stops it. The point: a mandatory one at a drawn index, or else one drawn
//   out of the random list and appended to the mandatory list (an empty
//   random list stops it). It becomes Ranged (log "<object> is now ranged
//   NPC"); from MIN_LEVEL_FOR_RANGED_NPC_2X_HEALTH on a third draw in 0..9
//   above 4 gives it a hit count of 2.
// - sets aside the NPC imposter's point (SeparateDevilSpawnPoint).
//
// The registry calls SeparateDevilSpawnPoint once, in crewmate mode, before
// placing the NPCs: the imposter stands on SpawnPointForDevil, every other
// NPC on GetRandomSpawnPoint.
#include <vector>

#include "core/environment/npc_spawn_point.h"
#include "core/environment/spawn_points_manager.h"

namespace Corvale::Environment {

class NPCSpawnPointsManager : public SpawnPointsManager {
    ENGINE_TYPE(NPCSpawnPointsManager, SpawnPointsManager)
public:
    static constexpr int kPromotionSeedOffset = 8;

    static NPCSpawnPointsManager* Instance();

    // As the base; every point of this manager is an NPCSpawnPoint.
    NPCSpawnPoint* GetRandomSpawnPoint() override;

    // Initializes if needed (nothing happens while the role is unset), then
    // chooses SpawnPointForDevil among the filtered points marked ForDevil, or
    // among all filtered points when none is marked, never a caged one, and
    // takes it out of the filtered, random and mandatory lists. Without a
    // marked point the caged points also leave the filtered list (they stay
    // in the hand-out lists). When no uncaged candidate is left it logs an
    // error naming the manager and SpawnPointForDevil stays nullptr.
    void SeparateDevilSpawnPoint();
    // The NPC imposter's point; nullptr until chosen.
    NPCSpawnPoint* SpawnPointForDevil() const { return _spawnPointForDevil.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void PostInitialization() override;
    const engine::TypeInfo& PointType() const override { return NPCSpawnPoint::StaticType(); }

private:
    void PromoteToRanged(const NPCLevelGates& level);

    PointList _forDevil;
    engine::Ref<NPCSpawnPoint> _spawnPointForDevil;
};

}  // namespace Corvale::Environment
