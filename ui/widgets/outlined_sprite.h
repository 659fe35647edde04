#pragma once
// OutlinedSprite: an image (Base) with an outline image (Outline), both
// dressed from an OutlinedSpriteAsset. Setting the asset re-initialises:
// 1. Base, when not known yet, is the image on the object itself.
// 2. Outline is the image on the object's first child (none without
//    children); RectTransform caches the object's rectangle.
// 3. Still without an outline: when the object has children and more than
//    one active image lies at or below it, the second one found; otherwise a
//    new child "Outline" with a rectangle stretched over the object (anchors
//    0..1, pivot 0.5, no offset, scale 1) and an image. A later
//    initialisation finds that image as the second one and makes no other.
// 4. With an asset, Base shows its base sprite in its base colour and Outline
//    its outline sprite in its outline colour.
#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/outlined_sprite_asset.h"

namespace Corvale::UI {

class OutlinedSprite : public engine::Behaviour {
    ENGINE_TYPE(OutlinedSprite, engine::Behaviour)
public:
    engine::Ref<OutlinedSpriteAsset> m_OutlinedSpriteAsset;
    // The object's own rectangle, cached by the initialisation.
    engine::Ref<engine::ui::RectTransform> RectTransform;

    engine::ui::Image* Base() const { return _base.Get(); }
    engine::ui::Image* Outline() const { return _outline.Get(); }

    OutlinedSpriteAsset* GetOutlinedSpriteAsset() const { return m_OutlinedSpriteAsset.Get(); }
    // Stores the asset and re-initialises.
    void SetOutlinedSpriteAsset(OutlinedSpriteAsset* asset);

private:
    void Initialise();
    engine::ui::Image* CreateOutline();

    engine::Ref<engine::ui::Image> _base;
    engine::Ref<engine::ui::Image> _outline;
};

}  // namespace Corvale::UI
