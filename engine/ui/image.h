#pragma once
// Image: a sprite (by id) in a colour, optionally filled part-way. Nothing is
// drawn here; the fill is state that tests and the drawing layer read.
#include <string>
#include <utility>

#include "engine/core/enum_info.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM(ImageType)
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM(FillMethod)

class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    std::string m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    // 0..1: how much of the image shows when filled.
    float m_FillAmount = 1;
    // Where the fill starts: for horizontal 0 left, 1 right; vertical 0
    // bottom, 1 top; radial the corner or edge index, counter-clockwise from
    // the bottom.
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;

    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
};

}  // namespace engine::ui
