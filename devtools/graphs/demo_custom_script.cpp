/*
 * Feeds values handed to a scene-callable method into one bounded series of the process-wide graph
 * recorder.
 */
#include "devtools/graphs/demo_custom_script.h"

#include "devtools/graphs/graph_dbg.h"

void DemoCustomScript::AddSample(float value) {
    GraphDbg::Log(kGraphName, value, kLimit, true);
}

ENGINE_DEFINE_TYPE(DemoCustomScript, "DemoCustomScript") {
    type.Method("AddSample", &DemoCustomScript::AddSample);
}
