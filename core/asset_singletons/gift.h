#pragma once
// Gift: one entry of the gift table, handed out in table order. A skin gift
// carries the catalogue entry of the skin chosen when it is handed out; a gem
// gift carries its gem count.
#include "engine/core/type_builder.h"

namespace Corvale::UI {
// A skin catalogue entry (the skin catalogue declares it).
struct SkinInfo;
}  // namespace Corvale::UI

namespace Corvale::AssetSingletons {

struct Gift {
    ENGINE_RECORD(Gift)
    bool IsSkin = true;
    int GemCount = 0;

    // Chosen at hand-out; none for a gem gift.
    UI::SkinInfo* Skin = nullptr;
};

}  // namespace Corvale::AssetSingletons
