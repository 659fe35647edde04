/*
 * Turns the publisher's integer settings into the boolean switches of the asset, then applies the
 * ones that act at once. UpdateConfigs works on one snapshot: it copies the remote values,
 * overwrites the fixed switches, and only then acts on the result, so the banner and the tuning
 * see the final values. The speed and chase numbers are written into the data assets that the
 * GameController refers to. The JSON methods work on totalNPC alone and take no part in that path.
 */
#include "core/managers/game_config_ab_test.h"

#include "characters/data/imposter_data.h"
#include "core/constants/crewmate_data.h"
#include "core/managers/game_controller.h"
#include "core/managers/settings.h"
#include "core/utilities/ads_controller.h"
#include "engine/log/log.h"
#include "engine/scene/json_record.h"
#include "engine/services/publisher.h"

namespace Corvale::Managers {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Writes the same number to both role variants, so the value no longer depends on the role.
void BothRoles(Constants::VariationModeFloat& value, float to) {
    value.Crewmate = to;
    value.Imposter = to;
}

}  // namespace

void GameConfigABTest::UpdateConfigs() {
    engine::PublisherService& publisher = engine::Publisher();
    engine::Log::Info("Updating Config");
    engine::Log::Info("Segment: {}", publisher.Segment());
    engine::Log::Info("PublisherServices Version: {}", publisher.BuildVersion());
    // Not part of the remote copy below, so an authored true is dropped here.
    limitNPC = false;

    const engine::RemoteGameConfig remote = publisher.GameConfig();
    // Only exactly 1 turns a switch on: 0, 2 and -1 all read as off.
    auto on = [](int value) { return value == 1; };
    playerEmpowered = on(remote.playerEmpowered);
    hideReviveButton = on(remote.hideReviveButton);
    freeRole = on(remote.freeRole);
    freeGift = on(remote.freeGift);
    adsBefore = on(remote.adsBefore);
    levelCollectionToUse = remote.levelCollectionToUse;
    zoomedOutCamera = on(remote.zoomedOutCamera);
    healthUpdate = on(remote.healthUpdate);
    nonPersistentHealth = on(remote.nonPersistentHealth);
    isMetaSimplified = on(remote.isMetaSimplified);
    speedUpdate = on(remote.speedUpdate);
    showBanner = on(remote.showBanner);
    highDamage = on(remote.highDamage);
    isMissionSimplified = on(remote.isMissionSimplified);
    isBonusLevelRV = on(remote.isBonusLevelRV);
    hasNPCUpdate = on(remote.hasNPCUpdate);
    allowAnotherBonusLevel = on(remote.allowAnotherBonusLevel);

    // Settled whatever the server sends.
    hideReviveButton = true;
    freeRole = true;
    adsBefore = true;
    nonPersistentHealth = true;
    showBanner = true;
    hasNPCUpdate = true;

    engine::Log::Info("levelCollectionToUse: {}", levelCollectionToUse);
    engine::Log::Info("Meta Simplified: {}", TrueFalse(isMetaSimplified));
    engine::Log::Info("Mission Simplified: {}", TrueFalse(isMissionSimplified));
    // Tests the forced value, not the one the server sent, so the banner is requested on every
    // call.
    if (showBanner) Utilities::AdsController::ShowBanner();
    Settings::SetProperLogLevel();

    // The tuning assets are reached through the controller, so without one both tuning blocks are
    // skipped while the switches still take effect.
    GameController* game = GameController::Instance();
    // Writes constants rather than scaling what is there, so a second call gives the same speeds.
    // With the switch off the authored speeds stay.
    if (speedUpdate && game) {
        // The player gets 6.5 as both normal and maximum speed, above the 6.0 maximum given to the
        // NPCs below.
        if (auto* imposter = game->m_PlayerImposterData.Get()) {
            imposter->m_MovementSpeedNormal = 6.5f;
            imposter->m_MovementSpeedMax = 6.5f;
        }
        if (auto* crewmate = game->m_PlayerCrewmateData.Get()) {
            BothRoles(crewmate->speedNormal, 6.5f);
            BothRoles(crewmate->speedMax, 6.5f);
        }
        if (auto* crewmates = game->m_NPCCrewmateData.Get()) {
            BothRoles(crewmates->speedNormal, 3.5f);
            BothRoles(crewmates->speedMax, 6.0f);
        }
        if (auto* imposter = game->m_NPCImposterData.Get()) {
            imposter->m_MovementSpeedNormal = 3.6f;
            imposter->m_MovementSpeedMax = 6.0f;
        }
    }
    // Independent of speedUpdate; here the switch changes only how long NPC crewmates chase.
    if (highDamage && game) {
        if (auto* crewmates = game->m_NPCCrewmateData.Get()) {
            BothRoles(crewmates->m_ChaseDuration, 6.0f);
        }
    }
}

void GameConfigABTest::PrintJSON() const {
    engine::Log::Info("{}", engine::ToJsonText(totalNPC));
}

// Parses straight into totalNPC without a temporary copy, so what it holds after a false return is
// up to FromJsonText.
bool GameConfigABTest::GetDataFromJSON(const std::string& text) {
    std::string error;
    if (engine::FromJsonText(text, totalNPC, &error)) return true;
    engine::Log::Error("GameConfigABTest: the NPC totals cannot be read: {}", error);
    return false;
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::TotalNPC, "TotalNPC") {
    type.Field("total", &Corvale::Managers::TotalNPC::total);
}

// The registered text is separate from the C++ member name: renaming a member does not rename the
// field, and a new switch needs its own line here.
ENGINE_DEFINE_TYPE(Corvale::Managers::GameConfigABTest, "GameConfigABTest") {
    using Corvale::Managers::GameConfigABTest;
    type.Field("speedUpdate", &GameConfigABTest::speedUpdate);
    type.Field("playerEmpowered", &GameConfigABTest::playerEmpowered);
    type.Field("limitNPC", &GameConfigABTest::limitNPC);
    type.Field("hideReviveButton", &GameConfigABTest::hideReviveButton);
    type.Field("freeGift", &GameConfigABTest::freeGift);
    type.Field("freeRole", &GameConfigABTest::freeRole);
    type.Field("adsBefore", &GameConfigABTest::adsBefore);
    type.Field("zoomedOutCamera", &GameConfigABTest::zoomedOutCamera);
    type.Field("healthUpdate", &GameConfigABTest::healthUpdate);
    type.Field("nonPersistentHealth", &GameConfigABTest::nonPersistentHealth);
    type.Field("highDamage", &GameConfigABTest::highDamage);
    type.Field("showBanner", &GameConfigABTest::showBanner);
    type.Field("isMetaSimplified", &GameConfigABTest::isMetaSimplified);
    type.Field("isMissionSimplified", &GameConfigABTest::isMissionSimplified);
    type.Field("isBonusLevelRV", &GameConfigABTest::isBonusLevelRV);
    type.Field("hasNPCUpdate", &GameConfigABTest::hasNPCUpdate);
    type.Field("allowAnotherBonusLevel", &GameConfigABTest::allowAnotherBonusLevel);
    type.Field("levelCollectionToUse", &GameConfigABTest::levelCollectionToUse);
    type.Field("totalNPC", &GameConfigABTest::totalNPC);
}
