/*
 * Measures and resets a path's corners; clearing keeps the vector's storage and leaves the polygon
 * corridor untouched.
 */
#include "engine/nav/nav_path.h"

namespace engine {

float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < _corners.size(); ++i) length += Distance(_corners[i - 1], _corners[i]);
    return length;
}

void NavPath::ClearCorners() {
    _corners.clear();
    _status = NavPathStatus::Invalid;
}

}  // namespace engine
