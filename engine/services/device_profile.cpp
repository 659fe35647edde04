/*
 * Turns a named JSON file under devices/ into a DeviceProfile, or into one error text.
 * LoadDeviceProfile finds and parses the file, then ReadDeviceProfile fills the fields and gathers
 * the problems in a list; a single entry there rejects the whole profile. The enum names defined
 * here are also the spellings the platform field accepts.
 */
#include "engine/services/device_profile.h"

#include <fmt/format.h>

#include "engine/services/json_fields.h"

namespace engine {

// ReadDeviceProfile compares file text with these names exactly, so changing one changes which
// profiles load: "iOS" is accepted, "ios" is not.
std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IOS:
            return "iOS";
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Windows:
            return "Windows";
        case RuntimePlatform::MacOS:
            return "macOS";
    }
    return "?";
}

std::string_view ShadowQualityName(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Disable:
            return "Disable";
        case ShadowQuality::HardOnly:
            return "HardOnly";
        case ShadowQuality::All:
            return "All";
    }
    return "?";
}

}  // namespace engine

namespace engine::services {

// Works on the caller's profile in place and reports through `errors` without throwing for an
// unknown platform. On errors the profile may be partly filled, so the caller must check the list
// before using it.
void ReadDeviceProfile(const Json& json, std::string_view origin, DeviceProfile& profile,
                       std::vector<std::string>& errors) {
    JsonFields fields(json, std::string(origin), errors);
    // Starts from the profile's present platform, so text left untouched by the read matches that
    // same platform in the loop below.
    std::string platform(RuntimePlatformName(profile.platform));
    fields.Text("platform", platform);
    bool known = false;
    for (RuntimePlatform candidate :
         {RuntimePlatform::Android, RuntimePlatform::IOS, RuntimePlatform::Linux,
          RuntimePlatform::Windows, RuntimePlatform::MacOS}) {
        if (platform == RuntimePlatformName(candidate)) {
            profile.platform = candidate;
            known = true;
        }
    }
    // The profile keeps its earlier platform in this case; only the error entry tells that the
    // name was not understood.
    if (!known) fields.Error("platform", fmt::format("names no platform: \"{}\"", platform));
    fields.Bool("editor", profile.editor);
    fields.Int("screenWidth", profile.screenWidth);
    fields.Int("screenHeight", profile.screenHeight);
    fields.Number("dpi", profile.dpi);
    fields.Int("graphicsMemoryMB", profile.graphicsMemoryMB);
    fields.Int("systemMemoryMB", profile.systemMemoryMB);
    fields.Int("shaderLevel", profile.shaderLevel);
    fields.Bool("supportsComputeShaders", profile.supportsComputeShaders);
    fields.Int("processorCount", profile.processorCount);
    fields.Text("deviceModel", profile.deviceModel);
    fields.Text("operatingSystem", profile.operatingSystem);
    fields.Int("qualityLevel", profile.qualityLevel);
    fields.Finish();
}

// `error` is written only on failure, so callers should judge by the returned optional and not by
// the text.
std::optional<DeviceProfile> LoadDeviceProfile(std::string_view name, std::string& error) {
    const std::string path = fmt::format("devices/{}.json", name);
    // An empty name is refused before the file check, as it would otherwise ask for
    // "devices/.json".
    if (name.empty() || !Content::Exists(path)) {
        error = fmt::format("no device profile '{}' ({} under {})", name, path,
                            Content::Root().string());
        return std::nullopt;
    }
    const std::optional<std::string> text = Content::ReadText(path);
    Json json;
    // The parser reports bad syntax by throwing; here that becomes an error text with the path in
    // front, so callers handle it like a profile that does not exist.
    try {
        json = Json::parse(text.value_or(""));
    } catch (const Json::parse_error& parseError) {
        error = fmt::format("{}: malformed JSON: {}", path, parseError.what());
        return std::nullopt;
    }
    DeviceProfile profile;
    std::vector<std::string> errors;
    ReadDeviceProfile(json, path, profile, errors);
    // All collected problems are joined into one text, so a file with two wrong fields shows both
    // at once, and the half-read profile is dropped.
    if (!errors.empty()) {
        error = fmt::format("{}", fmt::join(errors, "; "));
        return std::nullopt;
    }
    return profile;
}

}  // namespace engine::services
