/*
 * Registers three scene components under their type names; only ObjectsForTab exposes a field.
 */
#include "ui/widgets/markers.h"

ENGINE_DEFINE_TYPE(Corvale::UI::RaycastPaddingHelper, "RaycastPaddingHelper") {}
ENGINE_DEFINE_TYPE(Corvale::UI::TouchInputHack, "TouchInputHack") {}
ENGINE_DEFINE_TYPE(Corvale::UI::ObjectsForTab, "ObjectsForTab") {
    type.Field("m_Objects", &Corvale::UI::ObjectsForTab::m_Objects);
}
