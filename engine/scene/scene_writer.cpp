/*
 * Turns live object trees into a scene document in two passes over one flat list. Collect orders
 * the objects, the first pass gives them and their registered components ids in IdNames, and the
 * second writes the entries. IdNames is also handed to the field writer, so a stored reference
 * becomes an id from the first pass or, failing that, an asset or template path.
 */
#include "engine/scene/scene_writer.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/asset.h"
#include "engine/scene/json_value.h"
#include "engine/scene/template_store.h"

namespace engine {
namespace {

class IdNames final : public JsonRefWriter {
public:
    explicit IdNames(World& world) : _world(world) {}

    // Gives an object its id on the first call and the same one afterwards, so both passes can
    // call it. The prefixes share one counter: an object with two registered components besides
    // its transform, followed by another object, gives o1, c2, c3 and o4.
    const std::string& Assign(const Object& object, char prefix) {
        auto [it, added] = _ids.emplace(&object, "");
        if (added) it->second = prefix + std::to_string(++_next);
        return it->second;
    }

    // Ids of the document come first, so a template original that is itself being written is
    // referred to inside it. A template path is found only for the original's top-level object,
    // not for its children or copies.
    std::optional<Json> Name(const Object& target) override {
        if (auto it = _ids.find(&target); it != _ids.end()) return Json{{"ref", it->second}};
        if (auto* asset = dynamic_cast<const Asset*>(&target); asset && !asset->Path().empty()) {
            return Json{{"asset", asset->Path()}};
        }
        if (auto* object = dynamic_cast<const GameObject*>(&target)) {
            std::string path = _world.System<TemplateStore>().PathOf(*object);
            if (!path.empty()) return Json{{"template", path}};
        }
        Log::Warning("Writing a scene: a reference to '{}' leaves it and is written as null",
                     target.Name());
        return std::nullopt;
    }

private:
    World& _world;
    std::unordered_map<const Object*, std::string> _ids;
    int _next = 0;
};

// Compares the described type with the component's runtime type, so a class that is not registered
// itself and reports another type fails the test.
bool Registered(const Component& component) {
    return component.GetType().CppType() == std::type_index(typeid(component));
}

// Depth first, with a parent before its children; this order is also the order in the document.
void Collect(GameObject& object, std::vector<GameObject*>& ordered) {
    ordered.push_back(&object);
    for (Transform* child : object.transform().Children()) Collect(child->gameObject(), ordered);
}

}  // namespace

Json WriteObjects(World& world, const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> ordered;
    for (GameObject* root : roots) Collect(*root, ordered);
    IdNames names(world);
    // Ids first, so references to later objects resolve.
    for (GameObject* object : ordered) {
        names.Assign(*object, 'o');
        for (const auto& component : object->Components()) {
            if (component.get() != &object->transform() && Registered(*component)) {
                names.Assign(*component, 'c');
            }
        }
    }
    Json objects = Json::array();
    for (GameObject* object : ordered) {
        Json entry;
        entry["id"] = names.Assign(*object, 'o');
        entry["name"] = object->Name();
        // Tag, layer and active state are left out when they are untagged, 0 and true.
        if (object->Tag() != kUntagged) entry["tag"] = object->Tag();
        if (object->Layer() != 0) entry["layer"] = object->Layer();
        if (!object->ActiveSelf()) entry["active"] = false;
        if (Transform* parent = object->transform().Parent()) {
            entry["parent"] = names.Assign(parent->gameObject(), 'o');
        }
        const Transform& t = object->transform();
        entry["position"] = WriteJsonValue(Value(t.LocalPosition()), ValueTypeOf<Vec3>(), nullptr);
        entry["rotation"] = WriteJsonValue(Value(t.LocalRotation()), ValueTypeOf<Quat>(), nullptr);
        entry["scale"] = WriteJsonValue(Value(t.LocalScale()), ValueTypeOf<Vec3>(), nullptr);
        Json components = Json::array();
        for (const auto& component : object->Components()) {
            // The transform is already written as position, rotation and scale.
            if (component.get() == &object->transform()) continue;
            if (!Registered(*component)) {
                Log::Warning("Writing a scene: '{}' holds a component of an unregistered type",
                             object->Name());
                continue;
            }
            Json item;
            item["type"] = component->GetType().Name();
            item["id"] = names.Assign(*component, 'c');
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour && !behaviour->Enabled()) {
                item["enabled"] = false;
            }
            Json fields = WriteJsonFields(component->GetType(), OwnerAddress(*component), &names);
            // Fields sit beside type, id and enabled in one JSON object, so their keys must differ
            // from those.
            for (auto& [key, value] : fields.items()) item[key] = value;
            components.push_back(std::move(item));
        }
        entry["components"] = std::move(components);
        objects.push_back(std::move(entry));
    }
    return Json{{"objects", std::move(objects)}};
}

Json WriteScene(World& world, int sceneId) {
    Json document = WriteObjects(world, world.RootObjects(sceneId));
    // An id the world has no scene for leaves the name out.
    if (const SceneInfo* scene = world.Scene(sceneId)) document["name"] = scene->name;
    return document;
}

}  // namespace engine
