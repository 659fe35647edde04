#pragma once
// PlayerCanvasHolder: the switch of the player's own world-space canvas
// (m_Canvas). The player controller turns it off when the player leaves the
// level and on when it comes back, through the canvas switch it implements.
// When it starts: if the level has a vent manager, the canvas goes off when
// the player gets into a vent and on when it gets out; if the scene holds a
// level-complete screen, the canvas goes off when that screen opens.
#include "core/seams/player_canvas_switch.h"
#include "engine/ui/canvas.h"

namespace Corvale::UI {

class PlayerCanvasHolder final : public Seams::PlayerCanvasSwitch {
    ENGINE_TYPE(PlayerCanvasHolder, Seams::PlayerCanvasSwitch)
public:
    // Authored.
    engine::Ref<engine::ui::Canvas> m_Canvas;

    void SetCanvasAsEnabled(bool enabled) override;

protected:
    void OnStart() override;
};

}  // namespace Corvale::UI
