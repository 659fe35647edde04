#pragma once
// GameConfigABTest: the remote-configuration switches, a data asset shared by
// the application object and the progression. The boot copies the remote
// values in once (UpdateConfigs); until then the asset holds its authored
// values.
#include <string>
#include <vector>

#include "core/constants/variation_mode.h"
#include "engine/scene/asset.h"

namespace Corvale::Managers {

// The per-level NPC counts record of the remote tests (read only by the JSON
// operations).
struct TotalNPC {
    ENGINE_RECORD(TotalNPC)
    std::vector<Constants::VariationModeInt> total;
};

class GameConfigABTest final : public engine::Asset {
    ENGINE_TYPE(GameConfigABTest, engine::Asset)
public:
    bool speedUpdate = false;
    bool playerEmpowered = false;
    bool limitNPC = false;
    bool hideReviveButton = false;
    bool freeGift = false;
    bool freeRole = false;
    bool adsBefore = false;
    bool zoomedOutCamera = false;
    bool healthUpdate = false;
    bool nonPersistentHealth = false;
    bool highDamage = false;
    bool showBanner = false;
    bool isMetaSimplified = false;
    bool isMissionSimplified = false;
    bool isBonusLevelRV = false;
    bool hasNPCUpdate = false;
    bool allowAnotherBonusLevel = false;
    int levelCollectionToUse = 0;
    TotalNPC totalNPC;

    // Copies the publisher's configuration, forces the fixed switches, shows
    // the banner, sets the log level and patches the role tuning (boot only).
    void UpdateConfigs();
    // Logs totalNPC as compact JSON; replaces it from JSON text.
    void PrintJSON() const;
    bool GetDataFromJSON(const std::string& text);
};

}  // namespace Corvale::Managers
