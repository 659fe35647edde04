/*
 * Registers the component and exposes its series name as a field.
 */
#include "devtools/graphs/graph_dbg_component.h"

ENGINE_DEFINE_TYPE(GraphDbgComponent, "GraphDbgComponent") {
    type.Field("m_GraphName", &GraphDbgComponent::m_GraphName);
}
