/*
 * Builds game objects from a JSON document in three passes within one creation batch. The first
 * creates the objects and components and registers their ids, the second links parents, and the
 * third reads component fields and template overrides. Parents and references can therefore name
 * ids that come later in the document. The passes share a list of entries and one ContentRefs.
 * Most problems are logged with their JSON path and cost only the part they concern.
 */
#include "engine/scene/scene_builder.h"

#include <string>

#include "engine/core/clone.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/json_value.h"
#include "engine/scene/template_store.h"

namespace engine {
namespace {

const ValueType& Vec3Type() {
    return ValueTypeOf<Vec3>();
}
const ValueType& QuatType() {
    return ValueTypeOf<Quat>();
}

Component* FindComponent(GameObject& object, const TypeInfo& type) {
    // The first component that is of the type or derives from it is taken, so the name of a base
    // type finds a derived component, and order decides between several.
    for (const auto& component : object.Components()) {
        if (component->GetType().IsA(type)) return component.get();
    }
    return nullptr;
}

// One document being built.
class Builder {
public:
    Builder(World& world, std::string_view file) : _world(world), _file(file), _refs(world) {}

    // Returns false only when the document has no "objects" array. Problems inside single objects
    // are logged and still give true, so true does not mean that everything was built.
    bool Build(const Json& document, Transform* parent, std::vector<GameObject*>* roots) {
        if (!document.is_object() || !document.contains("objects") ||
            !document["objects"].is_array()) {
            Problem("", "expected an object with an \"objects\" array");
            return false;
        }
        const Json& objects = document["objects"];
        // Opened after the shape check, so the early return above leaves no batch open. New
        // returns between here and EndCreationBatch would.
        _world.BeginCreationBatch();
        std::vector<Entry> entries;
        for (size_t i = 0; i < objects.size(); ++i) {
            // Entries point into the document instead of copying it, so the document has to stay
            // unchanged until the last pass is done. The path keeps the JSON index even when
            // earlier objects were dropped.
            Entry entry{"/objects/" + std::to_string(i), &objects[i], nullptr, {}};
            if (Create(entry)) entries.push_back(std::move(entry));
        }
        // Each pass covers all entries before the next begins: object 0 may name object 5 as its
        // parent, and its fields may refer to a component of object 5.
        for (Entry& entry : entries) Parent(entry, parent, roots);
        for (Entry& entry : entries) Fill(entry);
        _world.EndCreationBatch();
        return true;
    }

private:
    struct Entry {
        std::string path;
        const Json* json;
        GameObject* object;
        struct Part {
            const Json* json;
            Component* component;
            std::string path;
        };
        std::vector<Part> components;
    };

    void Problem(const std::string& path, const std::string& message) {
        Log::Error("{}: {}: {}", _file, path.empty() ? "/" : path, message);
    }

    // Returns true only when the key exists and has the type of T. Otherwise `out` keeps its
    // value, and only a wrong type is logged, so callers can use the result to decide whether to
    // apply a setting.
    template <typename T>
    bool Optional(const Json& json, const char* key, const std::string& path, T& out) {
        if (!json.contains(key)) return false;
        const Json& item = json[key];
        bool ok = false;
        if constexpr (std::is_same_v<T, std::string>) {
            ok = item.is_string();
        } else if constexpr (std::is_same_v<T, bool>) {
            ok = item.is_boolean();
        } else {
            ok = item.is_number_integer();
        }
        if (!ok) {
            Problem(path + "/" + key, std::string("has the wrong type"));
            return false;
        }
        out = item.get<T>();
        return true;
    }

    void Place(GameObject& object, const Json& json, const std::string& path) {
        Transform& transform = object.transform();
        // A key that is absent or cannot be read leaves the transform alone, so an instance keeps
        // the position or scale of its template.
        const std::pair<const char*, bool> keys[] = {{"position", false}, {"scale", false}};
        for (const auto& [key, unused] : keys) {
            if (!json.contains(key)) continue;
            JsonProblem problem;
            auto value = ReadJsonValue(Vec3Type(), json[key], nullptr, problem);
            if (!value) {
                Problem(path + "/" + key, problem.message);
            } else if (std::string_view(key) == "position") {
                transform.SetLocalPosition(value->AsVec3());
            } else {
                transform.SetLocalScale(value->AsVec3());
            }
        }
        if (json.contains("rotation")) {
            JsonProblem problem;
            // No resolver is passed, as a rotation holds no references. Both forms work here: four
            // numbers, or three Euler angles.
            auto value = ReadJsonValue(QuatType(), json["rotation"], nullptr, problem);
            if (value) {
                transform.SetLocalRotation(value->AsQuat());
            } else {
                Problem(path + "/rotation", problem.message);
            }
        }
    }

    void Describe(GameObject& object, const Json& json, const std::string& path) {
        std::string text;
        // Setters run only for keys that are present. Calling them with the local defaults would
        // overwrite what a template instance brought along.
        if (Optional(json, "name", path, text)) object.SetName(text);
        if (Optional(json, "tag", path, text)) object.SetTag(text);
        int layer = 0;
        if (Optional(json, "layer", path, layer)) object.SetLayer(layer);
        bool active = true;
        if (Optional(json, "active", path, active)) object.SetActive(active);
        Place(object, json, path);
    }

    void Register(const Json& json, const std::string& path, Object& object) {
        std::string id;
        // An id that is already taken stays with its first owner; the later object is kept but
        // cannot be reached by that id. Objects and components share one set of ids.
        if (Optional(json, "id", path, id) && !_refs.Add(id, object)) {
            Problem(path + "/id", "the id '" + id + "' is used twice");
        }
    }

