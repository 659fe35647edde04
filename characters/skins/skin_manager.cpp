/*
 * Restores the player's and imposter's saved skins, deals out crewmate skins and finds catalogue
 * skins not yet owned. Creation resolves the saved choices against the catalogue, applies them and
 * offers the gift code a query for the next skin to give. UpdateCrewmateAvailableSkins fills a
 * pool that GetCrewmateSkin then draws from without putting skins back. The pool leaves out the
 * player's skin as it stands at that moment, so refill it after the player's skin changes and
 * before a new set of crewmates is dealt.
 */
#include "characters/skins/skin_manager.h"

#include <algorithm>
#include <set>

#include "characters/controllers/player_controller.h"
#include "core/asset_singletons/gift_skin_source.h"
#include "core/level_management/level_manager.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/asset.h"
#include "engine/services/prefs.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Character::Skins {

namespace {

// -1 stands for the catalogue's first entry of the list.
constexpr int kFirstOfCatalogue = -1;

}  // namespace

SkinManager* SkinManager::Instance() {
    return engine::SceneInstance<SkinManager>::Get();
}

void SkinManager::OnCreate() {
    engine::SceneInstance<SkinManager>::Claim(*this, engine::InstancePolicy::LatestWins);
    if (!m_SkinData) {
        m_SkinData = world().System<engine::AssetStore>().Load<UI::SkinData>(kDefaultCatalogue);
    }
    if (!m_SkinData) {
        engine::Log::Error("SkinManager on '{}': no skin catalogue; no starting skins", Name());
    }
    // GetCrewmateSkin removes one copy per draw, so a skin listed twice could be dealt to two
    // crewmates.
    if (!ValidateAvailableSkins(m_AvailableCrewmateSkins)) {
        engine::Log::Error("SkinManager on '{}': m_AvailableCrewmateSkins lists a skin twice",
                           Name());
    }
    // Comes after the catalogue is loaded, since a missing choice falls back to its first common
    // entry. The setter also saves the result, so that fallback becomes the stored choice; the
    // imposter skin is only read here and keeps following the catalogue until SetImposterSkin is
    // called.
    SetPlayerSkin(GetPlayerSkin());
    RetrieveSavedImposterSkin();
    // Captures no manager and asks Instance() at each call, so the query goes to whichever manager
    // holds the claim then.
    AssetSingletons::GiftSkinSource::AnyNonPurchasedSkin = [] {
        const SkinManager* skins = Instance();
        return skins ? skins->GetAnyNonPurchasedSkin(true) : nullptr;
    };
}

void SkinManager::OnDestroy() {
    // The latest manager wins the claim, so an older one destroyed afterwards must leave the newer
    // one's query in place. The test has to come before Release, which gives up the claim it
    // relies on.
    if (Instance() == this) AssetSingletons::GiftSkinSource::AnyNonPurchasedSkin = nullptr;
    engine::SceneInstance<SkinManager>::Release(*this);
}

// Saved choices ---------------------------------------------------------------

Skin SkinManager::ReadSavedSkin(std::string_view key,
                                const std::vector<UI::SkinInfo>* starting) const {
    int saved = engine::Prefs::GetInt(key, kFirstOfCatalogue);
    // -1 is both the default for a missing key and the fallback mark, so it skips this check. Any
    // other number that matches no enumerator is turned into -1 and takes the same path as no
    // saved choice.
    if (saved != kFirstOfCatalogue && !engine::EnumInfoOf<Skin>().Has(saved)) {
        engine::Log::Error(
            "SkinManager: the saved '{}' ({}) names no skin; the catalogue's "
            "first is worn",
            key, saved);
        saved = kFirstOfCatalogue;
    }
    if (saved != kFirstOfCatalogue) return static_cast<Skin>(saved);
    return starting && !starting->empty() ? starting->front().m_Skin : Skin::CreateNew;
}

Skin SkinManager::GetPlayerSkin() const {
    const UI::SkinData* catalogue = m_SkinData.Get();
    return ReadSavedSkin(PLAYER_SKIN, catalogue ? &catalogue->m_CommonSkins : nullptr);
}

void SkinManager::SetPlayerSkin(Skin skin) {
    // Set and saved even when there is no player object yet; GetCrewmateSkin then gives this skin
    // to a player body that asks later.
    _playerSkin = skin;
    if (Controllers::PlayerController* player = Controllers::PlayerController::Instance()) {
        player->ChangeSkin(skin);
    }
    engine::Prefs::SetInt(PLAYER_SKIN, static_cast<int>(skin));
}

void SkinManager::RetrieveSavedImposterSkin() {
    const UI::SkinData* catalogue = m_SkinData.Get();
    _imposterSkin = ReadSavedSkin(IMPOSTER_SKIN, catalogue ? &catalogue->m_ImposterSkins : nullptr);
}

void SkinManager::SetImposterSkin(Skin skin) {
    engine::Log::Info("Devil Skin: {}", engine::EnumName(skin));
    _imposterSkin = skin;
    engine::Prefs::SetInt(IMPOSTER_SKIN, static_cast<int>(skin));
}

// Crewmate pool ---------------------------------------------------------------

