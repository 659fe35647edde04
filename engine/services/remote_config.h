#pragma once
// The publisher's remote game configuration: 18 integer switches, named and
// ordered as the publisher sends them (a switch counts as on when it is 1;
// reading the values is the game's business), and the segment number (the
// test group) that comes with them.
//
// As JSON (a file the program or a test passes, or the "remoteConfig" object
// of the services configuration): one object holding any of the 18 fields and
// "segment", each a whole number within 32 bits. Absent fields read 0.
// Malformed JSON, a value that is not a whole number, or a field name that is
// none of these is an error: nothing is applied and the error text names the
// file and the field.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content.h"

namespace engine {

struct RemoteGameConfig {
    int playerEmpowered = 0;
    int hideReviveButton = 0;
    int hideChestKey = 0;
    int freeRole = 0;
    int freeGift = 0;
    int adsBefore = 0;
    int levelCollectionToUse = 0;
    int zoomedOutCamera = 0;
    int healthUpdate = 0;
    int nonPersistentHealth = 0;
    int isMetaSimplified = 0;
    int speedUpdate = 0;
    int showBanner = 0;
    int highDamage = 0;
    int isMissionSimplified = 0;
    int isBonusLevelRV = 0;
    int hasNPCUpdate = 0;
    int allowAnotherBonusLevel = 0;

    struct Field {
        std::string_view name;
        int RemoteGameConfig::*member;
    };
    static constexpr size_t kFieldCount = 18;
    // The fields in the publisher's order.
    static const std::array<Field, kFieldCount>& Fields();

    bool operator==(const RemoteGameConfig&) const = default;
};

}  // namespace engine

namespace engine::services {

struct RemoteConfigData {
    RemoteGameConfig config;
    int segment = 0;
    bool operator==(const RemoteConfigData&) const = default;
};

// Reads the JSON object; on success replaces `out` and answers nullopt,
// otherwise answers the error text (naming `origin`) and leaves `out` alone.
std::optional<std::string> ReadRemoteConfig(const Json& json, std::string_view origin,
                                            RemoteConfigData& out);
// The same from a file on disk (any path, not only under content/).
std::optional<std::string> LoadRemoteConfigFile(const std::filesystem::path& file,
                                                RemoteConfigData& out);

}  // namespace engine::services
