#pragma once
// JsonFields: reads the named fields of one JSON object into typed slots for
// the services' configuration files. A field of the wrong kind leaves its slot
// as it was and adds an error text naming the origin and the field; Finish()
// adds one for every field no read asked for (a misspelt name). Absent fields
// leave their slots alone.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"

namespace engine::services {

class JsonFields {
public:
    // `origin` names the object in error texts ("file.json: device").
    JsonFields(const Json& object, std::string origin, std::vector<std::string>& errors);

    void Int(std::string_view name, int& out);
    void Number(std::string_view name, double& out);
    void Number(std::string_view name, float& out);
    void Bool(std::string_view name, bool& out);
    void Text(std::string_view name, std::string& out);
    // The field's object, or nullptr when absent or not an object (an error).
    const Json* Object(std::string_view name);
    const std::string& Origin() const { return _origin; }
    void Error(std::string_view name, std::string_view problem);
    void Finish();

private:
    const Json* Find(std::string_view name);

    const Json* _object;
    std::string _origin;
    std::vector<std::string>& _errors;
    std::set<std::string, std::less<>> _read;
};

}  // namespace engine::services