void SkinManager::UpdateCrewmateAvailableSkins() {
    const int level = LevelManagement::LevelManager::CurrentLevelNumber();
    // Whole intervals only, with negative levels counted as 0. If the interval were 5 and the base
    // size 4, level 12 would give 2 + 4 = 6. The player's skin is dropped after this count, so if
    // it is among those 6, the pool holds 5.
    const int n = std::max(level, 0) / ADD_CREWMATE_AT_LEVEL_INTERVAL + kBasePoolSize;
    const size_t count = std::min(static_cast<size_t>(n), m_AvailableCrewmateSkins.size());
    _currentAvailableSkin.clear();
    for (size_t i = 0; i < count; ++i) {
        if (m_AvailableCrewmateSkins[i] != _playerSkin) {
            _currentAvailableSkin.push_back(m_AvailableCrewmateSkins[i]);
        }
    }
}

Skin SkinManager::GetCrewmateSkin(const Controllers::CharacterController* body) {
    if (body && dynamic_cast<const Controllers::PlayerController*>(body)) return _playerSkin;
    const std::vector<Skin>* from = &_currentAvailableSkin;
    if (from->empty()) {
        engine::Log::Error("No more skin left to provide a unique skin");
        // The full list ignores both earlier draws and the player's skin, so repeats are possible
        // from here on.
        from = &m_AvailableCrewmateSkins;
    }
    const Skin* drawn = Pellbrook::Utilities::RandomNumber::GetRandomElement(*from);
    if (!drawn) {
        engine::Log::Error(
            "SkinManager on '{}': m_AvailableCrewmateSkins is empty; no skin to "
            "give",
            Name());
        return Skin::CreateNew;
    }
    // Copied before the erase below, because `drawn` may point into the very vector that erase
    // shifts.
    const Skin skin = *drawn;
    if (auto it = std::ranges::find(_currentAvailableSkin, skin);
        it != _currentAvailableSkin.end()) {
        _currentAvailableSkin.erase(it);
    }
    return skin;
}

// Catalogue queries -----------------------------------------------------------

UI::SkinInfo* SkinManager::FirstNotOwned(std::initializer_list<std::vector<UI::SkinInfo>*> lists,
                                         bool ignoreOffered) const {
    for (std::vector<UI::SkinInfo>* list : lists) {
        for (UI::SkinInfo& info : *list) {
            if (info.IsSkinBought()) continue;
            // With stored states 2, 1, 0 in list order, ignoreOffered picks the third entry;
            // without it the second is returned. Earlier lists are exhausted before later ones are
            // looked at.
            if (ignoreOffered && info.IsSkinAlreadyOffered()) continue;
            return &info;
        }
    }
    return nullptr;
}

UI::SkinInfo* SkinManager::GetNonPurchasedEpicSkin(bool ignoreOffered) const {
    UI::SkinData* catalogue = m_SkinData.Get();
    return catalogue ? FirstNotOwned({&catalogue->m_EpicSkins}, ignoreOffered) : nullptr;
}

UI::SkinInfo* SkinManager::GetNonPurchasedEpicOrRareSkin(bool ignoreOffered) const {
    UI::SkinData* catalogue = m_SkinData.Get();
    return catalogue
               ? FirstNotOwned({&catalogue->m_EpicSkins, &catalogue->m_RareSkins}, ignoreOffered)
               : nullptr;
}

UI::SkinInfo* SkinManager::GetAnyNonPurchasedSkin(bool ignoreOffered) const {
    UI::SkinData* catalogue = m_SkinData.Get();
    return catalogue ? FirstNotOwned({&catalogue->m_EpicSkins, &catalogue->m_RareSkins,
                                      &catalogue->m_CommonSkins},
                                     ignoreOffered)
                     : nullptr;
}

int SkinManager::GetTotalBoughtSkinsCount() const {
    const UI::SkinData* catalogue = m_SkinData.Get();
    if (!catalogue) return 0;
    int bought = 0;
    for (const auto* list : {&catalogue->m_CommonSkins, &catalogue->m_RareSkins,
                             &catalogue->m_EpicSkins, &catalogue->m_ImposterSkins}) {
        // Counted per entry, imposter skins included, so a bought skin standing in two lists adds
        // 2.
        bought += static_cast<int>(std::ranges::count_if(*list, &UI::SkinInfo::IsSkinBought));
    }
    return bought;
}

bool SkinManager::ValidateAvailableSkins(const std::vector<Skin>& skins) {
    // The set drops repeats: three entries with one repeated leave 2, not 3, and fail. An empty
    // list passes.
    return std::set<Skin>(skins.begin(), skins.end()).size() == skins.size();
}

}  // namespace Corvale::Character::Skins

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinManager, "SkinManager") {
    using Corvale::Character::Skins::SkinManager;
    type.Field("m_BonusLevelSkin", &SkinManager::m_BonusLevelSkin);
    type.Field("m_SkinData", &SkinManager::m_SkinData);
    type.Field("m_AvailableCrewmateSkins", &SkinManager::m_AvailableCrewmateSkins);
    type.Field("m_AggroSkin", &SkinManager::m_AggroSkin);
    type.Field("m_ShieldSkin", &SkinManager::m_ShieldSkin);
    type.Field("m_RangedSkin", &SkinManager::m_RangedSkin);
    type.Field("m_AssistantDevilSkin", &SkinManager::m_AssistantDevilSkin);
    // Both skins are registered without a setter; changes go through the two methods below, which
    // also save the choice.
    type.Property("PlayerSkin", &SkinManager::PlayerSkin);
    type.Property("ImposterSkin", &SkinManager::ImposterSkin);
    type.Method("SetPlayerSkin", &SkinManager::SetPlayerSkin);
    type.Method("SetImposterSkin", &SkinManager::SetImposterSkin);
}
