/*
 * Turns a slider's irregular changes into a steady series: AddSample only keeps the value, and the
 * physics step logs it, so the graph moves on while the slider rests. Until the first change it
 * logs 0.
 */
#include "devtools/graphs/slider_demo_script.h"

#include "devtools/graphs/graph_dbg.h"
#include "engine/log/log.h"

void SliderDemoScript::AddSample(engine::Ref<engine::ui::Slider> slider) {
    if (!slider) {
        engine::Log::Warning("{}: SliderDemoScript.AddSample without a slider",
                             gameObject().Name());
        return;
    }
    _lastSliderValue = slider->Value();
}

void SliderDemoScript::OnPhysicsStep() {
    GraphDbg::Log(_lastSliderValue);
}

ENGINE_DEFINE_TYPE(SliderDemoScript, "SliderDemoScript") {
    type.Method("AddSample", &SliderDemoScript::AddSample);
}
