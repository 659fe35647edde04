/*
 * Registers the two sprite strings and two colours that OutlinedSprite::Initialise reads to dress
 * its base and outline images.
 */
#include "ui/widgets/outlined_sprite_asset.h"

ENGINE_DEFINE_TYPE(Corvale::UI::OutlinedSpriteAsset, "OutlinedSpriteAsset") {
    using Corvale::UI::OutlinedSpriteAsset;
    type.Field("m_BaseSprite", &OutlinedSpriteAsset::m_BaseSprite);
    type.Field("m_OutlineSprite", &OutlinedSpriteAsset::m_OutlineSprite);
    type.Field("m_BaseColor", &OutlinedSpriteAsset::m_BaseColor);
    type.Field("m_OutlineColor", &OutlinedSpriteAsset::m_OutlineColor);
}
