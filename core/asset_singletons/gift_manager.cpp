/*
 * Works out how far the player is from the next gift level and hands out gifts in table order. The
 * meter rests on a list of gift positions built once from the level catalogue, while GetGift rests
 * on a stored counter, so the two do not depend on each other. A gift that cannot be paid as
 * authored ends as gems from GiftEarning.
 */
#include "core/asset_singletons/gift_manager.h"

#include <algorithm>
#include <climits>

#include "core/asset_singletons/gift_skin_source.h"
#include "core/level_management/level_manager.h"
#include "engine/log/log.h"
#include "engine/services/prefs.h"

namespace Corvale::AssetSingletons {

using LevelManagement::LevelManager;
using LevelManagement::LevelType;

namespace {

// The skin manager's unowned skin, or none (warned once while it is absent).
UI::SkinInfo* AnyNonPurchasedSkin() {
    // A registered source may itself return none; that case logs nothing, since the warning is for
    // a missing source.
    if (GiftSkinSource::AnyNonPurchasedSkin) return GiftSkinSource::AnyNonPurchasedSkin();
    if (!GiftSkinSource::warnedMissing) {
        GiftSkinSource::warnedMissing = true;
        engine::Log::Warning("GiftManager: no skin manager; skin gifts pay gems instead");
    }
    return nullptr;
}

}  // namespace

void GiftManager::OnLoaded() {
    if (!m_GemData) {
        engine::Log::Error("GiftManager '{}': m_GemData is not set; gem gifts pay the default {}",
                           Path(), GiftEarning());
    }
}

void GiftManager::InitializeGiftPositions() {
    if (_isInitialized) return;
    const LevelManager* levels = LevelManager::Instance();
    const auto* worlds = levels ? levels->AllWorlds() : nullptr;
    // Leaves _isInitialized false, so a call made before the worlds are available is tried again
    // later.
    if (!worlds) return;
    _giftPositions.clear();
    for (const auto& world : *worlds) {
        for (const auto& mission : world.m_AllMissions) {
            for (const auto& level : mission.m_AllLevels) {
                if (level.m_HasGift && level.m_LevelType != LevelType::PowerUp) {
                    _giftPositions.push_back(level.m_GlobalLevelIndex);
                }
            }
        }
    }
    _isInitialized = true;
}

GiftProgress GiftManager::GetCurrentGiftProgress() {
    InitializeGiftPositions();
    const LevelManager* levels = LevelManager::Instance();
    const auto* current = levels ? levels->CurrentLevelData() : nullptr;
    if (!current) return {};
    const int c = current->m_GlobalLevelIndex;
    int previous = -1;
    // The early return relies on ascending positions. With gifts at 4 and 9 and c = 6, previous is
    // 4 and span 5, giving From 0.2 and To 0.4. As previous < c <= position, span is at least 1.
    for (int position : _giftPositions) {
        if (position < c) {
            previous = position;
            continue;
        }
        const float span = static_cast<float>(position - previous);
        return {static_cast<float>(c - previous - 1) / span,
                static_cast<float>(c - previous) / span};
    }
    return {};
}

int GiftManager::GetNextGiftId() {
    return std::max(0, engine::Prefs::GetInt(GIFT_INDEX, 0));
}

Gift GiftManager::GetGift() {
    const int index = GetNextGiftId();
    // The counter stops at INT_MAX, since adding one there would overflow.
    engine::Prefs::SetInt(GIFT_INDEX, index < INT_MAX ? index + 1 : index);
    if (index < static_cast<int>(GiftList.size())) {
        // A reference into the table, so the changes to Skin and IsSkin below stay in the loaded
        // asset; the caller gets a copy.
        Gift& entry = GiftList[static_cast<size_t>(index)];
        if (entry.IsSkin) {
            entry.Skin = AnyNonPurchasedSkin();
            if (entry.Skin) return entry;
            entry.IsSkin = false;
        }
        if (entry.GemCount > 0) return entry;
    }
    Gift gems;
    gems.IsSkin = false;
    gems.GemCount = GiftEarning();
    return gems;
}

int GiftManager::GiftEarning() const {
    // Without the asset, the default value of a freshly built GemData is paid.
    return m_GemData ? m_GemData->m_GiftEarning : Environment::GemData().m_GiftEarning;
}

}  // namespace Corvale::AssetSingletons

ENGINE_DEFINE_TYPE(Corvale::AssetSingletons::GiftManager, "GiftManager") {
    using Corvale::AssetSingletons::GiftManager;
    type.Field("GiftList", &GiftManager::GiftList);
    type.Field("m_GemData", &GiftManager::m_GemData);
}
