#pragma once
// The compact JSON description of a level that the result screens and the
// role picker attach to the publisher's level started, completed and failed
// reports. Each record writes its fields in declaration order, a base
// record's first, enum values as their names:
//   {"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh",
//    "ButtonPress":"","CompletionType":"Success","ChaseLost":0,
//    "CrewmateLeft":2,"WonMethod":"Chase","health":100}
// LevelType, PlayMode and PlayType are the level entry's m_LevelType,
// PlayedMode and PlayType. The crewmate player's facts come from the level
// scene: the registry's alive crewmates, the player body's health bar and
// death; the chase facts from CrewmatePlayerFacts. A missing registry or
// player reads as none alive, health 0, not dead.
#include <string>
#include <string_view>

#include "core/level_management/level_data.h"
#include "engine/core/type_builder.h"

namespace Corvale::LevelManagement {

struct AnalyticsLevelData {
    ENGINE_RECORD(AnalyticsLevelData)
    LevelManagement::LevelType LevelType = LevelManagement::LevelType::Regular;
    Managers::GameModes PlayMode = Managers::GameModes::UnSet;
    LevelManagement::PlayType PlayType = LevelManagement::PlayType::Fresh;
    std::string ButtonPress;
};

struct LevelCompletedLevelData : AnalyticsLevelData {
    ENGINE_RECORD_EXTENDS(LevelCompletedLevelData, AnalyticsLevelData)
    enum class Type { Success = 0, Skip = 1 };
    Type CompletionType = Type::Success;
};
ENGINE_ENUM(LevelCompletedLevelData::Type)

struct CrewmateWonLevelCompletedLevelData : LevelCompletedLevelData {
    ENGINE_RECORD_EXTENDS(CrewmateWonLevelCompletedLevelData, LevelCompletedLevelData)
    enum class Method { Suspect = 0, Chase = 1, TimeoutChase = 2 };
    int ChaseLost = 0;
    int CrewmateLeft = 0;
    Method WonMethod = Method::Suspect;
    int health = 0;
};
ENGINE_ENUM(CrewmateWonLevelCompletedLevelData::Method)

struct CrewmateLostLevelData : AnalyticsLevelData {
    ENGINE_RECORD_EXTENDS(CrewmateLostLevelData, AnalyticsLevelData)
    enum class Method { Killed = 0, Timeout = 1 };
    Method LostMethod = Method::Killed;
};
ENGINE_ENUM(CrewmateLostLevelData::Method)

// The level with the button that chose the role ("Random", a role's name, or
// the empty text).
std::string GetJsonData(const LevelData& level, std::string_view buttonPress);
// CompletionType Success only when the referee has ended the level with
// success; otherwise (a skip from a screen, no referee) Skip. ButtonPress empty.
std::string GetLevelCompletedJsonData(const LevelData& level);
// A won level of the crewmate player: Success; WonMethod Suspect while the
// player is not chasing, else TimeoutChase with exactly one crewmate alive,
// else Chase; CrewmateLeft the alive crewmates; ChaseLost; the player's health.
std::string GetCrewmateWonJsonData(const LevelData& level);
// A lost level of the crewmate player: LostMethod Killed when the player's
// body is dead, else Timeout.
std::string GetCrewmateLostJsonData(const LevelData& level);

}  // namespace Corvale::LevelManagement
