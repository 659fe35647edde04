#pragma once
// LayoutElement: overrides for how layout groups size an object, and the
// sizes the groups read.
//
// An object's preferred size along an axis: the enabled layout element's
// preferred size when set (>= 0); else the largest preferred size of its
// graphics (a text's) and of its own layout group; else 0. It is never below
// the element's minimum size when one is set. Its flexible size (the share of
// space left over that it takes) is the element's flexible size when set,
// else 0. An object with an element that ignores layout is not placed by its
// parent's group.
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class LayoutElement final : public Behaviour {
    ENGINE_TYPE(LayoutElement, Behaviour)
public:
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
};

float PreferredSize(const GameObject& object, RectAxis axis);
float FlexibleSize(const GameObject& object, RectAxis axis);
bool IgnoresLayout(const GameObject& object);

}  // namespace engine::ui
