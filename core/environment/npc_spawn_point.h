#pragma once
// NPCSpawnPoint: a spawn point that also describes the NPC placed on it. The
// NPC body takes the pose and, by the rules of the role in play, the skin,
// the cage, the crewmate kind, the hit count and the task list.
//
// Level gates (Initialize; the NPC manager runs them on its filtered points
// once it has filtered them; they change the point in the running scene):
// - hasNPCUpdate off: an AlwaysAggro point loses its tasks, then every point
//   becomes Regular, uncaged, with hit count 1; nothing else applies;
// - otherwise, with L the current level's number (level 1 is exempt from
//   every gate; no current level counts as L = -1):
//   Shield below MIN_LEVEL_FOR_SHIELD_NPC becomes Regular; Ranged below
//   MIN_LEVEL_FOR_RANGED_NPC becomes Regular (log "Setting Ranged as
//   Regular"); AlwaysAggro below MIN_LEVEL_FOR_AGGRO_NPC becomes Regular and
//   loses its tasks; a hit count above 1 below MIN_LEVEL_FOR_2X_HEALTH_NPC
//   becomes 1; a caged point below MIN_LEVEL_FOR_CAGE is uncaged except on
//   bonus levels (LevelSpecifics::m_IsBonusLevel).
#include <vector>

#include "characters/data/crewmate_type.h"
#include "characters/data/skin.h"
#include "core/environment/spawn_point.h"
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

// The facts of the running level that the gates read.
struct NPCLevelGates {
    // The remote switch; the forced value (on) when there is no configuration.
    bool hasNPCUpdate = true;
    int levelNumber = -1;
    bool isBonusLevel = false;

    // From the application's configuration, the progression and the level's
    // settings.
    static NPCLevelGates Current();
    // Whether the application object holds a configuration to read.
    static bool HasConfiguration();
};

class NPCSpawnPoint : public SpawnPoint {
    ENGINE_TYPE(NPCSpawnPoint, SpawnPoint)
public:
    static constexpr int MIN_LEVEL_FOR_SHIELD_NPC = 50;
    static constexpr int MIN_LEVEL_FOR_RANGED_NPC = 70;
    static constexpr int MIN_LEVEL_FOR_AGGRO_NPC = 90;
    static constexpr int MIN_LEVEL_FOR_2X_HEALTH_NPC = 65;
    static constexpr int MIN_LEVEL_FOR_CAGE = 20;
    static constexpr int MIN_LEVEL_FOR_RANGED_NPC_2X_HEALTH = 150;

    // CreateNew: the NPC keeps its own skin.
    Character::Skins::Skin AssignedSkin = Character::Skins::Skin::CreateNew;
    // A candidate for the NPC imposter's point in crewmate mode.
    bool ForDevil = false;
    // The NPC starts locked in a cage.
    bool IsCaged = false;
    Character::Roles::CrewmateType CrewmateType = Character::Roles::CrewmateType::Regular;
    // The NPC's hit count.
    int CrewmateHealth = 1;
    // The task components (NPC tasks) this NPC may choose from; the NPC body
    // narrows them to its task type.
    std::vector<engine::Ref<engine::Behaviour>> NPCTaskList;

    // Applies the level gates of the running level.
    virtual void Initialize();
    void ApplyLevelGates(const NPCLevelGates& level);
};

}  // namespace Corvale::Environment
