/*
 * Turns root-relative paths into files, text and JSON, with one process-wide root behind all
 * calls. ReadJson goes through ReadText, and ReadText through Resolve; the step that fails logs
 * the problem and the callers above it just pass nullopt on. ScopedContentRoot swaps the shared
 * root and puts the old one back on destruction.
 */
#include "engine/content/content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace engine {
namespace {

// The environment is read once, on the first call; later changes to it have no effect, and only
// SetRoot replaces the path after that.
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = [] {
        if (const char* fromEnvironment = std::getenv("CORVALE_CONTENT")) {
            return std::filesystem::path(fromEnvironment);
        }
#ifdef CORVALE_SOURCE_DIR
        return std::filesystem::path(CORVALE_SOURCE_DIR) / "content";
#else
        return std::filesystem::path("content");
#endif
    }();
    return root;
}

}  // namespace

const std::filesystem::path& Content::Root() { return RootSlot(); }

void Content::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::optional<std::filesystem::path> Content::Resolve(std::string_view relative) {
    std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute()) {
        Log::Error("Content path '{}' must be relative to the content folder", relative);
        return std::nullopt;
    }
    // The check is per path component, so "a..b" is accepted, while "a/../b" is refused even
    // though it would stay inside the root.
    for (const auto& part : path) {
        if (part == "..") {
            Log::Error("Content path '{}' leaves the content folder", relative);
            return std::nullopt;
        }
    }
    return Root() / path;
}

bool Content::Exists(std::string_view relative) {
    std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    // The error_code overload makes a file system failure answer false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(Root() / path, error);
}

std::optional<std::string> Content::ReadText(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        Log::Error("{}: file not found", relative);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<Json> Content::ReadJson(std::string_view relative) {
    auto text = ReadText(relative);
    if (!text) return std::nullopt;
    return ParseJson(*text, relative);
}

std::optional<Json> Content::ParseJson(std::string_view text, std::string_view origin) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        Log::Error("{}: malformed JSON: {}", origin, error.what());
        return std::nullopt;
    }
}

// The old root is copied before SetRoot overwrites it. Nested scopes must end in reverse order to
// restore the right one.
ScopedContentRoot::ScopedContentRoot(std::filesystem::path root) : _previous(Content::Root()) {
    Content::SetRoot(std::move(root));
}

ScopedContentRoot::~ScopedContentRoot() { Content::SetRoot(_previous); }

}  // namespace engine
