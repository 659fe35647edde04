/*
 * Decides whether a point suits the current role, level type and loop state. Each Passes method
 * maps its argument to one flag and leaves the test to Accepts; the methods change nothing and are
 * independent, so the caller combines them.
 */
#include "core/environment/spawn_point.h"

namespace Corvale::Environment {

ENGINE_DEFINE_ENUM(GameModeFilter, "GameModeFilter", Imposter, Crewmate)
ENGINE_DEFINE_ENUM(LevelTypeFilter, "LevelTypeFilter", REGULAR, BONUS, TUTORIAL)
ENGINE_DEFINE_ENUM(LevelLoopFilter, "LevelLoopFilter", FIRST_ITERATION, LOOPED_ITERATIONS)

namespace {

// A filter of 0 or below accepts everything; otherwise it needs the flag.
template <typename Filter>
bool Accepts(Filter filter, Filter needed) {
    const int flags = static_cast<int>(filter);
    // A filter of 3 tested for flag 2 gives 2 and passes; a filter of 1 gives 0 and fails. The
    // sign test comes first so that a negative value, whose bits could match or miss by chance,
    // accepts everything.
    return flags <= 0 || (flags & static_cast<int>(needed)) != 0;
}

}  // namespace

bool SpawnPoint::PassesRole(Managers::GameModes mode) const {
    switch (mode) {
        case Managers::GameModes::Imposter:
            return Accepts(m_GameModeFilter, GameModeFilter::Imposter);
        case Managers::GameModes::Crewmate:
            return Accepts(m_GameModeFilter, GameModeFilter::Crewmate);
        case Managers::GameModes::UnSet:
            break;
    }
    // The needed flag is 0 here, and no bit can match it, so only a filter of 0 or below passes.
    return Accepts(m_GameModeFilter, GameModeFilter{});
}

bool SpawnPoint::PassesLevelType(LevelManagement::LevelType type) const {
    switch (type) {
        case LevelManagement::LevelType::Regular:
            return Accepts(m_LevelTypeFilter, LevelTypeFilter::REGULAR);
        case LevelManagement::LevelType::Tutorial:
            return Accepts(m_LevelTypeFilter, LevelTypeFilter::TUTORIAL);
        case LevelManagement::LevelType::Bonus:
            return Accepts(m_LevelTypeFilter, LevelTypeFilter::BONUS);
        case LevelManagement::LevelType::PowerUp:
            break;
    }
    // A level type without a flag of its own ignores the filter, unlike an unset role, which a
    // positive filter rejects.
    return true;
}

bool SpawnPoint::PassesLoop(bool inLoop) const {
    return Accepts(m_LevelLoopFilter,
                   inLoop ? LevelLoopFilter::LOOPED_ITERATIONS : LevelLoopFilter::FIRST_ITERATION);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::SpawnPoint, "SpawnPoint") {
    using Corvale::Environment::SpawnPoint;
    type.Field("m_GameModeFilter", &SpawnPoint::m_GameModeFilter);
    type.Field("m_LevelTypeFilter", &SpawnPoint::m_LevelTypeFilter);
    type.Field("m_LevelLoopFilter", &SpawnPoint::m_LevelLoopFilter);
    type.Field("m_IsMandatory", &SpawnPoint::m_IsMandatory);
}
