#pragma once
// MeshFilter: holds the mesh its object shows. A run-time mesh is shared (the
// filter keeps it alive while it holds it); m_MeshId names an authored model
// for the drawing side instead. Cloning carries m_MeshId, not the run-time
// mesh.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_TYPE(MeshFilter, Component)
public:
    std::string m_MeshId;

    Mesh* SharedMesh() const { return _mesh.get(); }
    const std::shared_ptr<Mesh>& SharedMeshHandle() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
