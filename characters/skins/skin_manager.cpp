#include "characters/skins/skin_manager.h"

#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "engine/services/prefs.h"

namespace Corvale::Character::Skins {

namespace {

// -1 stands for the catalogue's first entry of the list.
constexpr int kFirstOfCatalogue = -1;

Skin ReadSavedSkin(std::string_view key) {
    const int saved = engine::Prefs::GetInt(key, kFirstOfCatalogue);
    if (saved == kFirstOfCatalogue) return Skin::CreateNew;
    if (!engine::EnumInfoOf<Skin>().Has(saved)) {
        engine::Log::Error("SkinManager: the saved '{}' ({}) names no skin; none is worn", key,
                           saved);
        return Skin::CreateNew;
    }
    return static_cast<Skin>(saved);
}

}  // namespace

SkinManager* SkinManager::Instance() {
    return engine::SceneInstance<SkinManager>::Get();
}

void SkinManager::OnCreate() {
    engine::SceneInstance<SkinManager>::Claim(*this, engine::InstancePolicy::LatestWins);
    _imposterSkin = ReadSavedSkin(IMPOSTER_SKIN);
}

void SkinManager::OnDestroy() {
    engine::SceneInstance<SkinManager>::Release(*this);
}

Skin SkinManager::GetPlayerSkin() const {
    return ReadSavedSkin(PLAYER_SKIN);
}

}  // namespace Corvale::Character::Skins

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinManager, "SkinManager") {
    using Corvale::Character::Skins::SkinManager;
    type.Field("m_BonusLevelSkin", &SkinManager::m_BonusLevelSkin);
    type.Field("m_AggroSkin", &SkinManager::m_AggroSkin);
    type.Field("m_ShieldSkin", &SkinManager::m_ShieldSkin);
    type.Field("m_RangedSkin", &SkinManager::m_RangedSkin);
    type.Property("ImposterSkin", &SkinManager::ImposterSkin);
}
