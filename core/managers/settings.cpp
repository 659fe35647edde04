/*
 * Chooses a graphics profile from the device's measurements and applies it through the individual
 * setters. Init has to come first, because it records the screen size that SetResoulution scales.
 * The setters for graphics choices keep them in shared static fields and hand them to the device
 * service or the main camera. Logging, the empowered flag and the level collection go through the
 * preferences instead, with logging also mirrored in a field.
 */
#include "core/managers/settings.h"

#include <exception>

#include "characters/data/view_cone_quality.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/outline/outline_camera.h"
#include "engine/render/camera.h"
#include "engine/render/camera_depth_texture.h"
#include "engine/services/device.h"
#include "engine/services/prefs.h"
#include "foundation/utilities/helper.h"

namespace Corvale::Managers {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Folds "no camera" and "no outline component" into one null result, so callers need a single
// test.
engine::OutlineCamera* OutlineOf(engine::Camera* camera) {
    return camera ? camera->GetComponent<engine::OutlineCamera>() : nullptr;
}

}  // namespace

void Settings::SetMainCameraSource(std::function<engine::Camera*()> source) {
    _mainCamera = std::move(source);
}

engine::Camera* Settings::MainCamera() {
    // Calling an empty std::function throws, hence the test before the source is used.
    return _mainCamera ? _mainCamera() : nullptr;
}

void Settings::Init() {
    const engine::DeviceService& device = engine::Device();
    // Read before the analysis, which may call SetResoulution; with the size still unset, that
    // would request a 0 by 0 screen.
    _resolution = {static_cast<float>(device.ScreenWidth()),
                   static_cast<float>(device.ScreenHeight())};
    AnalyzeAndSetDeviceQuality();
}

