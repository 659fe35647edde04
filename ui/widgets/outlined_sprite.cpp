/*
 * Dresses an object's own image and an outline image from one asset. All the work hangs on the
 * asset setter: it stores the asset, then Initialise resolves both images, makes an outline child
 * if the lookups fail, and applies sprites and colours. Base() and Outline() therefore return null
 * until the setter has run. The own image is looked up only while unknown, whereas the outline is
 * looked up afresh on each run.
 */
#include "ui/widgets/outlined_sprite.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(OutlinedSprite, "OutlinedSprite") {
    type.Field("m_OutlinedSpriteAsset", &OutlinedSprite::m_OutlinedSpriteAsset);
}

void OutlinedSprite::SetOutlinedSpriteAsset(OutlinedSpriteAsset* asset) {
    m_OutlinedSpriteAsset = engine::Ref<OutlinedSpriteAsset>(asset);
    Initialise();
}

void OutlinedSprite::Initialise() {
    if (!_base) _base = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());

    engine::Transform& self = transform();
    // Dropped first so that an outline from an earlier run cannot survive a change of children;
    // the fallback below runs only while this is empty.
    _outline = nullptr;
    if (self.ChildCount() > 0) {
        _outline = engine::Ref<engine::ui::Image>(
            self.GetChild(0)->gameObject().GetComponent<engine::ui::Image>());
    }
    RectTransform =
        engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());

    if (!_outline) {
        // Reached also when the first child exists but carries no image. The list can include the
        // object's own image, hence the demand for more than one: an own image plus one on a
        // grandchild gives size 2, and images[1] is taken.
        const std::vector<engine::ui::Image*> images = GetComponentsInChildren<engine::ui::Image>();
        if (self.ChildCount() > 0 && images.size() > 1) {
            _outline = engine::Ref<engine::ui::Image>(images[1]);
        } else {
            _outline = engine::Ref<engine::ui::Image>(CreateOutline());
        }
    }

    const OutlinedSpriteAsset* asset = m_OutlinedSpriteAsset.Get();
    // With a null asset the images are already resolved, and an outline child may have been made,
    // but sprites and colours stay as they were.
    if (!asset) return;
    if (engine::ui::Image* base = _base.Get()) {
        base->SetSprite(asset->m_BaseSprite);
        base->SetColor(asset->m_BaseColor);
    } else {
        engine::Log::Error("OutlinedSprite '{}' has no image of its own to dress", Name());
    }
    if (engine::ui::Image* outline = _outline.Get()) {
        outline->SetSprite(asset->m_OutlineSprite);
        outline->SetColor(asset->m_OutlineColor);
    }
}

engine::ui::Image* OutlinedSprite::CreateOutline() {
    engine::GameObject& child = world().CreateGameObject("Outline", &transform());
    child.AddComponent<engine::ui::RectTransform>([](engine::ui::RectTransform& rect) {
        // Anchors at 0 and 1 with a zero size delta make the size follow the parent: a 200 by 80
        // parent gives a 200 by 80 outline, also after a resize.
        rect.m_AnchorMin = engine::Vec2::Zero();
        rect.m_AnchorMax = engine::Vec2::One();
        rect.m_Pivot = {0.5f, 0.5f};
        rect.m_AnchoredPosition = engine::Vec2::Zero();
        rect.m_SizeDelta = engine::Vec2::Zero();
    });
    child.transform().SetLocalScale(engine::Vec3::One());
    return &child.AddComponent<engine::ui::Image>();
}

}  // namespace Corvale::UI
