#pragma once
// Casting a screen point into the interface. A graphic is hit when it is a
// raycast target, enabled and active, under a shown canvas that maps screen
// points, not inside a canvas group that lets casts through, and the point
// falls inside its rectangle (see screen_mapping.h). Hits come top-most
// first, in the canvases' drawing order (see canvas.h).
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastHit {
    Ref<Graphic> graphic;
    Ref<GameObject> object;
    // The graphic's nearest canvas.
    Ref<Canvas> canvas;
    Vec2 localPoint;
    int sortingOrder = 0;
    // Position in the depth-first walk of the objects (later is on top).
    int depth = 0;
    bool overlay = false;
};

std::vector<RaycastHit> RaycastAll(World& world, Vec2 screen);

}  // namespace engine::ui
