/*
 * Answers questions about the level being played by asking two singletons afresh on each call, so
 * nothing is cached between levels.
 */
#include "ui/role_picker/level_facts.h"

#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"

namespace Corvale::UI::LevelFacts {

using LevelManagement::LevelManager;

LevelManagement::LevelData* CurrentLevel() {
    // The manager may be absent, so callers must be ready for a null entry.
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelData() : nullptr;
}

LevelManagement::LevelType CurrentLevelType() {
    const LevelManagement::LevelData* level = CurrentLevel();
    return level ? level->m_LevelType : LevelManagement::LevelType::Regular;
}

bool IsFirstLevelOfMission() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsPlayingFirstLevel();
}

bool IsTutorialLevel() {
    // Read from the scene's settings, not from the progression entry that CurrentLevelType uses.
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    return specifics && specifics->m_IsTutorialLevel;
}

bool IsBonusLevel() {
    const Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    return specifics && specifics->m_IsBonusLevel;
}

}  // namespace Corvale::UI::LevelFacts
