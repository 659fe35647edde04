#pragma once
// Mesh: geometry built at run time (or loaded) and shared by the holders that
// show it. Meshes are owned through std::shared_ptr; a MeshFilter keeps the one
// it shows alive, and Ref<Mesh> handles read none once the last owner lets go.
//
// Rules:
// - Per-vertex lists (normals, uvs, colours) are empty or as long as the
//   vertex list; a list of another length is refused (logged).
// - Triangles are index triples into the vertex list; a list whose length is
//   not a multiple of three or that holds an index outside the vertices is
//   refused (logged). Set the vertices first, then the triangles.
// - Bounds are recomputed by SetTriangles (the last step of filling a mesh)
//   and by RecalculateBounds; Clear empties everything, bounds included.
// - Version() grows with every change, so a drawer knows when to re-upload.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {

class Mesh : public Object {
    ENGINE_TYPE(Mesh, Object)
public:
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Vec2>& Uvs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    const engine::Bounds& Bounds() const { return _bounds; }
    uint64_t Version() const { return _version; }

    // Replacing the vertices drops per-vertex lists of another length.
    void SetVertices(std::vector<Vec3> vertices);
    bool SetTriangles(std::vector<int> triangles);
    bool SetNormals(std::vector<Vec3> normals);
    bool SetUvs(std::vector<Vec2> uvs);
    bool SetColors(std::vector<Color> colors);

    // Empties every list and the bounds.
    void Clear();
    // Each vertex normal is the normalised sum of the (area-weighted) normals
    // of the triangles using it; a triangle (a, b, c) faces the side from
    // which a, b, c run clockwise. Vertices of no triangle get a zero normal.
    void RecalculateNormals();
    void RecalculateBounds();

private:
    template <typename T>
    bool SetPerVertex(std::vector<T>& list, std::vector<T> values, const char* what);
    void Touch() { ++_version; }

    std::vector<Vec3> _vertices;
    std::vector<int> _triangles;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uvs;
    std::vector<Color> _colors;
    engine::Bounds _bounds;
    uint64_t _version = 0;
};

}  // namespace engine
