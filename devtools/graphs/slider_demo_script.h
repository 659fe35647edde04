#pragma once
// SliderDemoScript: a sample of GraphDbg over a slider. AddSample (wired to the
// slider's change) keeps the slider's value; every physics step logs the kept
// value to the default series.
#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"
#include "engine/ui/slider.h"

class SliderDemoScript : public engine::Behaviour {
    ENGINE_TYPE(SliderDemoScript, engine::Behaviour)
public:
    // None is logged and changes nothing.
    void AddSample(engine::Ref<engine::ui::Slider> slider);
    float LastSliderValue() const { return _lastSliderValue; }

protected:
    void OnPhysicsStep() override;

private:
    float _lastSliderValue = 0;
};
