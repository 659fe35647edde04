#pragma once
// The reference resolver used while reading content: ids of the document being
// built, data assets and templates of the world.
#include <string>
#include <unordered_map>

#include "engine/scene/json_value.h"

namespace engine {

class World;

class ContentRefs final : public JsonRefReader {
public:
    explicit ContentRefs(World& world) : _world(world) {}

    // Registers an id of the document; false when it is taken.
    bool Add(const std::string& id, Object& object) { return _ids.emplace(id, &object).second; }
    Object* Find(const std::string& id) const;

    Object* ResolveId(std::string_view id, std::string& error) override;
    Object* ResolveAsset(std::string_view path, std::string& error) override;
    Object* ResolveTemplate(std::string_view path, std::string& error) override;

private:
    World& _world;
    std::unordered_map<std::string, Object*> _ids;
};

}  // namespace engine
