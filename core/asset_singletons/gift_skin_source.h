#pragma once
// Where skin gifts find their skin: the skin manager's first catalogue entry
// (epic, then rare, then common) that the player has neither bought nor been
// offered. The skin manager registers it once it keeps a catalogue; while
// nothing is registered no skin is found, so every skin gift pays gems
// instead, and the first such gift of the process logs one warning.
#include <functional>

#include "core/asset_singletons/gift.h"

namespace Corvale::AssetSingletons {

struct GiftSkinSource {
    static inline std::function<UI::SkinInfo*()> AnyNonPurchasedSkin;

    // Unregistered, and the warning armed again (a fresh process).
    static void Clear() {
        AnyNonPurchasedSkin = nullptr;
        warnedMissing = false;
    }

    // Whether the missing skin manager has been reported.
    static inline bool warnedMissing = false;
};

}  // namespace Corvale::AssetSingletons
