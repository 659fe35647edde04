#pragma once
// PlayerCanvasHolder: the switch of the player's own world-space canvas. The
// player controller turns it off when the player leaves the level and on when
// it comes back. When it starts, and the scene holds a level-complete screen,
// the canvas goes off when that screen opens.
#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"

namespace Corvale::UI {

class PlayerCanvasHolder final : public engine::Behaviour {
    ENGINE_TYPE(PlayerCanvasHolder, engine::Behaviour)
public:
    // Authored.
    engine::Ref<engine::ui::Canvas> m_Canvas;

    void SetCanvasAsEnabled(bool enabled);

protected:
    void OnStart() override;
};

}  // namespace Corvale::UI
