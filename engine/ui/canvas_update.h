#pragma once
// The canvases' layout pass: every root screen-space canvas takes its place
// and size from the screen, then every rectangle below it is placed top down,
// and every enabled layout group arranges its children on the way down, so a
// group knows its own final size before it places its children. Inactive
// subtrees are skipped. The event system runs the pass before its casts and
// at the end of every frame; code that needs positions at once calls it.
namespace engine {
class World;
}

namespace engine::ui {

class RectTransform;

void UpdateCanvases(World& world);
// The same pass over one subtree.
void RebuildLayout(RectTransform& root);

}  // namespace engine::ui
