#pragma once
// Builds game objects from a scene or template document:
//
// { "objects": [
//     { "id": "door", "name": "Door", "tag": "Untagged", "layer": 11, "active": true,
//       "parent": "room", "position": [0, 0, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "BoxCollider", "id": "doorBox", "enabled": true,
//                         "m_Size": [2, 3, 0.2], "m_Owner": {"ref": "room"} } ] },
//     { "id": "npc1", "template": "templates/npc.json", "parent": "room",
//       "position": [3, 0, 0], "overrides": { "NpcController": { "m_Speed": 4 },
//                                              "Mesh:Outline": { "m_Width": 2 } } } ] }
//
// Placement values are local to the parent; "rotation" is Euler degrees or a
// quaternion. Ids name objects and components within the document; a
// reference to an object where a component is wanted takes that object's
// component. All objects are built in one creation batch: every field is set
// before any creation hook runs, hooks in execution order, then file order.
// Problems are logged as "<file>: <JSON path>: <problem>"; what cannot be read
// is skipped and the rest is built.
#include <string_view>
#include <vector>

#include "engine/content/content.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Builds the document's objects into the world's active scene; top-level
// objects go under `parent` when one is given. Returns the top-level objects;
// false when the document itself is unusable.
bool BuildObjects(World& world, const Json& document, std::string_view file,
                  Transform* parent = nullptr, std::vector<GameObject*>* roots = nullptr);

}  // namespace engine
