#pragma once
// Writes live objects back to the scene document format (see scene_builder.h):
// every object and registered component with its stored fields, references as
// ids within the document, {"asset": path} or {"template": path}. Ids are
// made up ("o1", "c2", ...). Components of unregistered types are left out.
#include <vector>

#include "engine/content/content.h"

namespace engine {

class GameObject;
class World;

Json WriteObjects(World& world, const std::vector<GameObject*>& roots);
Json WriteScene(World& world, int sceneId);

}  // namespace engine
