#pragma once
// SpawnPoint: a marker where a character or a pick-up appears; its object's
// position and rotation are the pose. A spawn-point manager (its ancestor)
// filters its points once the player's role is known and hands them out.
//
// Each filter is a set of flags; a filter of 0 (or below) accepts everything.
// A point passes for the current level when all three accept it:
// - role: Imposter needs GameModeFilter::Imposter, Crewmate needs Crewmate
//   (with the role unset only an accept-everything filter passes);
// - level type: a Regular level needs REGULAR, a Tutorial level TUTORIAL, a
//   Bonus level BONUS; a PowerUp level accepts every point;
// - loop: in the progression's loop LOOPED_ITERATIONS, else FIRST_ITERATION.
#include "core/level_management/level_data.h"
#include "core/managers/game_mode.h"
#include "engine/core/component.h"
#include "engine/core/enum_info.h"

namespace Corvale::Environment {

enum class GameModeFilter { Imposter = 1, Crewmate = 2 };
ENGINE_ENUM(GameModeFilter)
enum class LevelTypeFilter { REGULAR = 1, BONUS = 2, TUTORIAL = 4 };
ENGINE_ENUM(LevelTypeFilter)
enum class LevelLoopFilter { FIRST_ITERATION = 1, LOOPED_ITERATIONS = 2 };
ENGINE_ENUM(LevelLoopFilter)

class SpawnPoint : public engine::Component {
    ENGINE_TYPE(SpawnPoint, engine::Component)
public:
    // Flag sets, authored as their sum (e.g. 3 for both roles).
    GameModeFilter m_GameModeFilter{};
    LevelTypeFilter m_LevelTypeFilter{};
    LevelLoopFilter m_LevelLoopFilter{};
    // Handed out before every point that is not mandatory.
    bool m_IsMandatory = false;

    bool PassesRole(Managers::GameModes mode) const;
    bool PassesLevelType(LevelManagement::LevelType type) const;
    bool PassesLoop(bool inLoop) const;
};

}  // namespace Corvale::Environment
