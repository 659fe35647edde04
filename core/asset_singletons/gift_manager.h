#pragma once
// GiftManager: the gift table, one asset in the resource folder "Singletons".
// A gift step falls after every level entry marked m_HasGift (power-up levels
// excepted); the gift meter shows how far the current level has come towards
// the next step, and each step hands out the next gift of GiftList. The
// preference "gift_index" counts the gifts handed out (a stored value below 0
// reads 0).
//
// Gift positions: the global level indices of the gift levels, in catalogue
// order over the collection in play; built on first use, once per loaded
// asset (a process loads it once).
//
// Meter (GetCurrentGiftProgress), for the current level's global index c:
// p = the last position below c (-1 when none), n = the first position at or
// above c; From = (c - p - 1) / (n - p), To = (c - p) / (n - p). So the gift
// level itself reaches To = 1 and the level after it starts from 0. With no
// position at or above c (past the last gift, or no gift at all) there is no
// gift ahead and the meter reads (0, 0); likewise without a current level.
//
// GetGift: i = "gift_index"; "gift_index" = i + 1 at once, whether the gift is
// then claimed or refused. Entry i of GiftList, when there is one: a skin gift
// takes a skin from GiftSkinSource and is returned when one was found; else
// it becomes a gem gift for the rest of the run and is returned when its gem
// count is above 0. Otherwise (past the table, or 0 gems) a gem gift of
// m_GemData's gift earning.
#include <string_view>
#include <vector>

#include "core/asset_singletons/gift.h"
#include "core/asset_singletons/scriptable_singleton_base.h"
#include "core/environment/gem_data.h"
#include "engine/core/ref.h"

namespace Corvale::AssetSingletons {

struct GiftProgress {
    float From = 0;
    float To = 0;
    bool operator==(const GiftProgress&) const = default;
};

class GiftManager final : public ScriptableSingletonBase<GiftManager> {
    ENGINE_TYPE(GiftManager, engine::Asset)
public:
    static constexpr std::string_view GIFT_INDEX = "gift_index";

    // Authored.
    std::vector<Gift> GiftList;
    // The tuning asset whose m_GiftEarning pays the fallback gem gift.
    engine::Ref<Environment::GemData> m_GemData;

    void InitializeGiftPositions();
    const std::vector<int>& GiftPositions() const { return _giftPositions; }
    GiftProgress GetCurrentGiftProgress();
    Gift GetGift();
    static int GetNextGiftId();

    void OnLoaded() override;

private:
    int GiftEarning() const;

    std::vector<int> _giftPositions;
    bool _isInitialized = false;
};

}  // namespace Corvale::AssetSingletons
