/*
 * Answers what a layout group asks about one object: its preferred size, its share of spare space
 * and whether to leave it out. Each answer goes through ElementOf, so a disabled element counts as
 * none. PreferredSize can recurse, since a group on the object may ask its own children the same
 * question.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {
namespace {

const LayoutElement* ElementOf(const GameObject& object) {
    const auto* element = object.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element : nullptr;
}

}  // namespace

float PreferredSize(const GameObject& object, RectAxis axis) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const LayoutElement* element = ElementOf(object);
    // The default of -1 means unset and becomes 0 here.
    const float minimum =
        element ? std::max(0.0f, horizontal ? element->m_MinWidth : element->m_MinHeight) : 0;
    if (element) {
        const float preferred = horizontal ? element->m_PreferredWidth : element->m_PreferredHeight;
        // Zero is a real setting; only a negative value falls through to the graphics and groups.
        // Preferred 50 with minimum 80 gives 80.
        if (preferred >= 0) return std::max(preferred, minimum);
    }
    float size = 0;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        // Because size starts at 0, the -1 of a graphic without a natural size has no effect.
        size = std::max(size, horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight());
    }
    for (const LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) size = std::max(size, group->PreferredSize(axis));
    }
    return std::max(size, minimum);
}

float FlexibleSize(const GameObject& object, RectAxis axis) {
    const LayoutElement* element = ElementOf(object);
    if (!element) return 0;
    // Keeps an unset -1 from lowering the sum of weights that ArrangeAlong divides by.
    return std::max(
        0.0f, axis == RectAxis::Horizontal ? element->m_FlexibleWidth : element->m_FlexibleHeight);
}

bool IgnoresLayout(const GameObject& object) {
    const LayoutElement* element = ElementOf(object);
    return element && element->m_IgnoreLayout;
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::LayoutElement, "LayoutElement") {
    using engine::ui::LayoutElement;
    type.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout);
    type.Field("m_MinWidth", &LayoutElement::m_MinWidth);
    type.Field("m_MinHeight", &LayoutElement::m_MinHeight);
    type.Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth);
    type.Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight);
    type.Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth);
    type.Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
}
