#pragma once
// SkinManager: the level scene's keeper of skin choices (the latest created is
// the instance): the skins of the special NPC kinds (authored), the player's
// skin and the imposter's true-form skin (both saved as integer skin values).
//
// The saved choices: "player_skin" and "imposter_skin". -1 (or nothing saved)
// would mean the first entry of the skin catalogue; there is no catalogue yet,
// so it answers none (CreateNew), as does a saved value that names no skin
// (with an error line). The imposter's skin is read once, at creation; the
// player's is read whenever asked. For now it keeps no crewmate pool:
// refilling it does nothing.
#include <string_view>

#include "characters/data/skin.h"
#include "engine/core/behaviour.h"

namespace Corvale::Character::Skins {

class SkinManager : public engine::Behaviour {
    ENGINE_TYPE(SkinManager, engine::Behaviour)
public:
    static constexpr std::string_view PLAYER_SKIN = "player_skin";
    static constexpr std::string_view IMPOSTER_SKIN = "imposter_skin";

    // Authored: the skins of the NPC kinds (none leaves a kind in the skin it has).
    Skin m_BonusLevelSkin = Skin::CreateNew;
    Skin m_AggroSkin = Skin::CreateNew;
    Skin m_ShieldSkin = Skin::CreateNew;
    Skin m_RangedSkin = Skin::CreateNew;

    static SkinManager* Instance();

    // The saved player skin, or none.
    Skin GetPlayerSkin() const;
    // The imposter's true-form skin, as saved when the manager was created, or none.
    Skin ImposterSkin() const { return _imposterSkin; }

    // Refills the pool of unique crewmate skins.
    void UpdateCrewmateAvailableSkins() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Skin _imposterSkin = Skin::CreateNew;
};

}  // namespace Corvale::Character::Skins
