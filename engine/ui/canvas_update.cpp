/*
 * Walks the hierarchy depth first from each parentless object, placing an object and running its
 * groups before going down to its children.
 */
#include "engine/ui/canvas_update.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void Visit(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) canvas->UpdatePlacement();
    if (auto* rect = object.GetComponent<RectTransform>()) rect->Place();
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->Arrange();
    }
    // Children may be re-ordered or removed by a group's placement: walk a copy.
    const std::vector<Transform*> children = object.transform().Children();
    // Comes after Arrange, so each child's own Place and groups start from the rectangle its
    // parent's group just gave it.
    for (Transform* child : children) Visit(child->gameObject());
}

}  // namespace

void UpdateCanvases(World& world) {
    for (GameObject* object : world.Objects()) {
        if (!object->transform().Parent()) Visit(*object);
    }
}

// Ancestors are not visited, so their placement must already be current.
void RebuildLayout(RectTransform& root) {
    Visit(root.gameObject());
}

}  // namespace engine::ui