    bool Create(Entry& entry) {
        const Json& json = *entry.json;
        if (!json.is_object()) {
            Problem(entry.path, "expected an object");
            return false;
        }
        std::string templatePath;
        if (Optional(json, "template", entry.path, templatePath)) {
            entry.object = _world.System<TemplateStore>().Instantiate(templatePath);
            // Without an instance there is nothing to describe, so the entry is dropped: its id is
            // not registered, and objects that name it as parent get a dangling reference.
            if (!entry.object) {
                Problem(entry.path + "/template", "cannot load template '" + templatePath + "'");
                return false;
            }
        } else {
            entry.object = &_world.CreateGameObject("GameObject");
        }
        Describe(*entry.object, json, entry.path);
        Register(json, entry.path, *entry.object);
        if (json.contains("components")) CreateComponents(entry);
        return true;
    }

    void CreateComponents(Entry& entry) {
        const Json& list = (*entry.json)["components"];
        if (!list.is_array()) {
            Problem(entry.path + "/components", "expected an array");
            return;
        }
        // A bad component is skipped and the others are still added, with j keeping the paths in
        // step with the JSON.
        for (size_t j = 0; j < list.size(); ++j) {
            const std::string path = entry.path + "/components/" + std::to_string(j);
            const Json& item = list[j];
            std::string typeName;
            if (!item.is_object() || !Optional(item, "type", path, typeName)) {
                Problem(path, "a component needs a \"type\"");
                continue;
            }
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (!type) {
                Problem(path + "/type", "unknown component type '" + typeName + "'");
                continue;
            }
            std::string error;
            Component* component = entry.object->AddComponent(*type, &error);
            if (!component) {
                Problem(path + "/type", error);
                continue;
            }
            bool enabled = true;
            if (Optional(item, "enabled", path, enabled)) {
                // Only a Behaviour can be switched on or off; for other components the key has no
                // effect.
                if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                    behaviour->SetEnabled(enabled);
                }
            }
            Register(item, path, *component);
            // The fields wait for Fill, because a reference in them may use an id that is
            // registered later in this pass.
            entry.components.push_back({&item, component, path});
        }
    }

    void Parent(Entry& entry, Transform* parent, std::vector<GameObject*>* roots) {
        std::string parentId;
        if (Optional(*entry.json, "parent", entry.path, parentId)) {
            // Ids can also belong to components. The cast gives null for those, as it does for an
            // unknown id, and both are reported as dangling.
            auto* target = dynamic_cast<GameObject*>(_refs.Find(parentId));
            if (!target) {
                Problem(entry.path + "/parent", "dangling reference '" + parentId + "'");
            } else if (entry.object->transform().SetParent(&target->transform(), false)) {
                // An object linked to a parent from the document is not a root, so it skips the
                // caller's parent and the roots list.
                return;
            }
        }
        // Reached without a "parent" key, and also when the named parent was not found or
        // SetParent refused it. The object then counts as a root, so the caller still learns about
        // it.
        if (parent) entry.object->transform().SetParent(parent, false);
        if (roots) roots->push_back(entry.object);
    }

    void Fill(Entry& entry) {
        // Overrides come after the listed components, so when both set the same field of a
        // component, the override stays.
        for (const auto& part : entry.components) {
            // CreateComponents has already handled these three keys; without the list they would
            // be reported as unknown fields.
            ReadFields(*part.component, *part.json, part.path, {"type", "id", "enabled"});
        }
        if (entry.json->contains("overrides")) Override(entry);
    }

    void ReadFields(Component& component, const Json& json, const std::string& path,
                    std::initializer_list<std::string_view> reserved) {
        ReadJsonFields(
            component.GetType(), OwnerAddress(component), json, &_refs,
            [&](const JsonProblem& problem) { Problem(path + problem.path, problem.message); },
            reserved);
    }

    // "Type" names a component of the instance's top object, "Child/Path:Type"
    // one of a descendant.
    void Override(Entry& entry) {
        const Json& overrides = (*entry.json)["overrides"];
        const std::string base = entry.path + "/overrides";
        if (!overrides.is_object()) {
            Problem(base, "expected an object");
            return;
        }
        for (const auto& [key, fields] : overrides.items()) {
            const std::string path = base + "/" + key;
            // The last colon separates path and type, so names in the path may contain colons.
            // "Body/Hand:Light" looks for the child "Body/Hand" and the type "Light"; plain
            // "Light" stays on the top object.
            const size_t colon = key.rfind(':');
            GameObject* target = entry.object;
            if (colon != std::string::npos) {
                Transform* child = entry.object->transform().Find(key.substr(0, colon));
                target = child ? &child->gameObject() : nullptr;
            }
            const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            // A missing child, an unknown type and a component that is not there all end up as
            // null and share one message.
            Component* component = target && type ? FindComponent(*target, *type) : nullptr;
            if (!component) {
                Problem(path, "the instance has no such component");
                continue;
            }
            // No key is reserved here: "enabled" or "id" is looked up as a field like the others.
            ReadFields(*component, fields, path, {});
        }
    }

    World& _world;
    std::string _file;
    ContentRefs _refs;
};

}  // namespace

bool BuildObjects(World& world, const Json& document, std::string_view file, Transform* parent,
                  std::vector<GameObject*>* roots) {
    // A new Builder for each call keeps ids local to it, so two documents may use the same id.
    // Parent and roots may both be null, and roots is appended to, not cleared.
    Builder builder(world, file);
    return builder.Build(document, parent, roots);
}

}  // namespace engine
