#pragma once
// DeviceSimulator: the device behind Device(), reporting its profile (tests may
// change config().profile at any time; readings follow) and keeping the
// settings the game makes. The screen reports the profile's size until
// SetResolution changes it. Settings start at: the profile's quality level,
// frame rate -1 (the platform's own), vertical sync 1, all shadows, full-size
// textures. Out-of-range settings are clamped with a warning line: quality
// level to 0..5, vertical sync count to 0..4, texture limit to 0..3; a
// resolution of 0 or below is refused with a warning. Every setter call is
// recorded under "device" (with the value the caller passed).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/device.h"
#include "engine/services/device_profile.h"

namespace engine::services {

// A failed platform query of the device.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DeviceConfig {
    DeviceProfile profile;
    std::string applicationVersion = "1.0.0";
    // When set, reading the system information (memory sizes, shader level,
    // compute support, processor count) throws DeviceError with this text,
    // as a platform whose query fails.
    std::string systemInfoFailure;

    // Takes content/devices/<name>.json as the profile (program option
    // --device); nullopt, or the error text with the profile left as it was.
    std::optional<std::string> SelectProfile(std::string_view name);
};

class DeviceSimulator final : public DeviceService {
public:
    static constexpr std::string_view kService = "device";
    static constexpr int kMaxVSyncCount = 4;
    static constexpr int kMaxTextureMipmapLimit = 3;

    DeviceSimulator(DeviceConfig config, CallLog& log) : _config(std::move(config)), _log(log) {}

    DeviceConfig& config() { return _config; }
    // Names of the roots given to StaticBatch, in order.
    const std::vector<std::string>& StaticBatchRoots() const { return _staticBatchRoots; }
    bool IsFullScreen() const { return _fullScreen; }

    RuntimePlatform Platform() const override { return _config.profile.platform; }
    bool IsEditor() const override { return _config.profile.editor; }
    std::string ApplicationVersion() const override { return _config.applicationVersion; }

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float Dpi() const override { return _config.profile.ReportedDpi(); }
    void SetResolution(int width, int height, bool fullScreen) override;

    int TargetFrameRate() const override { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) override;
    int VSyncCount() const override { return _vSyncCount; }
    void SetVSyncCount(int count) override;
    int QualityLevel() const override;
    void SetQualityLevel(int level) override;
    ShadowQuality Shadows() const override { return _shadows; }
    void SetShadows(ShadowQuality quality) override;
    int TextureMipmapLimit() const override { return _textureMipmapLimit; }
    void SetTextureMipmapLimit(int limit) override;
    void StaticBatch(const GameObject& root) override;

    int GraphicsMemoryMB() const override { return Checked(_config.profile.graphicsMemoryMB); }
    int SystemMemoryMB() const override { return Checked(_config.profile.systemMemoryMB); }
    int ShaderLevel() const override { return Checked(_config.profile.shaderLevel); }
    bool SupportsComputeShaders() const override {
        return Checked(_config.profile.supportsComputeShaders);
    }
    int ProcessorCount() const override { return Checked(_config.profile.processorCount); }
    std::string DeviceModel() const override { return _config.profile.deviceModel; }
    std::string OperatingSystem() const override { return _config.profile.operatingSystem; }

private:
    template <typename T>
    T Checked(T value) const {
        if (!_config.systemInfoFailure.empty()) throw DeviceError(_config.systemInfoFailure);
        return value;
    }

    DeviceConfig _config;
    CallLog& _log;
    std::optional<std::pair<int, int>> _resolution;
    bool _fullScreen = true;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    std::optional<int> _qualityLevel;  // the profile's until set
    ShadowQuality _shadows = ShadowQuality::All;
    int _textureMipmapLimit = 0;
    std::vector<std::string> _staticBatchRoots;
};

}  // namespace engine::services
