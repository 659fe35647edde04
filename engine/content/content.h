#pragma once
// Content: the folder of authored data (scenes, templates, assets, graphs,
// string tables) and reading files from it. Paths are relative to the content
// root and use '/'. Reading never throws: a missing file or malformed JSON
// gives one error line naming the file and the problem, and no value.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class Content {
public:
    // The content root: set explicitly, else $CORVALE_CONTENT, else the
    // source tree's content/ folder the program was built from.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // `relative` joined to the root; nullopt (and an error line) for a path
    // that is absolute or climbs out of the root with "..".
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static bool Exists(std::string_view relative);

    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<Json> ReadJson(std::string_view relative);
    // Parses `text`; `origin` names it in the error line.
    static std::optional<Json> ParseJson(std::string_view text, std::string_view origin);
};

// Replaces the content root for a scope (tests with their own fixture folder).
class ScopedContentRoot {
public:
    explicit ScopedContentRoot(std::filesystem::path root);
    ~ScopedContentRoot();
    ScopedContentRoot(const ScopedContentRoot&) = delete;
    ScopedContentRoot& operator=(const ScopedContentRoot&) = delete;

private:
    std::filesystem::path _previous;
};

}  // namespace engine
