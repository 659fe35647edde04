#pragma once
// GameStarter: the boot of the loading scene. It waits for the publisher
// services, applies the remote configuration, settles the saved progress and
// loads the first level scene behind a progress bar, activating it no earlier
// than m_MinDelay seconds after the loading screen started.
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "engine/ui/slider.h"

namespace Corvale::Managers {

class GameStarter final : public engine::Behaviour {
    ENGINE_TYPE(GameStarter, engine::Behaviour)
public:
    float m_MinDelay = 3;
    engine::Ref<engine::ui::Slider> m_Slider;
    float m_SliderMinValue = 0.2f;

    float Timer() const { return _timer; }

    // The version check: re-maps the saved progress by level number when the
    // stored app version (or the collection in play) differs from the running
    // one, then stores both and saves the preferences explicitly.
    static void HandlePreviousVersionUsers();

protected:
    void OnStart() override;

private:
    engine::Routine Boot();
    void SetBar(float value);

    float _timer = 0;
};

}  // namespace Corvale::Managers
