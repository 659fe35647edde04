/*
 * Registers the shadow's colour, offset and alpha switch as fields under their member names.
 */
#include "ui/widgets/shadow.h"

ENGINE_DEFINE_TYPE(Corvale::UI::Shadow, "Shadow") {
    using Corvale::UI::Shadow;
    type.Field("m_EffectColor", &Shadow::m_EffectColor);
    type.Field("m_EffectDistance", &Shadow::m_EffectDistance);
    type.Field("m_UseGraphicAlpha", &Shadow::m_UseGraphicAlpha);
}
