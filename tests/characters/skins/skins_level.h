#pragma once
// Helpers of the skin tests: catalogue entries and catalogues made in code and
// the ownership state of a skin (tests/characters/support/progression.h says
// which level is played, for the crewmate pool, which grows with the level
// number).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/skins/skin_data.h"
#include "core/level_management/level_manager.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/services/prefs.h"
#include "tests/characters/support/progression.h"

namespace Corvale::Character::Testing {

inline UI::SkinInfo Entry(Skins::Skin skin, float multiplier = 1.0f) {
    UI::SkinInfo info;
    info.m_Skin = skin;
    info.m_PriceMultiplier = multiplier;
    return info;
}

inline std::vector<UI::SkinInfo> Entries(const std::vector<Skins::Skin>& skins) {
    std::vector<UI::SkinInfo> list;
    for (Skins::Skin skin : skins) list.push_back(Entry(skin));
    return list;
}

// The ownership state "skin_<name>": 0 never offered, 1 offered, 2 bought.
inline void SetState(Skins::Skin skin, int state) {
    engine::Prefs::SetInt("skin_" + engine::EnumName(skin), state);
}

// A catalogue made in code, kept by the world's asset store.
inline UI::SkinData& AddCatalogue(engine::World& world, const std::vector<Skins::Skin>& common,
                                  const std::vector<Skins::Skin>& rare,
                                  const std::vector<Skins::Skin>& epic,
                                  const std::vector<Skins::Skin>& imposter) {
    auto catalogue = std::make_unique<UI::SkinData>();
    catalogue->m_CommonSkins = Entries(common);
    catalogue->m_RareSkins = Entries(rare);
    catalogue->m_EpicSkins = Entries(epic);
    catalogue->m_ImposterSkins = Entries(imposter);
    static int made = 0;
    return static_cast<UI::SkinData&>(world.System<engine::AssetStore>().Add(
        "tests/skins/catalogue" + std::to_string(++made), std::move(catalogue)));
}

}  // namespace Corvale::Character::Testing
