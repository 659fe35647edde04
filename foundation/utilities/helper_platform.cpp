// Helper: build platform, screen shape and the OS API level.
#include "engine/services/os_bridge.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {

using engine::Device;
using engine::RuntimePlatform;

namespace {

constexpr float kBigTabletInches = 5.0f;
constexpr float kShortDisplayInches = 4.3f;
constexpr int kIphoneXWidth = 1125;
// A 9:16 portrait screen has the ratio 0.5625 and so just escapes being narrow; 1080 x 2160 gives
// 0.5 and is narrow.
constexpr float kNarrowWidthPerHeight = 0.56f;
constexpr std::string_view kVersionClass = "android.os.Build$VERSION";

RuntimePlatform g_buildPlatform = RuntimePlatform::Android;

bool IsBuiltFor(RuntimePlatform platform) {
    return g_buildPlatform == platform;
}

float ScreenWidth() {
    return static_cast<float>(Device().ScreenWidth());
}

float ScreenHeight() {
    return static_cast<float>(Device().ScreenHeight());
}

}  // namespace

RuntimePlatform Helper::BuildPlatform() {
    return g_buildPlatform;
}

// The old platform is saved before the body overwrites it, so scopes nest if they end in reverse
// order: with iOS and then Windows set over Android, the inner end restores iOS and the outer one
// Android.
Helper::ScopedBuildPlatform::ScopedBuildPlatform(RuntimePlatform platform)
    : _previous(g_buildPlatform) {
    g_buildPlatform = platform;
}

Helper::ScopedBuildPlatform::~ScopedBuildPlatform() {
    g_buildPlatform = _previous;
}

bool Helper::IsAndroid() {
    return IsBuiltFor(RuntimePlatform::Android);
}

bool Helper::IsIOS() {
    return IsBuiltFor(RuntimePlatform::IOS);
}

bool Helper::IsTouchDevice() {
    return IsMobilePlatform();
}

bool Helper::IsMobilePlatform() {
    return IsAndroid() || IsIOS();
}

bool Helper::IsStandAlone() {
    return IsStandAloneOSX() || IsStandAloneWIN() || IsStandAloneLinux();
}

bool Helper::IsStandAloneOSX() {
    return IsBuiltFor(RuntimePlatform::MacOS);
}

bool Helper::IsStandAloneWIN() {
    return IsBuiltFor(RuntimePlatform::Windows);
}

bool Helper::IsStandAloneLinux() {
    return IsBuiltFor(RuntimePlatform::Linux);
}

bool Helper::IsBigTablet() {
    if (Device().IsEditor()) return false;
    // Pixels over dots per inch give inches: 1600 / 264 is about 6.1 and counts as big, 1080 / 420
    // is about 2.6 and does not.
    return ScreenWidth() / Device().Dpi() > kBigTabletInches;
}

bool Helper::IsShortDisplay() {
    return ScreenHeight() / Device().Dpi() < kShortDisplayInches;
}

bool Helper::IsIphoneX() {
    // The editor passes whatever the build platform is, so the layout can be tried there by
    // choosing a screen 1125 pixels wide.
    if (!Device().IsEditor() && !IsIOS()) return false;
    return Device().ScreenWidth() == kIphoneXWidth;
}

bool Helper::IsNarrowDisplay() {
    // The first test matters when the ratio alone would say no: 1125 x 2000 is 0.5625, yet narrow
    // wherever IsIphoneX holds.
    return IsIphoneX() || ScreenWidth() / ScreenHeight() < kNarrowWidthPerHeight;
}

int Helper::GetAndroidSDKLevel() {
    try {
        const engine::OsClass version(kVersionClass);
        return version.GetStatic<int32_t>("SDK_INT");
    } catch (const engine::BridgeError&) {
        // Both finding the class and reading the field end up here on failure. A caller that
        // compares with a minimum level sees 0 as below it.
        return 0;
    }
}

}  // namespace Pellbrook::Utilities
