/*
 * Registers MeshFilter with m_MeshId as its one field; the run-time mesh is left out.
 */
#include "engine/render/mesh_filter.h"

ENGINE_DEFINE_TYPE(engine::MeshFilter, "MeshFilter") {
    type.Field("m_MeshId", &engine::MeshFilter::m_MeshId);
}
