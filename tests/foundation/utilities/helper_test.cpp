// Helper: display rounding, names, layer masks, build platform, screen shape
// and the OS API level.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/services/services.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

using engine::RuntimePlatform;
using engine::services::ScopedServices;

// Checks a set of static helpers, from number rounding and name formatting to questions about the
// build, the screen and the operating system. The text and number helpers are tested on plain
// values, mostly from tables. The platform and screen tests replace the device services and the
// build platform inside scopes, so each change is undone when its scope ends.
TEST(RoundUpNumbers, RoundsToWholeOrHalfDisplayUnits) {
    struct Case {
        int64_t number;
        int64_t rounded;
    };
    // The unit follows the size of the number. In thousands, 299 drops to 0, 300 becomes a half
    // unit of 500, and 800 goes up to 1000. In millions, 1,400,000 becomes 1,500,000. 999,999 is
    // still counted in thousands and rounds up to a full million.
    const Case cases[] = {
        {1850000, 2000000}, {1400000, 1500000}, {999, 1000},       {200, 0},
        {800, 1000},        {300, 500},         {299, 0},          {1000, 1000},
        {1299, 1000},       {1300, 1500},       {999999, 1000000}, {2500000000, 2500000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::RoundUpNumbers(c.number), c.rounded) << c.number;
    }
}

TEST(RoundUpNumbers, SumsInSinglePrecision) {
    // 16,777,217 units of a thousand millions, plus a half unit: the float
    // sum cannot hold the odd count and lands on the nearest float.
    const int64_t number = 16777217 * Helper::NUMBER_1000_MILLION + 400000000;
    const auto expected = static_cast<int64_t>(
        0.5f * 1e9f + static_cast<float>(16777217 * Helper::NUMBER_1000_MILLION));
    EXPECT_EQ(Helper::RoundUpNumbers(number), expected);
    // Exact arithmetic would replace 400 million by 500 million and so add 100 million; the result
    // must differ from that.
    EXPECT_NE(expected, number + 100000000);
}

// The cases fit one rule: a space goes before a capital that is followed by a small letter. That
// gives "GameModes" its leading space and keeps the A and B of "ABTest" together.
TEST(Helper, SentenceFromCamelCase) {
    EXPECT_EQ(Helper::GetSentenceFromCamelCase("killButtonTutorial"), "kill Button Tutorial");
    EXPECT_EQ(Helper::GetSentenceFromCamelCase("GameModes"), " Game Modes");
    EXPECT_EQ(Helper::GetSentenceFromCamelCase("ABTest"), "AB Test");
    EXPECT_EQ(Helper::GetSentenceFromCamelCase(""), "");
}

TEST(Helper, FullObjectPathJoinsTheNamesFromTheTop) {
    engine::testing::TestWorld test;
    engine::GameObject& root = test.Create("Level");
    engine::GameObject& room = test.Create("Room", &root.transform());
    engine::GameObject& vent = test.Create("Vent", &room.transform());
    EXPECT_EQ(Helper::FullObjectPath(vent), "Level/Room/Vent");
    EXPECT_EQ(Helper::FullObjectPath(root), "Level");
}

TEST(Helper, LayerMaskTestReadsOneBit) {
    const engine::LayerMask mask = engine::LayerMask::FromLayers({0, 8, 31});
    EXPECT_TRUE(Helper::IsInLayerMask(8, mask));
    EXPECT_TRUE(Helper::IsInLayerMask(31, mask));
    EXPECT_FALSE(Helper::IsInLayerMask(9, mask));
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 or by -1 is undefined in C++, so such
    // layers must simply answer false.
    EXPECT_FALSE(Helper::IsInLayerMask(32, mask));
    EXPECT_FALSE(Helper::IsInLayerMask(-1, mask));
}

struct PlatformAnswers {
    bool android, ios, touch, mobile, standAlone, osx, win, linux;
};

// The values fill the struct by position and are all bool, so a changed order would compile
// without complaint and mix up the answers.
PlatformAnswers Answers() {
    return {Helper::IsAndroid(),       Helper::IsIOS(),
            Helper::IsTouchDevice(),   Helper::IsMobilePlatform(),
            Helper::IsStandAlone(),    Helper::IsStandAloneOSX(),
            Helper::IsStandAloneWIN(), Helper::IsStandAloneLinux()};
}

TEST(BuildPlatform, TheProgramIsTheAndroidBuildWhateverTheDevice) {
    ScopedServices services;
    // The device claims to be iOS, which must not matter: the answers come from the build
    // platform.
    services->device().config().profile.platform = RuntimePlatform::IOS;
    const PlatformAnswers a = Answers();
    EXPECT_EQ(Helper::BuildPlatform(), RuntimePlatform::Android);
    EXPECT_TRUE(a.android && a.touch && a.mobile);
    EXPECT_FALSE(a.ios || a.standAlone || a.osx || a.win || a.linux);
}

