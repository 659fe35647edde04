/*
 * Collects the graphics under a screen point. RaycastAll starts Visit at each object without a
 * parent; Visit descends depth first, passing down the nearest canvas and whether it is shown, and
 * appends hits to the shared Walk. Sorting waits until the walk is done, because canvas order
 * outranks the order of the hierarchy.
 */
#include "engine/ui/raycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_mapping.h"

namespace engine::ui {
namespace {

struct Walk {
    Vec2 screen;
    std::vector<RaycastHit> hits;
    int depth = 0;
};

// `canvas` is the nearest canvas above (or on) the object, `shown` whether
// every canvas up to the root is enabled.
void Visit(Walk& walk, GameObject& object, Canvas* canvas, bool shown) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* own = object.GetComponent<Canvas>()) {
        // Roots are visited with shown false, so an outermost canvas starts from true; a nested
        // one stays hidden when a canvas above it is disabled.
        shown = (canvas ? shown : true) && own->Enabled();
        canvas = own;
    }
    // Taken before the children and also by objects without a graphic, so a child's depth is
    // larger than its parent's.
    const int depth = walk.depth++;
    if (canvas && shown && canvas->MapsScreen()) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled() || !graphic->m_RaycastTarget) continue;
            const RectTransform* rect = graphic->GetRectTransform();
            if (!rect || !CanvasGroup::AllowsRaycasts(object)) continue;
            const bool overlay = canvas->IsScreenOverlay();
            const std::optional<Vec2> local = ScreenPointToLocalPoint(
                *rect, walk.screen, overlay ? nullptr : canvas->Projector());
            if (!local || !rect->GetRect().Contains(*local)) continue;
            walk.hits.push_back(RaycastHit{Ref<Graphic>(graphic), Ref<GameObject>(&object),
                                           Ref<Canvas>(canvas), *local, canvas->SortingOrder(),
                                           depth, overlay});
        }
    }
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children) Visit(walk, child->gameObject(), canvas, shown);
}

}  // namespace

std::vector<RaycastHit> RaycastAll(World& world, Vec2 screen) {
    Walk walk{screen, {}, 0};
    for (GameObject* object : world.Objects()) {
        if (!object->transform().Parent()) Visit(walk, *object, nullptr, false);
    }
    std::stable_sort(walk.hits.begin(), walk.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) {
                         // Descending order: overlay first, then higher sorting order, then
                         // greater depth, so (true, 0, 1) precedes (false, 5, 2). Graphics on one
                         // object tie, and the stable sort keeps their order.
                         return std::tie(a.overlay, a.sortingOrder, a.depth) >
                                std::tie(b.overlay, b.sortingOrder, b.depth);
                     });
    return walk.hits;
}

}  // namespace engine::ui
