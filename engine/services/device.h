#pragma once
// The device and its quality settings as the game sees them: the run-time
// platform, the application version, the screen, frame rate and vertical
// sync, the quality level, shadows, the texture limit, static batching of
// level geometry and the system's information. Device() reaches the current
// services' implementation (a simulator: engine/services/device_simulator.h).
// Setters are recorded in the services' call log; readings are not.
#include <string>
#include <string_view>

namespace engine {

class GameObject;

enum class RuntimePlatform { Android, IOS, Linux, Windows, MacOS };
std::string_view RuntimePlatformName(RuntimePlatform platform);

enum class ShadowQuality { Disable, HardOnly, All };
std::string_view ShadowQualityName(ShadowQuality quality);

class DeviceService {
public:
    static constexpr int kQualityLevelCount = 6;  // levels 0 (lowest) to 5

    virtual ~DeviceService() = default;

    // Platform: the target the program runs as; the editor flag apart.
    virtual RuntimePlatform Platform() const = 0;
    virtual bool IsEditor() const = 0;
    bool IsAndroid() const { return Platform() == RuntimePlatform::Android; }
    bool IsIOS() const { return Platform() == RuntimePlatform::IOS; }
    bool IsMobile() const { return IsAndroid() || IsIOS(); }
    virtual std::string ApplicationVersion() const = 0;

    // Screen, in pixels; the dots per inch are always above 0.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    // The screen then reports the new size.
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;

    // -1 is the platform's own rate.
    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int VSyncCount() const = 0;
    virtual void SetVSyncCount(int count) = 0;

    // Clamped to 0 .. kQualityLevelCount - 1.
    virtual int QualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    virtual ShadowQuality Shadows() const = 0;
    virtual void SetShadows(ShadowQuality quality) = 0;
    // The global mipmap limit: 0 full-size textures, 1 half, 2 a quarter, ...
    virtual int TextureMipmapLimit() const = 0;
    virtual void SetTextureMipmapLimit(int limit) = 0;
    // Combines the static geometry under `root` into batches.
    virtual void StaticBatch(const GameObject& root) = 0;

    // System information.
    virtual int GraphicsMemoryMB() const = 0;
    virtual int SystemMemoryMB() const = 0;
    virtual int ShaderLevel() const = 0;  // e.g. 45 for shader model 4.5
    virtual bool SupportsComputeShaders() const = 0;
    virtual int ProcessorCount() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
};

DeviceService& Device();

}  // namespace engine