void Settings::AnalyzeAndSetDeviceQuality() {
    using Pellbrook::Utilities::Helper;
    // An exception from a device query ends the selection but not the boot: it is logged, and the
    // choices made up to then stay in force.
    try {
        const engine::DeviceService& device = engine::Device();
        SetTargetFPS(60);
        engine::Log::Info("Shader Model: {}", device.ShaderLevel());
        engine::Log::Info("Memory Size: {}", device.SystemMemoryMB());
        const int graphicsMemory = device.GraphicsMemoryMB();
        engine::Log::Info("Graphics Memory Size: {}", graphicsMemory);
        engine::Log::Info("Support Compute Shader: {}", TrueFalse(device.SupportsComputeShaders()));
        engine::Log::Info("Processor Count: {}", device.ProcessorCount());
        const float dpi = device.Dpi();
        if (Helper::IsAndroid()) {
            if (device.IsEditor()) {
                SetBetterOutline(true);
            } else if (graphicsMemory < 1400) {
                engine::Log::Info("Bad Quality Phone");
                engine::Log::Info("Setting Quality to Low");
                SetQualitySettings(1);
                SetDepthBufferEnabled(false);
                if (graphicsMemory < 900) SetShadows(false);
                Character::Abilities::ViewConeQuality::MeshResolutionMultiplier = 0.5f;
                if (dpi >= 400) SetResoulution(1);
            } else if (dpi > 305 && device.ScreenWidth() >= 1080 && graphicsMemory > 2000) {
                engine::Log::Info("Really Good Quality Phone");
                SetBetterOutline(true);
            } else {
                engine::Log::Info("Good Quality Phone");
                SetDepthBufferEnabled(false);
            }
        }
        if (Helper::IsIOS()) {
            // One condition is enough here: 600 MB with four processors still gets the better
            // outline. The reduced branch needs at most 800 MB and at most two processors, outside
            // the editor.
            if (graphicsMemory > 800 || device.ProcessorCount() > 2 || device.IsEditor()) {
                SetBetterOutline(true);
            } else {
                SetDepthBufferEnabled(false);
                // The two reduced cases save in different places: a big tablet lowers its
                // resolution and leaves shadows alone, other devices drop shadows and keep their
                // full resolution.
                if (Helper::IsBigTablet()) {
                    SetBetterOutline(true);
                    SetResoulution(1);
                } else {
                    SetShadows(false);
                }
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Error: {}", error.what());
    }
}

void Settings::SetResoulution(int step) {
    _resolutionValue = step;
    // Any step other than 0 or 1 means half size. The scale applies to the size recorded by Init,
    // not to the current one, so repeated calls do not shrink the screen further: 1080 by 2400 at
    // step 1 gives 723 by 1608 each time, fractions cut off.
    const float scale = step == 0 ? 1.0f : step == 1 ? 0.67f : 0.5f;
    engine::Log::Info("Changed Resolution to: {}", scale);
    engine::Device().SetResolution(static_cast<int>(_resolution.x * scale),
                                   static_cast<int>(_resolution.y * scale), true);
}

void Settings::SetTextureResoulutionToHalf(bool half) {
    _halfTextureResolution = half;
    engine::Device().SetTextureMipmapLimit(half ? 1 : 0);
}

void Settings::SetShadows(bool enabled) {
    engine::Log::Info("Setting Shadow: {}", TrueFalse(enabled));
    _shadowsEnabled = enabled;
    engine::Device().SetShadows(enabled ? engine::ShadowQuality::HardOnly
                                        : engine::ShadowQuality::Disable);
}

void Settings::SetCharacterOutline(bool enabled) {
    // Stored even when there is no camera yet, so the choice can be applied to a later one.
    _outlineEnabled = enabled;
    if (engine::OutlineCamera* outline = OutlineOf(MainCamera())) outline->SetEnabled(enabled);
}

void Settings::SetDepthBufferEnabled(bool enabled) {
    _depthTextureEnabled = enabled;
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    // The component is removed for either value; from then on the camera's own depth flag carries
    // the choice.
    if (auto* toon = camera->GetComponent<engine::CameraDepthTexture>()) {
        camera->world().Destroy(*toon);
    }
    camera->SetDepthFlag(enabled);
}

void Settings::SetBetterOutline(bool better) {
    _betterOutline = better;
    engine::Log::Info("Outline Quality Set to Better: {}", TrueFalse(better));
    engine::OutlineCamera* outline = OutlineOf(MainCamera());
    // The choice is already stored at this point, so a call without a camera is remembered
    // although nothing is drawn differently yet.
    if (!outline) return;
    outline->m_BufferSizeMode = engine::OutlineBufferSizeMode::Scaled;
    outline->m_RendererScale = better ? 0.8f : 0.4f;
    outline->m_DilateIterations = better ? 2 : 1;
}

void Settings::SetFPSTo30(bool fps30) {
    _fps30 = fps30;
    engine::Device().SetTargetFrameRate(fps30 ? 30 : 60);
    // Matches the frame rate target on a 60 Hz display: waiting for every second refresh gives 30
    // frames a second.
    engine::Device().SetVSyncCount(fps30 ? 2 : 1);
}

void Settings::SetVSync(int count) {
    _vSync = count;
    engine::Device().SetVSyncCount(count);
    engine::Log::Info("Setting Vsync to {}", count);
}

void Settings::SetTargetFPS(int framesPerSecond) {
    engine::Log::Info("Target FPS: {}", framesPerSecond);
    engine::Device().SetTargetFrameRate(framesPerSecond);
}

void Settings::SetQualitySettings(int level) {
    engine::Device().SetQualityLevel(level);
    // Levels below 2 halve the textures and leave shadows as they are. Level 2 and up also turns
    // shadows on, so a caller that wants them off has to call SetShadows(false) afterwards.
    if (level < 2) {
        SetTextureResoulutionToHalf(true);
    } else {
        SetShadows(true);
        SetTextureResoulutionToHalf(false);
    }
}

int Settings::GetQualitySettings() {
    return engine::Device().QualityLevel();
}

void Settings::SetLoggingEnabled(bool enabled) {
    // Logged before the minimum level changes, because this Info line would be dropped once the
    // minimum is Warning.
    engine::Log::Info("Debug Log: {}", TrueFalse(enabled));
    _logEnabled = enabled;
    engine::Log::SetMinimumLevel(enabled ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Prefs::SetInt(LOG_ENABLED, enabled ? 1 : 0);
}

void Settings::SetProperLogLevel() {
#ifdef CORVALE_DEVELOPMENT
    constexpr bool development = true;
#else
    constexpr bool development = false;
#endif
    // Outside development builds and the editor the stored preference decides, and a missing one
    // counts as off.
    SetLoggingEnabled(development || engine::Device().IsEditor() ||
                      engine::Prefs::GetInt(LOG_ENABLED, 0) == 1);
}

// A missing key and a stored 0 both read as false; HasPlayerEmpoweredValue tells them apart.
bool Settings::GetPlayerEmpowered() {
    return engine::Prefs::GetInt(PLAYER_EMPOWERED, 0) == 1;
}
void Settings::SetPlayerEmpowered(int value) {
    engine::Prefs::SetInt(PLAYER_EMPOWERED, value);
}
bool Settings::HasPlayerEmpoweredValue() {
    return engine::Prefs::HasKey(PLAYER_EMPOWERED);
}
int Settings::GetLevelCollectionToUse() {
    return engine::Prefs::GetInt(LEVEL_COLLECTION_TO_USE, 0);
}
void Settings::SetLevelCollectionToUse(int value) {
    engine::Prefs::SetInt(LEVEL_COLLECTION_TO_USE, value);
}
bool Settings::HasLevelCollectionToUseValue() {
    return engine::Prefs::HasKey(LEVEL_COLLECTION_TO_USE);
}

// Resets the static fields and the view cone multiplier only. Stored preferences and settings
// already sent to the device keep their values.
void Settings::ResetForTests() {
    _resolution = {};
    _resolutionValue = 0;
    _halfTextureResolution = false;
    _shadowsEnabled = true;
    _outlineEnabled = true;
    _depthTextureEnabled = true;
    _betterOutline = false;
    _fps30 = false;
    _vSync = 0;
    _logEnabled = false;
    _mainCamera = nullptr;
    Character::Abilities::ViewConeQuality::MeshResolutionMultiplier = 1;
}

}  // namespace Corvale::Managers
