#pragma once
// The build list (content/build_list.json) gives scenes their build index:
//     { "scenes": ["scenes/Loading.json", "scenes/Level_01.json"] }
// A scene's name is its file name without the extension.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildEntry {
    int index = -1;
    std::string name;
    std::string path;
};

class BuildList {
public:
    static constexpr const char* kPath = "build_list.json";

    // Reads the list; an unusable file gives an error line and an empty list.
    static BuildList Load(std::string_view path = kPath);

    const std::vector<BuildEntry>& Entries() const { return _entries; }
    int Count() const { return static_cast<int>(_entries.size()); }
    const BuildEntry* Find(int index) const;
    const BuildEntry* Find(std::string_view name) const;

private:
    std::vector<BuildEntry> _entries;
};

}  // namespace engine
