// Helper: interface rectangles and hit tests at a screen point.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

namespace {

// Every interface hit at the point, top-most first; none while no finger
// touches the screen or without a current world.
std::vector<engine::ui::RaycastHit> TouchHits(engine::Vec2 pos) {
    engine::World* world = engine::World::Current();
    // The touch count only gates the cast: `pos` is not compared with any finger, so the caller
    // decides which point is tested.
    if (!world || engine::Input::TouchCount() == 0) return {};
    return world->System<engine::ui::EventSystem>().RaycastAll(pos);
}

}  // namespace

engine::Rect Helper::RectTransformToScreenSpace(const engine::ui::RectTransform& transform) {
    const engine::Vec2 size = transform.Size();
    const engine::Vec3 scale = transform.transform().LossyScale();
    const float width = size.x * scale.x;
    const float height = size.y * scale.y;
    const engine::Vec3 position = transform.transform().Position();
    // Example: size (200, 100), scale 0.5 and position (900, 40) give width 100 and height 50, so
    // the rectangle starts at (800, 40) and its right edge is at x = 900.
    return {position.x - width, position.y, width, height};
}

engine::ui::Button* Helper::TopUIButtonUnderPointer(engine::Vec2 pos) {
    for (const engine::ui::RaycastHit& hit : TouchHits(pos)) {
        engine::GameObject* object = hit.object.Get();
        if (!object) continue;
        // Hits without a button are passed over, not treated as cover: a label or panel lying on
        // top does not stop the search from reaching a button hit below it.
        if (auto* button = object->GetComponent<engine::ui::Button>()) return button;
    }
    return nullptr;
}

bool Helper::IsTouchingUIElement(const engine::GameObject& obj, engine::Vec2 pos) {
    for (const engine::ui::RaycastHit& hit : TouchHits(pos)) {
        const engine::GameObject* object = hit.object.Get();
        // IsChildOf also holds for the transform itself, so a hit on `obj` counts. The whole hit
        // list is searched, so `obj` is found even when another element lies over it.
        if (object && object->transform().IsChildOf(obj.transform())) return true;
    }
    return false;
}

bool Helper::IsTouchingUIElement(engine::Vec2 pos) {
    return !TouchHits(pos).empty();
}

engine::Vec2 Helper::GetScaledUIPosFromScreenPos(const engine::Transform& scaledCanvas,
                                                 engine::Vec2 screenPos) {
    // Using x for both axes fits a uniformly scaled canvas, and the scale must not be 0. With
    // scale 2 the point (300, 500) becomes (150, 250).
    const float scale = scaledCanvas.LocalScale().x;
    return {screenPos.x / scale, screenPos.y / scale};
}

}  // namespace Pellbrook::Utilities
