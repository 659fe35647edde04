/*
 * Works out what a catalogue entry costs, whether it is unlocked and whether it is owned, and
 * looks up and checks entries. GetPrice and IsSkinUnlocked gather the live inputs (gem data,
 * remote switch, current level and mission) and pass them to PriceFor and IsUnlockedAt, which use
 * only their arguments and the entry. Ownership is kept in the preferences under a key made from
 * the skin's name, so entries for the same skin share one state.
 */
#include "characters/skins/skin_data.h"

#include <algorithm>
#include <cmath>

#include "characters/game_switches.h"
#include "core/environment/gem_data.h"
#include "core/environment/gem_manager.h"
#include "core/level_management/level_manager.h"
#include "engine/log/log.h"
#include "engine/services/prefs.h"

namespace Corvale::UI {

namespace {

constexpr double kSimplifiedMetaPriceFactor = 1.5;
// Below one gem: the float error of an authored decimal, not a fraction of the price.
constexpr double kPriceTolerance = 1e-3;

bool MetaSimplified() {
    return Character::SwitchOn(&Managers::GameConfigABTest::isMetaSimplified);
}

bool Lists(const std::vector<SkinInfo>& list, Character::Skins::Skin skin) {
    return std::ranges::any_of(list, [skin](const SkinInfo& info) { return info.m_Skin == skin; });
}

}  // namespace

// SkinInfo ------------------------------------------------------------------

int SkinInfo::PriceFor(int skinBaseCost, bool metaSimplified) const {
    const double factor = metaSimplified ? kSimplifiedMetaPriceFactor : 1.0;
    const double price = factor * (static_cast<double>(m_PriceMultiplier) * skinBaseCost);
    // The tolerance takes the sign of the price so that it always pushes away from zero before the
    // cut. A multiplier of 0.9 at base cost 500 under the simplified game gives 1.5 x 449.999988 =
    // 674.999982, then 675.000982, cut to 675. A real fraction such as 6.75 still becomes 6.
    return static_cast<int>(std::trunc(price + (price < 0 ? -kPriceTolerance : kPriceTolerance)));
}

int SkinInfo::GetPrice() const {
    const Environment::GemManager* wallet = Environment::GemManager::Instance();
    const Environment::GemData* gems = wallet ? wallet->m_GemData.Get() : nullptr;
    if (!gems) {
        engine::Log::Error("SkinInfo {}: no gem wallet with its gem data; the price reads 0",
                           engine::EnumName(m_Skin));
        return 0;
    }
    return PriceFor(gems->m_SkinBaseCost, MetaSimplified());
}

std::string SkinInfo::PriceAfterMultiplier() const {
    return "Price: " + std::to_string(GetPrice());
}

bool SkinInfo::IsUnlockedAt(bool metaSimplified, int levelNumber, int missionNumber) const {
    if (!m_NeedsToCompleteMissionToUnlock) return true;
    // Reaching the threshold exactly is enough. With m_UnlocksAtLevel 10 and m_UnlocksAt 4, level
    // 10 and mission 3 unlock under the simplified game but not otherwise.
    return metaSimplified ? levelNumber >= m_UnlocksAtLevel : missionNumber >= m_UnlocksAt;
}

bool SkinInfo::IsSkinUnlocked() const {
    return IsUnlockedAt(MetaSimplified(), LevelManagement::LevelManager::CurrentLevelNumber(),
                        LevelManagement::LevelManager::CurrentMissionNumber());
}

std::string SkinInfo::StateKey() const {
    return std::string(SKIN_STATE) + engine::EnumName(m_Skin);
}

std::string SkinInfo::AdsKey() const {
    return std::string(SKIN_ADS) + engine::EnumName(m_Skin);
}

bool SkinInfo::IsSkinBought() const {
    return engine::Prefs::GetInt(StateKey(), 0) > kOffered;
}

bool SkinInfo::IsSkinAlreadyOffered() const {
    // A bought skin (2) passes too, so a caller that skips offered skins also skips owned ones.
    return engine::Prefs::GetInt(StateKey(), 0) > 0;
}

void SkinInfo::SetSkinAsBought() const {
    engine::Prefs::SetInt(StateKey(), kBought);
}

void SkinInfo::SetSkinAsOffered() const {
    // Overwrites the state without reading it, so call it only for a skin not yet bought: 2 would
    // drop to 1 and IsSkinBought would turn false.
    engine::Prefs::SetInt(StateKey(), kOffered);
}

// SkinData ------------------------------------------------------------------

SkinInfo* SkinData::GetSkinInfo(Character::Skins::Skin skin) {
    for (std::vector<SkinInfo>* list : {&m_CommonSkins, &m_RareSkins, &m_EpicSkins}) {
        auto it = std::ranges::find(*list, skin, &SkinInfo::m_Skin);
        // Points into the catalogue's own vector, so it may dangle once that list is resized.
        if (it != list->end()) return &*it;
    }
    return nullptr;
}

bool SkinData::Unique(const std::vector<SkinInfo>& list) const {
    for (size_t i = 0; i < list.size(); ++i) {
        const Character::Skins::Skin skin = list[i].m_Skin;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (list[j].m_Skin == skin) return false;
        }
        for (const std::vector<SkinInfo>* other : {&m_CommonSkins, &m_RareSkins, &m_EpicSkins}) {
            // The list is recognised by its address, so `list` must be one of the three members; a
            // copy would find its own skins in the original and fail.
            if (other != &list && Lists(*other, skin)) return false;
        }
    }
    return true;
}

