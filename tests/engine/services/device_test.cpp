// The simulated device: profiles from content, the dpi rule, settings and
// their records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/log/log_capture.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/testing/test_world.h"

namespace engine::services {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// SelectProfile returns an error text, or nothing on success. A failure is recorded without
// stopping, because the fatal GoogleTest checks cannot be used in a function that returns a value.
ServicesConfig OnDevice(std::string_view profile) {
    ServicesConfig config;
    if (auto error = config.device.SelectProfile(profile)) ADD_FAILURE() << *error;
    return config;
}

TEST(DeviceTest, EveryAuthoredProfileLoadsAndDefaultIsTheBuiltInPhone) {
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Root() / "devices")) {
        // The stem is the profile's name: "weak.json" is loaded as "weak".
        const std::string name = entry.path().stem().string();
        std::string error;
        EXPECT_TRUE(LoadDeviceProfile(name, error)) << name << ": " << error;
        ++loaded;
    }
    // With no files in the folder the loop would check nothing and still pass, so a minimum count
    // is required.
    EXPECT_GE(loaded, 3);
    std::string error;
    // The authored default file and the defaults in DeviceProfile must agree field by field. A
    // change to one needs the same change in the other.
    EXPECT_EQ(LoadDeviceProfile("default", error), DeviceProfile{});
}

TEST(DeviceTest, ProfilesDescribeTheDevicesTheQualityRulesTell) {
    {
        // Each block has its own services, which end with the block, so Device() answers for one
        // profile at a time.
        ScopedServices services;  // the built-in default phone
        EXPECT_TRUE(Device().IsAndroid());
        EXPECT_FALSE(Device().IsIOS());
        EXPECT_FALSE(Device().IsEditor());
        EXPECT_EQ(Device().ScreenWidth(), 1080);
        EXPECT_EQ(Device().ScreenHeight(), 2340);
        EXPECT_FLOAT_EQ(Device().Dpi(), 420);
        EXPECT_EQ(Device().SystemMemoryMB(), 3072);
    }
    {
        ScopedServices services(OnDevice("weak"));
        EXPECT_LT(Device().GraphicsMemoryMB(), 1400);
        EXPECT_GE(Device().Dpi(), 400);
    }
    {
        ScopedServices services(OnDevice("very-weak"));
        EXPECT_LT(Device().GraphicsMemoryMB(), 900);
    }
    {
        ScopedServices services(OnDevice("tablet"));
        EXPECT_TRUE(Device().IsAndroid());
        // Pixels divided by dots per inch give the width in inches. The default phone comes to
        // 1080 / 420, about 2.6, well below the 5 asked of a tablet.
        EXPECT_GT(Device().ScreenWidth() / Device().Dpi(), 5);  // a big tablet
    }
    {
        ScopedServices services(OnDevice("ios-tablet"));
        EXPECT_TRUE(Device().IsIOS());
        EXPECT_TRUE(Device().IsMobile());
        EXPECT_GT(Device().ScreenWidth() / Device().Dpi(), 5);
    }
    {
        ScopedServices services(OnDevice("editor"));
        EXPECT_TRUE(Device().IsEditor());
    }
}

TEST(DeviceTest, ADeviceThatReportsNoDpiReadsTheDefault) {
    ScopedServices services(OnDevice("no-dpi"));
    EXPECT_FLOAT_EQ(Device().Dpi(), DeviceProfile::kDefaultDpi);
    for (float reported : {0.0f, -3.0f}) {
        // Edits the profile of the running service. Dpi() shows the new value at once, so the
        // fallback is applied on each read and not when the profile is loaded.
        services->device().config().profile.dpi = reported;
        EXPECT_FLOAT_EQ(Device().Dpi(), 160) << reported;
    }
    // Only zero and negative values count as not reported. A dpi of 1 is implausible but positive,
    // so it is passed on as it is.
    services->device().config().profile.dpi = 1;
    EXPECT_FLOAT_EQ(Device().Dpi(), 1);
}

