/*
 * Holds the clamped setter for an image's fill and lists its enums and fields by name for the type
 * system.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // 1.3 is stored as 1 and -0.2 as 0. m_Type is not consulted, so the amount is kept for
    // unfilled images too.
    m_FillAmount = Clamp01(amount);
}

ENGINE_DEFINE_ENUM(ImageType, "ImageType", Simple, Sliced, Tiled, Filled)
ENGINE_DEFINE_ENUM(FillMethod, "FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::Image, "Image") {
    using engine::ui::Image;
    type.Field("m_Sprite", &Image::m_Sprite);
    type.Field("m_Type", &Image::m_Type);
    type.Field("m_FillMethod", &Image::m_FillMethod);
    type.Field("m_FillAmount", &Image::m_FillAmount).Range(0, 1);
    type.Field("m_FillOrigin", &Image::m_FillOrigin);
    type.Field("m_FillClockwise", &Image::m_FillClockwise);
}
