/*
 * Enables or disables one canvas in answer to vent events and the opening of the level-complete
 * screen, all through SetCanvasAsEnabled, so the latest call decides. Both sources are optional
 * and looked up once at start.
 */
#include "ui/action_buttons/player_canvas_holder.h"

#include "core/environment/vent_manager.h"
#include "engine/core/world.h"
#include "ui/level_complete/level_complete_ui.h"

namespace Corvale::UI {

void PlayerCanvasHolder::SetCanvasAsEnabled(bool enabled) {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(enabled);
}

void PlayerCanvasHolder::OnStart() {
    if (Environment::VentManager* vents = Environment::VentManager::Instance()) {
        vents->PlayerGotIn.Add(*this, [this] { SetCanvasAsEnabled(false); });
        vents->PlayerGotOut.Add(*this, [this] { SetCanvasAsEnabled(true); });
    }
    LevelCompleteUI* screen = world().FindObjectOfType<LevelCompleteUI>(true);
    if (!screen) return;
    engine::Ref<PlayerCanvasHolder> self(this);
    // This subscription names no owner, unlike the vent ones, so the handler checks its own
    // reference to the holder before using it.
    screen->GotOpened += [self] {
        if (self) self->SetCanvasAsEnabled(false);
    };
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::PlayerCanvasHolder, "PlayerCanvasHolder") {
    using Corvale::UI::PlayerCanvasHolder;
    type.Field("m_Canvas", &PlayerCanvasHolder::m_Canvas);
    type.Method("SetCanvasAsEnabled", &PlayerCanvasHolder::SetCanvasAsEnabled);
}
