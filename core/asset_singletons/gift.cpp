#include "core/asset_singletons/gift.h"

// Registers the authored fields of Gift; Skin is left out, as GetGift fills it.
ENGINE_DEFINE_TYPE(Corvale::AssetSingletons::Gift, "Gift") {
    using Corvale::AssetSingletons::Gift;
    type.Field("IsSkin", &Gift::IsSkin);
    type.Field("GemCount", &Gift::GemCount);
}
