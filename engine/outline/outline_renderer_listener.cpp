/*
 * Registers the listener type with an empty body, declaring no fields.
 */
#include "engine/outline/outline_renderer_listener.h"

ENGINE_DEFINE_TYPE(engine::OutlineRendererListener, "OutlineRendererListener") {}