bool SkinData::ValidateSkinUniquenessCommon() const {
    return Unique(m_CommonSkins);
}

bool SkinData::ValidateSkinUniquenessRare() const {
    return Unique(m_RareSkins);
}

bool SkinData::ValidateSkinUniquenessEpic() const {
    return Unique(m_EpicSkins);
}

void SkinData::OnLoaded() {
    if (m_CommonSkins.empty()) {
        engine::Log::Error("SkinData '{}': m_CommonSkins is empty; there is no starting skin",
                           Path());
    }
    if (m_ImposterSkins.empty()) {
        engine::Log::Error("SkinData '{}': m_ImposterSkins is empty; there is no starting skin",
                           Path());
    }
    // Stops at the first failing list, and a breach is only logged: the catalogue stays in use,
    // with GetSkinInfo returning the first match.
    const bool unique = ValidateSkinUniquenessCommon() && ValidateSkinUniquenessRare() &&
                        ValidateSkinUniquenessEpic();
    if (!unique) {
        engine::Log::Error("SkinData '{}': a skin stands twice among the crewmate lists", Path());
    }
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::SkinInfo, "SkinInfo") {
    using Corvale::UI::SkinInfo;
    type.Field("m_Skin", &SkinInfo::m_Skin);
    type.Field("m_Icon", &SkinInfo::m_Icon);
    type.Field("m_Price", &SkinInfo::m_Price);
    type.Field("m_PriceMultiplier", &SkinInfo::m_PriceMultiplier).Range(0, 100);
    type.Field("m_NeedsToCompleteMissionToUnlock", &SkinInfo::m_NeedsToCompleteMissionToUnlock);
    type.Field("m_UnlocksAt", &SkinInfo::m_UnlocksAt);
    type.Field("m_UnlocksAtLevel", &SkinInfo::m_UnlocksAtLevel);
    type.Field("m_NeedsToWatchAdsToUnlock", &SkinInfo::m_NeedsToWatchAdsToUnlock);
    type.Field("m_WatchAdsCountToUnlock", &SkinInfo::m_WatchAdsCountToUnlock);
}

ENGINE_DEFINE_TYPE(Corvale::UI::SkinData, "SkinData") {
    using Corvale::UI::SkinData;
    type.Field("m_CommonSkins", &SkinData::m_CommonSkins);
    type.Field("m_RareSkins", &SkinData::m_RareSkins);
    type.Field("m_EpicSkins", &SkinData::m_EpicSkins);
    type.Field("m_ImposterSkins", &SkinData::m_ImposterSkins);
}