TEST(DeviceTest, ProfileErrorsNameTheFieldAndTheRestApplies) {
    DeviceProfile profile;
    std::vector<std::string> errors;
    // Two fields with bad values, one good field and one unknown key. Reading goes on past each
    // error, so the good 900 is applied while the bad fields keep their defaults and three errors
    // are collected.
    ReadDeviceProfile(Json::parse(R"({"platform": "Amiga", "screenWidth": "wide",
                                       "graphicsMemoryMB": 900, "dpii": 300})"),
                      "devices/odd.json", profile, errors);
    EXPECT_EQ(profile.graphicsMemoryMB, 900);
    EXPECT_EQ(profile.screenWidth, 1080);
    EXPECT_EQ(profile.platform, RuntimePlatform::Android);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("devices/odd.json: 'platform' names no platform"));
    EXPECT_THAT(errors[1], HasSubstr("'screenWidth' must be a whole number"));
    EXPECT_THAT(errors[2], HasSubstr("'dpii' is not a known field"));

    DeviceConfig config;
    const auto missing = config.SelectProfile("no-such-phone");
    ASSERT_TRUE(missing);
    EXPECT_THAT(*missing, HasSubstr("no device profile 'no-such-phone'"));
    // A failed selection leaves the config at the default profile, so it can still be used.
    EXPECT_EQ(config.profile, DeviceProfile{});
}

TEST(DeviceTest, SettingsAreKeptClampedAndRecorded) {
    // Supplies the log that the warnings are read from and the world that the batched object is
    // created in.
    engine::testing::TestWorld test;
    ScopedServices services;
    DeviceService& device = Device();
    EXPECT_EQ(device.TargetFrameRate(), -1);
    EXPECT_EQ(device.QualityLevel(), 2);
    EXPECT_EQ(device.Shadows(), ShadowQuality::All);

    device.SetTargetFrameRate(60);
    device.SetVSyncCount(2);
    device.SetResolution(723, 1567, true);
    device.SetQualityLevel(1);
    device.SetTextureMipmapLimit(1);
    device.SetShadows(ShadowQuality::HardOnly);
    // Above the highest level, so it is clamped to 5 with a warning. The mipmap limit and shadows
    // set before it must not be changed by the new level.
    device.SetQualityLevel(9);
    // A width of 0 makes the whole request void. The size stays 723 by 1567, and the valid height
    // of 100 is not taken over either.
    device.SetResolution(0, 100, true);
    GameObject& root = test.Create("LevelGeometry");
    device.StaticBatch(root);

    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.VSyncCount(), 2);
    EXPECT_EQ(device.ScreenWidth(), 723);
    EXPECT_EQ(device.ScreenHeight(), 1567);
    EXPECT_FLOAT_EQ(device.Dpi(), 420);  // a resolution change keeps the dpi
    EXPECT_EQ(device.QualityLevel(), 5);
    EXPECT_EQ(device.TextureMipmapLimit(), 1);
    EXPECT_EQ(device.Shadows(), ShadowQuality::HardOnly);
    EXPECT_THAT(services->device().StaticBatchRoots(), ElementsAre("LevelGeometry"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "quality level 9 is outside 0 to 5"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "resolution 0x100 refused"));
    // The record holds each call as it was asked for, not its outcome: the clamped level appears
    // as 9, and the refused resolution is listed too.
    EXPECT_THAT(services->calls().Texts("device"),
                ElementsAre("device.SetTargetFrameRate(60)", "device.SetVSyncCount(2)",
                            "device.SetResolution(723, 1567, true)", "device.SetQualityLevel(1)",
                            "device.SetTextureMipmapLimit(1)", R"(device.SetShadows("HardOnly"))",
                            "device.SetQualityLevel(9)", "device.SetResolution(0, 100, true)",
                            R"(device.StaticBatch("LevelGeometry"))"));
}

}  // namespace
}  // namespace engine::services
