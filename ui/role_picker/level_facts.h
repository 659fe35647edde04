#pragma once
// What the level screens ask about the level being played, read from the
// level scene's settings (LevelSpecifics) and the progression's current entry
// (LevelManager). Each answers "no" (or none) when the thing it reads is missing.
#include "core/level_management/level_data.h"

namespace Corvale::UI::LevelFacts {

// The progression's current level entry, or nullptr.
LevelManagement::LevelData* CurrentLevel();
// The current entry's type; Regular without one.
LevelManagement::LevelType CurrentLevelType();
// The current entry is the first of its mission.
bool IsFirstLevelOfMission();
// The level scene's own settings mark it as a tutorial or a bonus level.
bool IsTutorialLevel();
bool IsBonusLevel();

}  // namespace Corvale::UI::LevelFacts
