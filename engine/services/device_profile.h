#pragma once
// DeviceProfile: what a simulated device reports. Named profiles live in
// content/devices/<name>.json, one JSON object whose fields are the members
// below by the same names ("platform" one of "Android", "iOS", "Linux",
// "Windows", "macOS"). A field a profile leaves out keeps the built-in value,
// which is the default phone (content/devices/default.json describes the same
// phone). A dpi of 0 or below (devices that report none) reads kDefaultDpi.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/services/device.h"

namespace engine::services {

struct DeviceProfile {
    static constexpr float kDefaultDpi = 160;

    RuntimePlatform platform = RuntimePlatform::Android;
    bool editor = false;
    int screenWidth = 1080;
    int screenHeight = 2340;
    float dpi = 420;
    int graphicsMemoryMB = 2048;
    int systemMemoryMB = 3072;
    int shaderLevel = 45;
    bool supportsComputeShaders = true;
    int processorCount = 8;
    std::string deviceModel = "Simulated Phone";
    std::string operatingSystem = "Android OS 11 / API-30";
    int qualityLevel = 2;

    // The dpi as the device reports it: never 0 or below.
    float ReportedDpi() const { return dpi > 0 ? dpi : kDefaultDpi; }
    bool operator==(const DeviceProfile&) const = default;
};

// Applies the fields of `json` onto `profile`. Each field that cannot be read
// (wrong kind, unknown name, unknown platform) is skipped and adds an error
// text naming `origin` and the field.
void ReadDeviceProfile(const Json& json, std::string_view origin, DeviceProfile& profile,
                       std::vector<std::string>& errors);
// content/devices/<name>.json; nullopt with `error` set when it cannot be read
// as a profile (a field that cannot be read is an error here too).
std::optional<DeviceProfile> LoadDeviceProfile(std::string_view name, std::string& error);

}  // namespace engine::services
