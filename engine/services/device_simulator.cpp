/*
 * Stands in for the game's device: readings come from the settings the game made or, where it made
 * none, from the profile in `_config`. Each setter writes its call to the shared log first and
 * only then checks and stores the value. Size and quality level sit in optionals that hide the
 * profile once set, so a later profile change no longer shows in them.
 */
#include "engine/services/device_simulator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine::services {
namespace {

// Warns only when the value had to change: a quality level of 9 is logged and becomes 5, while 5
// passes silently.
int Clamped(std::string_view setting, int value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        Log::Warning("Device: {} {} is outside {} to {}; using {}", setting, value, low, high,
                     clamped);
    }
    return clamped;
}

}  // namespace

std::optional<std::string> DeviceConfig::SelectProfile(std::string_view name) {
    std::string error;
    std::optional<DeviceProfile> loaded = LoadDeviceProfile(name, error);
    if (!loaded) return error;
    // Replaces the profile only, so a resolution or quality level the game has already set still
    // wins over the new one.
    profile = *loaded;
    return std::nullopt;
}

int DeviceSimulator::ScreenWidth() const {
    return _resolution ? _resolution->first : _config.profile.screenWidth;
}

int DeviceSimulator::ScreenHeight() const {
    return _resolution ? _resolution->second : _config.profile.screenHeight;
}

void DeviceSimulator::SetResolution(int width, int height, bool fullScreen) {
    _log.Record(kService, "SetResolution", {width, height, fullScreen});
    // The refused call is already in the log. Both the earlier size and the full-screen flag stay
    // as they were.
    if (width <= 0 || height <= 0) {
        Log::Warning("Device: resolution {}x{} refused", width, height);
        return;
    }
    _resolution = {width, height};
    _fullScreen = fullScreen;
}

void DeviceSimulator::SetTargetFrameRate(int framesPerSecond) {
    _log.Record(kService, "SetTargetFrameRate", {framesPerSecond});
    _targetFrameRate = framesPerSecond;
}

void DeviceSimulator::SetVSyncCount(int count) {
    _log.Record(kService, "SetVSyncCount", {count});
    _vSyncCount = Clamped("vertical sync count", count, 0, kMaxVSyncCount);
}

int DeviceSimulator::QualityLevel() const {
    // The profile's level is clamped here without a warning, since this runs on every read.
    return _qualityLevel ? *_qualityLevel
                         : std::clamp(_config.profile.qualityLevel, 0, kQualityLevelCount - 1);
}

void DeviceSimulator::SetQualityLevel(int level) {
    _log.Record(kService, "SetQualityLevel", {level});
    _qualityLevel = Clamped("quality level", level, 0, kQualityLevelCount - 1);
}

void DeviceSimulator::SetShadows(ShadowQuality quality) {
    _log.Record(kService, "SetShadows", {ShadowQualityName(quality)});
    _shadows = quality;
}

void DeviceSimulator::SetTextureMipmapLimit(int limit) {
    _log.Record(kService, "SetTextureMipmapLimit", {limit});
    _textureMipmapLimit = Clamped("texture mipmap limit", limit, 0, kMaxTextureMipmapLimit);
}

void DeviceSimulator::StaticBatch(const GameObject& root) {
    _log.Record(kService, "StaticBatch", {root.Name()});
    // Keeps the name, not the object, so the list outlives the root; a root batched twice is
    // listed twice.
    _staticBatchRoots.push_back(root.Name());
}

}  // namespace engine::services
