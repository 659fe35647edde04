/*
 * Tints a group of images with one colour, gathering the group itself when none was assigned.
 */
#include "ui/widgets/viggnette.h"

#include "engine/core/game_object.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(Viggnette, "Viggnette") {
    type.Field("m_Color", &Viggnette::m_Color);
    type.Field("m_Images", &Viggnette::m_Images);
}

void Viggnette::SetColor(engine::Color color) {
    m_Color = color;
    // Once filled, the list is kept, so images added below the object later are not picked up.
    if (m_Images.empty()) {
        for (engine::ui::Image* image : GetComponentsInChildren<engine::ui::Image>()) {
            m_Images.emplace_back(image);
        }
    }
    for (const engine::Ref<engine::ui::Image>& image : m_Images) {
        if (image) image->SetColor(m_Color);
    }
}

}  // namespace Corvale::UI
