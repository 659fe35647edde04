// The remote game configuration: its fields in order, reading from JSON and
// the errors a caller can report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/publisher.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "temp_folder.h"

namespace engine::services {
namespace {

using engine::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the table of named configuration fields, then the loading of JSON files that this helper
// writes into a temporary folder. Loading answers an empty optional on success and an error text
// otherwise, and the tests look at both that answer and the data left behind. The returned path
// goes to the loader and is searched for in its error texts.
std::filesystem::path Write(const TempFolder& folder, const std::string& name,
                            const std::string& text) {
    const std::filesystem::path file = folder / name;
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the path is returned.
    std::ofstream(file) << text;
    return file;
}

TEST(RemoteConfigTest, TheEighteenFieldsComeInThePublishersOrder) {
    std::vector<std::string> names;
    for (const auto& field : RemoteGameConfig::Fields()) names.emplace_back(field.name);
    EXPECT_THAT(
        names, ElementsAre("playerEmpowered", "hideReviveButton", "hideChestKey", "freeRole",
                           "freeGift", "adsBefore", "levelCollectionToUse", "zoomedOutCamera",
                           "healthUpdate", "nonPersistentHealth", "isMetaSimplified", "speedUpdate",
                           "showBanner", "highDamage", "isMissionSimplified", "isBonusLevelRV",
                           "hasNPCUpdate", "allowAnotherBonusLevel"));
    // Each name reaches its own member.
    RemoteGameConfig config;
    int value = 1;
    // Fills the members through the table with 1 to 18. Had two names shared a member, the later
    // number would have replaced the earlier one.
    for (const auto& field : RemoteGameConfig::Fields()) config.*field.member = value++;
    EXPECT_EQ(config.playerEmpowered, 1);
    EXPECT_EQ(config.levelCollectionToUse, 7);
    EXPECT_EQ(config.allowAnotherBonusLevel, 18);
}

TEST(RemoteConfigTest, AFileSetsItsFieldsAndLeavesTheOthersAtZero) {
    TempFolder folder;
    // The segment stands beside the fields in the same JSON object but is read back through
    // Segment(), not GameConfig().
    const auto file = Write(folder, "remote.json",
                            R"({"freeRole": 1, "levelCollectionToUse": 2, "showBanner": 2,
                                "isMetaSimplified": -1, "segment": 4})");
    ServicesConfig config;
    config.publisher.remote.config.playerEmpowered = 1;  // replaced, not merged
    EXPECT_EQ(config.publisher.LoadRemoteConfig(file), std::nullopt);

    // The services are built from the configuration, so the file has to be loaded first.
    ScopedServices services(config);
    const RemoteGameConfig remote = Publisher().GameConfig();
    EXPECT_EQ(remote.freeRole, 1);
    EXPECT_EQ(remote.levelCollectionToUse, 2);
    EXPECT_EQ(remote.showBanner, 2);
    EXPECT_EQ(remote.isMetaSimplified, -1);
    // The 1 set before loading is gone, because the file does not name this field.
    EXPECT_EQ(remote.playerEmpowered, 0);
    EXPECT_EQ(remote.hideChestKey, 0);
    EXPECT_EQ(Publisher().Segment(), 4);
}

TEST(RemoteConfigTest, BadFilesAreErrorsThatApplyNothing) {
    TempFolder folder;
    struct Case {
        std::string name;
        std::string text;
        std::string mentions;
    };
    // Values are not converted: a quoted "1", true and null are all refused. 4294967296 is 2 to
    // the power of 32, just past what 32 bits hold. An unknown name is an error too, so a typing
    // slip does not pass unnoticed.
    const Case cases[] = {
        {"malformed", R"({"freeRole": 1,)", "malformed JSON"},
        {"fraction", R"({"freeRole": 1.5})", "'freeRole' must be a whole number"},
        {"text", R"({"freeGift": "1"})", "'freeGift' must be a whole number"},
        {"bool", R"({"adsBefore": true})", "'adsBefore' must be a whole number"},
        {"null", R"({"speedUpdate": null})", "'speedUpdate' must be a whole number"},
        {"too big", R"({"segment": 4294967296})", "'segment' must be a whole number within 32"},
        {"misspelt", R"({"freeRoles": 1})", "'freeRoles' is not a known field"},
        {"array", R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(folder, c.name + ".json", c.text);
        RemoteConfigData data;
        // No file above contains 9. The malformed one gives freeRole as 1 before it breaks off, so
        // a 9 afterwards shows that not even the readable part was applied.
        data.config.freeRole = 9;
        const auto error = LoadRemoteConfigFile(file, data);
        ASSERT_TRUE(error);
        EXPECT_THAT(*error, HasSubstr(c.mentions));
        EXPECT_THAT(*error, HasSubstr(file.string()));
        EXPECT_EQ(data.config.freeRole, 9);
    }
    RemoteConfigData data;
    // A file that is not there is reported in the same way as a bad one, by a returned text that
    // names it.
    const auto missing = LoadRemoteConfigFile(folder / "absent.json", data);
    ASSERT_TRUE(missing);
    EXPECT_THAT(*missing, HasSubstr("absent.json: cannot read"));
}

}  // namespace
}  // namespace engine::services
