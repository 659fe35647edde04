#pragma once
// A plain triangle soup: vertices and index triples. Physics and navigation
// exchange static geometry in this form.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;  // three per triangle (a, b, c); Cross(b - a, c - a) points out

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Append(const TriangleMesh& other) {
        const auto offset = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
        for (int32_t index : other.indices) indices.push_back(index + offset);
    }
};

}  // namespace engine
