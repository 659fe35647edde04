/*
 * Exposes the tuning fields by name, so authored values can replace the defaults set in the class.
 * The code has no logic of its own: each entry ties a text key to a member. A key has to stay in
 * step with the authored data when a member is renamed.
 */
#include "core/environment/gem_data.h"

ENGINE_DEFINE_TYPE(Corvale::Environment::GemData, "GemData") {
    using Corvale::Environment::GemData;
    // The wallet reads this amount only while no balance has been saved; changing it does not
    // affect a player who already has one.
    type.Field("m_StartingEarning", &GemData::m_StartingEarning);
    type.Field("m_CrewmateEarning", &GemData::m_CrewmateEarning);
    type.Field("m_ImposterEarning", &GemData::m_ImposterEarning);
    type.Field("m_AssistantDevilEarning", &GemData::m_AssistantDevilEarning);
    type.Field("m_NPCUncagedEarning", &GemData::m_NPCUncagedEarning);
    type.Field("m_BubbleEarning", &GemData::m_BubbleEarning);
    type.Field("m_ShopEarning", &GemData::m_ShopEarning);
    type.Field("m_PowerUpPickerEarning", &GemData::m_PowerUpPickerEarning);
    type.Field("m_ChestMinEarning", &GemData::m_ChestMinEarning);
    type.Field("m_GiftEarning", &GemData::m_GiftEarning);
    type.Field("m_TutorialMissionReward", &GemData::m_TutorialMissionReward);
    // At the defaults, 40 per level equals the minimum of 200 at level 5 and the maximum of 400 at
    // level 10.
    type.Field("m_MinMissionReward", &GemData::m_MinMissionReward);
    type.Field("m_MaxMissionReward", &GemData::m_MaxMissionReward);
    type.Field("m_PerLevelMissionReward", &GemData::m_PerLevelMissionReward);
    // From here to m_EarnGemPowerUpEarning the defaults are 0, so a price without an authored
    // value stays at 0.
    type.Field("m_SuspectUnlockCost", &GemData::m_SuspectUnlockCost);
    type.Field("m_SkinBaseCost", &GemData::m_SkinBaseCost);
    type.Field("m_RevivePowerUpCost", &GemData::m_RevivePowerUpCost);
    type.Field("m_HideAsObjectPowerUpCost", &GemData::m_HideAsObjectPowerUpCost);
    type.Field("m_ArmourPowerUpCost", &GemData::m_ArmourPowerUpCost);
    type.Field("m_DevilFootstepsPowerUpCost", &GemData::m_DevilFootstepsPowerUpCost);
    type.Field("m_FasterSuspectPowerUpCost", &GemData::m_FasterSuspectPowerUpCost);
    type.Field("m_HealOnKillPowerUpCost", &GemData::m_HealOnKillPowerUpCost);
    type.Field("m_HealthPackPowerUpCost", &GemData::m_HealthPackPowerUpCost);
    type.Field("m_InstantRevivePowerUpCost", &GemData::m_InstantRevivePowerUpCost);
    type.Field("m_SilentKillPowerUpCost", &GemData::m_SilentKillPowerUpCost);
    type.Field("m_SpeedBoostPowerUpCost", &GemData::m_SpeedBoostPowerUpCost);
    type.Field("m_VisibilityRangePowerUpCost", &GemData::m_VisibilityRangePowerUpCost);
    type.Field("m_EarnGemPowerUpEarning", &GemData::m_EarnGemPowerUpEarning);
    type.Field("m_BonusShopMin", &GemData::m_BonusShopMin);
    type.Field("m_BonusShopMax", &GemData::m_BonusShopMax);
    // This key has no "m_" prefix, unlike the others, and it holds a curve, not a whole number.
    type.Field("BonusShopLevelEarningBonus", &GemData::BonusShopLevelEarningBonus);
}