TEST(BuildPlatform, AScopeSimulatesAnotherBuildAndPutsAndroidBack) {
    {
        Helper::ScopedBuildPlatform ios(RuntimePlatform::IOS);
        const PlatformAnswers a = Answers();
        EXPECT_TRUE(a.ios && a.touch && a.mobile);
        EXPECT_FALSE(a.android || a.standAlone);
        {
            Helper::ScopedBuildPlatform windows(RuntimePlatform::Windows);
            const PlatformAnswers w = Answers();
            EXPECT_TRUE(w.standAlone && w.win);
            EXPECT_FALSE(w.android || w.ios || w.touch || w.mobile || w.osx || w.linux);
        }
        // Leaving the inner scope brings back iOS, the value before it, and not the Android
        // default.
        EXPECT_TRUE(Helper::IsIOS());
    }
    EXPECT_TRUE(Helper::IsAndroid());
    EXPECT_FALSE(Helper::IsIOS());
}

struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    bool editor;
    RuntimePlatform build;
    bool bigTablet, shortDisplay, iphoneX, narrow;
};

TEST(ScreenShape, AnswersFromTheDeviceScreen) {
    // The last four flags are big tablet, short display, iPhone X and narrow. 1125 / 1800 = 0.625
    // is above 0.56, yet those rows are narrow because they count as an iPhone X, which takes a
    // width of 1125 together with an iOS build or the editor. The same rows are short, as 1800 /
    // 458 is 3.9 inches.
    const ScreenCase cases[] = {
        // 1080 / 420 = 2.6 in wide, 2340 / 420 = 5.6 in high, 0.46 wide for its height.
        {"phone", 1080, 2340, 420, false, RuntimePlatform::Android, false, false, false, true},
        // 1600 / 300 = 5.3 in wide.
        {"tablet", 1600, 2560, 300, false, RuntimePlatform::Android, true, false, false, false},
        {"tablet in the editor", 1600, 2560, 300, true, RuntimePlatform::Android, false, false,
         false, false},
        // 1280 / 320 = 4 in high.
        {"short", 720, 1280, 320, false, RuntimePlatform::Android, false, true, false, false},
        {"1125 wide on Android", 1125, 2436, 458, false, RuntimePlatform::Android, false, false,
         false, true},
        {"1125 wide in an iOS build", 1125, 1800, 458, false, RuntimePlatform::IOS, false, true,
         true, true},
        {"1125 wide in the editor", 1125, 1800, 458, true, RuntimePlatform::Android, false, true,
         true, true},
        // 1000 / 1800 = 0.5556 < 0.56; 1008 / 1800 = 0.56 is not narrow.
        {"just narrow", 1000, 1800, 200, false, RuntimePlatform::Android, false, false, false,
         true},
        {"just not narrow", 1008, 1800, 200, false, RuntimePlatform::Android, true, false, false,
         false},
    };
    for (const ScreenCase& c : cases) {
        // Fresh services for each row keep one row's screen from leaking into the next.
        ScopedServices services;
        engine::services::DeviceProfile& profile = services->device().config().profile;
        profile.screenWidth = c.width;
        profile.screenHeight = c.height;
        profile.dpi = c.dpi;
        profile.editor = c.editor;
        Helper::ScopedBuildPlatform build(c.build);
        EXPECT_EQ(Helper::IsBigTablet(), c.bigTablet) << c.name;
        EXPECT_EQ(Helper::IsShortDisplay(), c.shortDisplay) << c.name;
        EXPECT_EQ(Helper::IsIphoneX(), c.iphoneX) << c.name;
        EXPECT_EQ(Helper::IsNarrowDisplay(), c.narrow) << c.name;
    }
}

TEST(AndroidSDKLevel, ReadsTheVersionClassAndReleasesItsHandle) {
    engine::services::ServicesConfig config;
    config.os.apiLevel = 28;
    ScopedServices services(config);
    EXPECT_EQ(Helper::GetAndroidSDKLevel(), 28);
    // Reading the level opens handles on the bridge; none may remain once the answer is back.
    EXPECT_EQ(services->os().LiveHandleCount(), 0);
}

TEST(AndroidSDKLevel, AFailingBridgeAnswersZeroAndStillReleases) {
    // Fails the class in one round and the field in the other, so the release is checked at both
    // steps of the lookup.
    for (const char* failing : {"android.os.Build$VERSION", "SDK_INT"}) {
        ScopedServices services;
        services->os().Fail(failing);
        EXPECT_EQ(Helper::GetAndroidSDKLevel(), 0) << failing;
        EXPECT_EQ(services->os().LiveHandleCount(), 0) << failing;
    }
}

}  // namespace
}  // namespace Pellbrook::Utilities
