/*
 * Fills and checks mesh geometry, keeping its lists consistent with each other. Setters test a
 * whole list before moving it in, so a refused one leaves the mesh and its version untouched.
 * Vertices come first, because the index and per-vertex checks compare against the current vertex
 * count. Each accepted change ends in Touch, which raises the version.
 */
#include "engine/render/mesh.h"

#include "engine/log/log.h"

namespace engine {
namespace {

// Keeps a list whose length still fits, so moving the vertices of a mesh without changing their
// number preserves its normals, uvs and colours.
template <typename T>
void DropIfMismatched(std::vector<T>& list, size_t count) {
    if (!list.empty() && list.size() != count) list.clear();
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    return mesh;
}

// Leaves the bounds as they were; SetTriangles or RecalculateBounds brings them up to date.
void Mesh::SetVertices(std::vector<Vec3> vertices) {
    _vertices = std::move(vertices);
    DropIfMismatched(_normals, _vertices.size());
    DropIfMismatched(_uvs, _vertices.size());
    DropIfMismatched(_colors, _vertices.size());
    Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} triangle indices is not a multiple of three", Name(),
                   triangles.size());
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        // With 4 vertices the valid indices are 0 to 3. An empty triangle list passes both checks
        // and clears the triangles.
        if (triangles[i] < 0 || triangles[i] >= VertexCount()) {
            Log::Error("Mesh '{}': triangle index {} at {} is outside the {} vertices", Name(),
                       triangles[i], i, VertexCount());
            return false;
        }
    }
    _triangles = std::move(triangles);
    RecalculateBounds();
    Touch();
    return true;
}

// An empty list is accepted at any vertex count and removes that attribute. The template can live
// here because its callers are the three setters below.
template <typename T>
bool Mesh::SetPerVertex(std::vector<T>& list, std::vector<T> values, const char* what) {
    if (!values.empty() && values.size() != _vertices.size()) {
        Log::Error("Mesh '{}': {} {} for {} vertices", Name(), values.size(), what,
                   _vertices.size());
        return false;
    }
    list = std::move(values);
    Touch();
    return true;
}

bool Mesh::SetNormals(std::vector<Vec3> normals) {
    return SetPerVertex(_normals, std::move(normals), "normals");
}

bool Mesh::SetUvs(std::vector<Vec2> uvs) {
    return SetPerVertex(_uvs, std::move(uvs), "uvs");
}

bool Mesh::SetColors(std::vector<Color> colors) {
    return SetPerVertex(_colors, std::move(colors), "colours");
}

void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _bounds = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(_vertices.size());
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in the sum. For a (0,0,0), b (0,1,0), c (1,0,0) it gives (0,0,-1).
        const Vec3 face = Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vec3& sum : sums) sum = sum.Normalized();
    _normals = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
    } else {
        // Starting from a real vertex keeps the origin out of the box when the mesh lies away from
        // it.
        Vec3 lo = _vertices.front(), hi = _vertices.front();
        for (const Vec3& v : _vertices) {
            lo = Min(lo, v);
            hi = Max(hi, v);
        }
        _bounds = engine::Bounds::FromMinMax(lo, hi);
    }
    Touch();
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Mesh, "Mesh") {}
