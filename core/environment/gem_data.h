#pragma once
// GemData: the tuning asset of every gem amount and price of the game. The
// defaults below are the asset's own; the authored file governs
// (content/tuning/GemData.json).
#include "engine/math/curve.h"
#include "engine/scene/asset.h"

namespace Corvale::Environment {

class GemData final : public engine::Asset {
    ENGINE_TYPE(GemData, engine::Asset)
public:
    static constexpr int kStartingEarning = 100;

    // The balance before anything was saved.
    int m_StartingEarning = kStartingEarning;
    // Gems scattered when the imposter kills a crewmate.
    int m_CrewmateEarning = 20;
    // Gems scattered when the imposter is punched.
    int m_ImposterEarning = 80;
    // Gems scattered when an assistant devil is punched.
    int m_AssistantDevilEarning = 40;
    // Gems for freeing a caged NPC and for each follower leaving a bonus level.
    int m_NPCUncagedEarning = 10;
    // The value of a gem bubble.
    int m_BubbleEarning = 15;
    // Gems of the skin shop's advert.
    int m_ShopEarning = 200;
    // Gems of the power-up picker's advert.
    int m_PowerUpPickerEarning = 250;
    // The smallest chest-room gem prize.
    int m_ChestMinEarning = 50;
    // Gems of a gem gift.
    int m_GiftEarning = 500;
    // The level-complete reward on tutorial levels.
    int m_TutorialMissionReward = 250;
    // Bounds of the level-complete reward, and its amount per level of the mission.
    int m_MinMissionReward = 200;
    int m_MaxMissionReward = 400;
    int m_PerLevelMissionReward = 40;
    // The price of the suspect ability and the base price of a skin.
    int m_SuspectUnlockCost = 0;
    int m_SkinBaseCost = 0;
    // The gem price of each power-up kind.
    int m_RevivePowerUpCost = 0;
    int m_HideAsObjectPowerUpCost = 0;
    int m_ArmourPowerUpCost = 0;
    int m_DevilFootstepsPowerUpCost = 0;
    int m_FasterSuspectPowerUpCost = 0;
    int m_HealOnKillPowerUpCost = 0;
    int m_HealthPackPowerUpCost = 0;
    int m_InstantRevivePowerUpCost = 0;
    int m_SilentKillPowerUpCost = 0;
    int m_SpeedBoostPowerUpCost = 0;
    int m_VisibilityRangePowerUpCost = 0;
    // The cost that the earn-gem power-up reports (it is offered for adverts only).
    int m_EarnGemPowerUpEarning = 0;
    // The range of the bonus-level shop's rewards.
    int m_BonusShopMin = 100;
    int m_BonusShopMax = 1500;
    // Over the level number: what adds to the bonus shop's minimum.
    engine::Curve BonusShopLevelEarningBonus;
};

}  // namespace Corvale::Environment
