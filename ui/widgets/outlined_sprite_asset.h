#pragma once
// OutlinedSpriteAsset: a picture and its outline picture with their colours,
// applied by OutlinedSprite.
#include <string>

#include "engine/math/color.h"
#include "engine/scene/asset.h"

namespace Corvale::UI {

class OutlinedSpriteAsset : public engine::Asset {
    ENGINE_TYPE(OutlinedSpriteAsset, engine::Asset)
public:
    std::string m_BaseSprite;
    std::string m_OutlineSprite;
    engine::Color m_BaseColor = engine::Color::White();
    engine::Color m_OutlineColor = engine::Color::White();
};

}  // namespace Corvale::UI
