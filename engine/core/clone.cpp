/*
 * Copies a hierarchy in two passes inside a creation batch. Copier first builds the new objects
 * and components, noting for each original its copy in a shared map. CopyFields then writes the
 * stored fields, sending each value through RemapReferences. The fields wait for the second pass
 * because a reference may point at something that is copied later in the walk. Placement is
 * settled last, before the batch ends.
 */
#include "engine/core/clone.h"

#include <typeindex>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Value RemapReferences(const Value& value, const CloneMap& map) {
    switch (value.Kind()) {
        case ValueKind::Ref: {
            auto it = map.find(value.AsRef().Raw());
            return it == map.end() ? value : Value(Ref<Object>(it->second));
        }
        case ValueKind::List: {
            std::vector<Value> items;
            items.reserve(value.AsList().size());
            for (const Value& item : value.AsList()) items.push_back(RemapReferences(item, map));
            return Value(std::move(items));
        }
        case ValueKind::Record: {
            // Works on a copy of the record, so its type is kept and the caller's value stays as
            // it was.
            RecordValue record = value.AsRecord();
            for (Value& field : record.fields) field = RemapReferences(field, map);
            return Value(std::move(record));
        }
        default:
            return value;
    }
}

void CopyFields(const Object& from, Object& to, const CloneMap& map) {
    const TypeInfo& type = from.GetType();
    for (const FieldDescriptor& field : type.Fields()) {
        if (field.IsProperty()) continue;
        std::string error;
        Value value = RemapReferences(field.Get(OwnerAddress(from)), map);
        // A field that fails is logged and the remaining fields are still copied.
        if (!field.Set(OwnerAddress(to), value, &error)) {
            Log::Error("Copying {}.{} of '{}' failed: {}", type.Name(), field.Name(), from.Name(),
                       error);
        }
    }
}

namespace {

struct Copier {
    World& world;
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> components;

    GameObject& CopyObject(const GameObject& original, Transform* parent) {
        GameObject& copy = world.CreateGameObject(original.Name(), parent);
        map[&original] = &copy;
        // The transform needs its own entry, since references can point at it as well as at the
        // object.
        map[&original.transform()] = &copy.transform();
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        const Transform& from = original.transform();
        copy.transform().SetLocalPosition(from.LocalPosition());
        copy.transform().SetLocalRotation(from.LocalRotation());
        copy.transform().SetLocalScale(from.LocalScale());
        for (const auto& component : original.Components()) {
            // The new object already has its transform, mapped and placed above.
            if (component.get() == &original.transform()) continue;
            const TypeInfo& type = component->GetType();
            // If the reported type is not the runtime class, adding `type` would create a
            // different class, so the component is skipped.
            if (type.CppType() != std::type_index(typeid(*component))) {
                Log::Error("'{}' holds a component of an unregistered type; the copy lacks it",
                           original.Name());
                continue;
            }
            std::string error;
            Component* added = copy.AddComponent(type, &error);
            if (!added) {
                Log::Error("Copying a {} of '{}' failed: {}", type.Name(), original.Name(), error);
                continue;
            }
            if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
                // The cast holds because the check above proved `type` to be the component's exact
                // class.
                static_cast<Behaviour*>(added)->SetEnabled(behaviour->Enabled());
            }
            map[component.get()] = added;
            components.emplace_back(component.get(), added);
        }
        for (Transform* child : from.Children()) CopyObject(child->gameObject(), &copy.transform());
        return copy;
    }
};

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool keepWorldPlacement) {
    World& world = original.world();
    world.BeginCreationBatch();
    Copier copier{world, {}, {}};
    // Built without a parent, so cloning under the original itself does not grow the child lists
    // being walked.
    GameObject& copy = copier.CopyObject(original, nullptr);
    for (const auto& [from, to] : copier.components) CopyFields(*from, *to, copier.map);
    // The copy starts where the original stands in the world.
    const Transform& source = original.transform();
    copy.transform().SetPositionAndRotation(source.Position(), source.Rotation());
    copy.transform().SetLocalScale(source.LossyScale());
    if (parent) {
        copy.transform().SetParent(parent, keepWorldPlacement);
        if (!keepWorldPlacement) {
            // Local values are relative to the parent, so they go in after SetParent. Without
            // rotation or scaling, an original at local (1,0,0) under (10,0,0) is first copied to
            // (11,0,0), then lands at (1,5,0) under a parent at (0,5,0).
            copy.transform().SetLocalPosition(source.LocalPosition());
            copy.transform().SetLocalRotation(source.LocalRotation());
            copy.transform().SetLocalScale(source.LocalScale());
        }
    }
    world.EndCreationBatch();
    return copy;
}

GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent) {
    World& world = original.world();
    world.BeginCreationBatch();
    GameObject& copy = Instantiate(original, parent, false);
    // Position and rotation are world values here and replace those set by the inner call; the
    // scale it chose stays.
    copy.transform().SetPositionAndRotation(position, rotation);
    world.EndCreationBatch();
    return copy;
}

}  // namespace engine
