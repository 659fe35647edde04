/*
 * Builds JSON reports from a level entry and the live state of the level scene. Each public
 * function fills a local record, with Describe writing the shared fields first, then adds its own
 * result fields and serializes it. The scene is read at the moment of the call, so the crewmate
 * reports must be made while the player and the character registry still exist. Reading changes
 * nothing except the flag of the one-time warning.
 */
#include "core/level_management/level_analytics.h"

#include <algorithm>

#include "characters/abilities/character_health.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "core/level_management/crewmate_player_facts.h"
#include "core/managers/level_controller.h"
#include "engine/log/log.h"
#include "engine/scene/json_record.h"

namespace Corvale::LevelManagement {

ENGINE_DEFINE_ENUM(LevelCompletedLevelData::Type, "LevelCompletedLevelData.Type", Success, Skip)
ENGINE_DEFINE_ENUM(CrewmateWonLevelCompletedLevelData::Method,
                   "CrewmateWonLevelCompletedLevelData.Method", Suspect, Chase, TimeoutChase)
ENGINE_DEFINE_ENUM(CrewmateLostLevelData::Method, "CrewmateLostLevelData.Method", Killed, Timeout)

namespace {

using Character::Controllers::CharacterManager;
using Character::Controllers::PlayerController;

// A chase fact, or its default (warned once) while no chase controller
// registered it.
template <typename T>
T ReadChaseFact(const std::function<T()>& fact, T fallback) {
    // An empty std::function tests false, and calling one would throw, so the test must come
    // before the call.
    if (fact) return fact();
    // Both facts share this flag: if IsChasing is missing and logs, a missing ChaseLostCount in
    // the same report stays silent.
    if (!CrewmatePlayerFacts::warnedMissing) {
        CrewmatePlayerFacts::warnedMissing = true;
        engine::Log::Warning(
            "Level records: no player chase controller; the records say not chasing, 0 lost");
    }
    return fallback;
}

int AliveCrewmateCount() {
    CharacterManager* registry = CharacterManager::Instance();
    if (!registry) return 0;
    const auto& alive = registry->AliveCrewmates();
    // The list may hold references whose target no longer resolves, so its size is not used: three
    // entries with one gone give 2.
    return static_cast<int>(std::ranges::count_if(alive, [](const auto& c) { return c.Get(); }));
}

// Zero also covers a player without a health bar, so a reader cannot tell an empty bar from a
// missing one.
int PlayerHealth() {
    const PlayerController* player = PlayerController::Instance();
    const auto* health = player ? player->HealthBar.Get() : nullptr;
    return health ? health->Health() : 0;
}

// A missing player counts as not dead, which makes the lost report say Timeout.
bool IsPlayerDead() {
    const PlayerController* player = PlayerController::Instance();
    return player && player->IsDead();
}

// Takes the base record by reference, so it fills the shared part of any derived record and leaves
// that record's own fields at their defaults. PlayedMode and PlayType are run-time state of the
// entry and must be set before a report is made.
void Describe(const LevelData& level, std::string_view buttonPress, AnalyticsLevelData& record) {
    record.LevelType = level.m_LevelType;
    record.PlayMode = level.PlayedMode;
    record.PlayType = level.PlayType;
    record.ButtonPress = std::string(buttonPress);
}

bool LevelWon() {
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    return referee && referee->IsCompleted() && referee->IsSuccess();
}

}  // namespace

std::string GetJsonData(const LevelData& level, std::string_view buttonPress) {
    AnalyticsLevelData record;
    Describe(level, buttonPress, record);
    return engine::ToJsonText(record);
}

std::string GetLevelCompletedJsonData(const LevelData& level) {
    LevelCompletedLevelData record;
    Describe(level, "", record);
    // Skip is what remains when there is no win, so a level that ended in a loss is also written
    // as Skip here.
    record.CompletionType =
        LevelWon() ? LevelCompletedLevelData::Type::Success : LevelCompletedLevelData::Type::Skip;
    return engine::ToJsonText(record);
}

std::string GetCrewmateWonJsonData(const LevelData& level) {
    using Method = CrewmateWonLevelCompletedLevelData::Method;
    CrewmateWonLevelCompletedLevelData record;
    Describe(level, "", record);
    // Success is set outright, without asking LevelWon: the caller must already know that the
    // level was won.
    record.CompletionType = LevelCompletedLevelData::Type::Success;
    record.CrewmateLeft = AliveCrewmateCount();
    if (!ReadChaseFact(CrewmatePlayerFacts::IsChasing, false)) {
        record.WonMethod = Method::Suspect;
    } else {
        // While chasing, a count of 1 gives TimeoutChase and 2 gives Chase; 0, as with no
        // registry, gives Chase too. CrewmateLeft must therefore be filled before this choice.
        record.WonMethod = record.CrewmateLeft == 1 ? Method::TimeoutChase : Method::Chase;
    }
    record.ChaseLost = ReadChaseFact(CrewmatePlayerFacts::ChaseLostCount, 0);
    record.health = PlayerHealth();
    return engine::ToJsonText(record);
}

std::string GetCrewmateLostJsonData(const LevelData& level) {
    CrewmateLostLevelData record;
    Describe(level, "", record);
    // Only the player's death is looked at, so a loss for any other reason is reported as Timeout.
    record.LostMethod = IsPlayerDead() ? CrewmateLostLevelData::Method::Killed
                                       : CrewmateLostLevelData::Method::Timeout;
    return engine::ToJsonText(record);
}

}  // namespace Corvale::LevelManagement

using namespace Corvale::LevelManagement;

// The strings are the JSON keys shown in the header's sample, in the same order; a renamed member
// must keep its key.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::AnalyticsLevelData, "AnalyticsLevelData") {
    type.Field("LevelType", &AnalyticsLevelData::LevelType);
    type.Field("PlayMode", &AnalyticsLevelData::PlayMode);
    type.Field("PlayType", &AnalyticsLevelData::PlayType);
    type.Field("ButtonPress", &AnalyticsLevelData::ButtonPress);
}

// Only the added field is listed; ENGINE_RECORD_EXTENDS in the header names the base that supplies
// the others.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::LevelCompletedLevelData, "LevelCompletedLevelData") {
    type.Field("CompletionType", &LevelCompletedLevelData::CompletionType);
}

ENGINE_DEFINE_TYPE(Corvale::LevelManagement::CrewmateWonLevelCompletedLevelData,
                   "CrewmateWonLevelCompletedLevelData") {
    type.Field("ChaseLost", &CrewmateWonLevelCompletedLevelData::ChaseLost);
    type.Field("CrewmateLeft", &CrewmateWonLevelCompletedLevelData::CrewmateLeft);
    type.Field("WonMethod", &CrewmateWonLevelCompletedLevelData::WonMethod);
    // This key is lower case in the report's format, unlike its neighbours, so it must not be
    // capitalized to match them.
    type.Field("health", &CrewmateWonLevelCompletedLevelData::health);
}

ENGINE_DEFINE_TYPE(Corvale::LevelManagement::CrewmateLostLevelData, "CrewmateLostLevelData") {
    type.Field("LostMethod", &CrewmateLostLevelData::LostMethod);
}
