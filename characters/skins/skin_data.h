#pragma once
// SkinData: the skin catalogue, an authored data asset (content/tuning/SkinData.json)
// listing every skin the player can own in four lists, each in display order:
// common, rare and epic crewmate skins, and the imposter skins. The first
// common entry and the first imposter entry are the starting skins.
//
// SkinInfo, one entry: the skin, its icon, its price multiplier, its unlock rule
// and its advert count. Its ownership state lives in the preferences:
// "skin_<Skin name>" (0 never offered, 1 offered as a reward, 2 bought) and
// "skins_ads_<Skin name>" (rewarded adverts watched towards it).
//
// - GetSkinInfo searches the common, rare and epic lists in that order (never
//   the imposter list); none when absent.
// - Price: (1.5 under the simplified meta game, else 1) x multiplier x the gem
//   tuning's skin base cost, truncated to an integer (after dropping the float
//   error of the authored decimals, so 0.7 x 1000 is 700, not 699).
// - Unlocked: always when no mission is needed; else under the simplified meta
//   game when the current level number reaches m_UnlocksAtLevel, otherwise
//   when the current mission number reaches m_UnlocksAt.
// - A skin should stand in one crewmate list only, once: the uniqueness checks
//   answer that, and the catalogue reports a breach when it loads.
//
// The catalogue is read by the skin manager, the shop, the gifts and the chest
// room; its records are declared here for all of them.
#include <string>
#include <string_view>
#include <vector>

#include "characters/data/skin.h"
#include "engine/scene/asset.h"

namespace Corvale::UI {

struct SkinInfo {
    ENGINE_RECORD(SkinInfo)
    static constexpr std::string_view SKIN_STATE = "skin_";
    static constexpr std::string_view SKIN_ADS = "skins_ads_";
    static constexpr int kOffered = 1;
    static constexpr int kBought = 2;

    Character::Skins::Skin m_Skin = Character::Skins::Skin::CreateNew;
    std::string m_Icon;
    // Not read: the price comes from the multiplier.
    int m_Price = 0;
    float m_PriceMultiplier = 1.0f;
    bool m_NeedsToCompleteMissionToUnlock = false;
    int m_UnlocksAt = 0;
    int m_UnlocksAtLevel = 0;
    bool m_NeedsToWatchAdsToUnlock = false;
    int m_WatchAdsCountToUnlock = 0;

    Character::Skins::Skin Skin() const { return m_Skin; }
    const std::string& Icon() const { return m_Icon; }
    void SetIcon(std::string icon) { m_Icon = std::move(icon); }
    int UnlocksAt() const { return m_UnlocksAt; }
    int UnlocksAtLevel() const { return m_UnlocksAtLevel; }
    bool NeedsToWatchAdsToUnlock() const { return m_NeedsToWatchAdsToUnlock; }
    int WatchAdsCountToUnlock() const { return m_WatchAdsCountToUnlock; }

    // The price with the level's gem tuning and the remote switch; 0 (and an
    // error line) without a gem wallet holding its gem data.
    int GetPrice() const;
    int PriceFor(int skinBaseCost, bool metaSimplified) const;
    // "Price: <price>".
    std::string PriceAfterMultiplier() const;

    bool IsSkinUnlocked() const;
    bool IsUnlockedAt(bool metaSimplified, int levelNumber, int missionNumber) const;

    // The preference keys of this entry's skin.
    std::string StateKey() const;
    std::string AdsKey() const;
    bool IsSkinBought() const;
    bool IsSkinAlreadyOffered() const;
    void SetSkinAsBought() const;
    void SetSkinAsOffered() const;
};

class SkinData final : public engine::Asset {
    ENGINE_TYPE(SkinData, engine::Asset)
public:
    using SkinInfo = UI::SkinInfo;

    std::vector<SkinInfo> m_CommonSkins;
    std::vector<SkinInfo> m_RareSkins;
    std::vector<SkinInfo> m_EpicSkins;
    std::vector<SkinInfo> m_ImposterSkins;

    SkinInfo* GetSkinInfo(Character::Skins::Skin skin);

    // True when no skin of the list stands in another crewmate list or twice in it.
    bool ValidateSkinUniquenessCommon() const;
    bool ValidateSkinUniquenessRare() const;
    bool ValidateSkinUniquenessEpic() const;

    // Reports empty starting lists and skins listed twice.
    void OnLoaded() override;

private:
    bool Unique(const std::vector<SkinInfo>& list) const;
};

}  // namespace Corvale::UI
