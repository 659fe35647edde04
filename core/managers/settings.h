#pragma once
// Settings: the process-wide graphics and logging choices. At boot Init
// measures the device and picks a graphics profile; the level referee applies
// the outline and depth choices again to each level's camera. The camera
// setters reach the camera director's main camera through one accessor the
// director registers; without one they do nothing.
#include <functional>

#include "engine/math/vec2.h"

namespace engine {
class Camera;
}

namespace Corvale::Managers {

class Settings {
public:
    static constexpr float PHYSICS_TIMESTEPS = 0.02f;
    static constexpr const char* LOG_ENABLED = "log_enabled";
    static constexpr const char* PLAYER_EMPOWERED = "sr_player_empowered";
    static constexpr const char* LEVEL_COLLECTION_TO_USE = "sr_level_collection";

    // The camera director's main camera, or none.
    static void SetMainCameraSource(std::function<engine::Camera*()> source);
    static engine::Camera* MainCamera();

    // Properties: each setter runs the matching operation.
    static int ResolutionValue() { return _resolutionValue; }
    static bool HalfTextureResolution() { return _halfTextureResolution; }
    static bool ShadowsEnabled() { return _shadowsEnabled; }
    static bool OutlineEnabled() { return _outlineEnabled; }
    static bool DepthTextureEnabled() { return _depthTextureEnabled; }
    static bool BetterOutline() { return _betterOutline; }
    static bool FPS30Enabled() { return _fps30; }
    static int VSync() { return _vSync; }
    static bool LogEnabled() { return _logEnabled; }
    static engine::Vec2 Resolution() { return _resolution; }

    static void Init();
    static void AnalyzeAndSetDeviceQuality();
    static void SetResoulution(int step);
    static void SetTextureResoulutionToHalf(bool half);
    static void SetShadows(bool enabled);
    static void SetCharacterOutline(bool enabled);
    static void SetDepthBufferEnabled(bool enabled);
    static void SetBetterOutline(bool better);
    static void SetFPSTo30(bool fps30);
    static void SetVSync(int count);
    static void SetTargetFPS(int framesPerSecond);
    static void SetQualitySettings(int level);
    static int GetQualitySettings();
    static void SetLoggingEnabled(bool enabled);
    static void SetProperLogLevel();

    static bool GetPlayerEmpowered();
    static void SetPlayerEmpowered(int value);
    static bool HasPlayerEmpoweredValue();
    static int GetLevelCollectionToUse();
    static void SetLevelCollectionToUse(int value);
    static bool HasLevelCollectionToUseValue();

    // Back to the start-up values (tests).
    static void ResetForTests();

private:
    static inline engine::Vec2 _resolution;
    static inline int _resolutionValue = 0;
    static inline bool _halfTextureResolution = false;
    static inline bool _shadowsEnabled = true;
    static inline bool _outlineEnabled = true;
    static inline bool _depthTextureEnabled = true;
    static inline bool _betterOutline = false;
    static inline bool _fps30 = false;
    static inline int _vSync = 0;
    static inline bool _logEnabled = false;
    static inline std::function<engine::Camera*()> _mainCamera;
};

}  // namespace Corvale::Managers
