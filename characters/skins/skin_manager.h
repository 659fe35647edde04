#pragma once
// SkinManager: the level scene's keeper of skin choices (the latest created is
// the instance): the player's skin and the imposter's true-form skin (both
// saved), the skins of the particular NPC kinds, the skin catalogue and the pool
// of unique skins handed to NPC crewmates.
//
// The catalogue is m_SkinData; a scene that names none uses the game's
// catalogue (kDefaultCatalogue). Without any catalogue the starting skins are
// none (CreateNew) and the reward queries find nothing (one error line).
//
// Saved choices, integer skin values: "player_skin" and "imposter_skin"; -1 or
// nothing saved means the first common catalogue entry (for the player) or the
// first imposter entry; a value that names no skin is reported and read as -1.
// At creation the manager sets (and saves) the player skin from the saved one
// and reads the imposter skin.
//
// Crewmate pool: UpdateCrewmateAvailableSkins (before the registry spawns the
// NPCs) makes it the first (level number / 10 + 8) authored skins of
// m_AvailableCrewmateSkins, in order, without the player's skin.
// GetCrewmateSkin hands the player's body the player's skin and every other
// body a uniformly drawn pool skin, taken out of the pool; an empty pool is
// reported and the draw made from the whole authored list (none when that is
// empty too).
//
// Reward queries: the first entry, in list order, neither bought nor (when
// ignoreOffered) already offered: epic only; epic then rare; epic, rare, then
// common. The gift table finds its skins through GetAnyNonPurchasedSkin(true).
#include <initializer_list>
#include <string_view>
#include <vector>

#include "characters/data/skin.h"
#include "characters/skins/skin_data.h"
#include "engine/core/behaviour.h"

namespace Corvale::Character::Controllers {
class CharacterController;
}

namespace Corvale::Character::Skins {

class SkinManager : public engine::Behaviour {
    ENGINE_TYPE(SkinManager, engine::Behaviour)
public:
    static constexpr std::string_view PLAYER_SKIN = "player_skin";
    static constexpr std::string_view IMPOSTER_SKIN = "imposter_skin";
    static constexpr int ADD_CREWMATE_AT_LEVEL_INTERVAL = 10;
    static constexpr int kBasePoolSize = 8;
    static constexpr std::string_view kDefaultCatalogue = "tuning/SkinData";

    // Authored: the skins of the NPC kinds (none leaves a kind in the skin it has).
    Skin m_BonusLevelSkin = Skin::CreateNew;
    engine::Ref<UI::SkinData> m_SkinData;
    // The crewmate skins in the order they join the pool.
    std::vector<Skin> m_AvailableCrewmateSkins;
    Skin m_AggroSkin = Skin::CreateNew;
    Skin m_ShieldSkin = Skin::CreateNew;
    Skin m_RangedSkin = Skin::CreateNew;
    Skin m_AssistantDevilSkin = Skin::CreateNew;

    static SkinManager* Instance();

    // The catalogue in use, or none.
    UI::SkinData* SkinData() const { return m_SkinData.Get(); }
    Skin BonusLevelSkin() const { return m_BonusLevelSkin; }
    Skin AggroSkin() const { return m_AggroSkin; }
    Skin ShieldSkin() const { return m_ShieldSkin; }
    Skin RangedSkin() const { return m_RangedSkin; }
    Skin AssistantDevilSkin() const { return m_AssistantDevilSkin; }

    // The saved player skin, or the first common catalogue skin.
    Skin GetPlayerSkin() const;
    Skin PlayerSkin() const { return _playerSkin; }
    // Stores, puts on the player (when there is one) and saves.
    void SetPlayerSkin(Skin skin);
    // The imposter's true-form skin.
    Skin ImposterSkin() const { return _imposterSkin; }
    void RetrieveSavedImposterSkin();
    // Logs "Devil Skin: <name>", stores and saves.
    void SetImposterSkin(Skin skin);

    void UpdateCrewmateAvailableSkins();
    Skin GetCrewmateSkin(const Controllers::CharacterController* body);
    const std::vector<Skin>& CurrentAvailableSkins() const { return _currentAvailableSkin; }

    UI::SkinInfo* GetNonPurchasedEpicSkin(bool ignoreOffered) const;
    UI::SkinInfo* GetNonPurchasedEpicOrRareSkin(bool ignoreOffered) const;
    UI::SkinInfo* GetAnyNonPurchasedSkin(bool ignoreOffered) const;
    int GetTotalBoughtSkinsCount() const;

    // True when the list holds no skin twice.
    static bool ValidateAvailableSkins(const std::vector<Skin>& skins);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    UI::SkinInfo* FirstNotOwned(std::initializer_list<std::vector<UI::SkinInfo>*> lists,
                                bool ignoreOffered) const;
    // The saved skin at `key`, or the first entry of `starting`.
    Skin ReadSavedSkin(std::string_view key, const std::vector<UI::SkinInfo>* starting) const;

    Skin _playerSkin = Skin::CreateNew;
    Skin _imposterSkin = Skin::CreateNew;
    std::vector<Skin> _currentAvailableSkin;
};

}  // namespace Corvale::Character::Skins
