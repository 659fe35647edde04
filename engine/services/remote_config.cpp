/*
 * Turns JSON into the remote configuration, driven by one table that pairs each switch's JSON name
 * with its struct member. LoadRemoteConfigFile reads and parses a file, then hands the result to
 * ReadRemoteConfig, which checks the fields and replaces the caller's data only when no error was
 * found.
 */
#include "engine/services/remote_config.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/services/json_fields.h"

namespace engine {

const std::array<RemoteGameConfig::Field, RemoteGameConfig::kFieldCount>&
RemoteGameConfig::Fields() {
    using C = RemoteGameConfig;
    // Built once, on the first call. A new switch needs its member, a row here and a higher
    // kFieldCount: a surplus row does not compile, but a missing one leaves an entry with an empty
    // name and a null member pointer, which readers of the table would then use.
    static const std::array<Field, kFieldCount> fields = {{
        {"playerEmpowered", &C::playerEmpowered},
        {"hideReviveButton", &C::hideReviveButton},
        {"hideChestKey", &C::hideChestKey},
        {"freeRole", &C::freeRole},
        {"freeGift", &C::freeGift},
        {"adsBefore", &C::adsBefore},
        {"levelCollectionToUse", &C::levelCollectionToUse},
        {"zoomedOutCamera", &C::zoomedOutCamera},
        {"healthUpdate", &C::healthUpdate},
        {"nonPersistentHealth", &C::nonPersistentHealth},
        {"isMetaSimplified", &C::isMetaSimplified},
        {"speedUpdate", &C::speedUpdate},
        {"showBanner", &C::showBanner},
        {"highDamage", &C::highDamage},
        {"isMissionSimplified", &C::isMissionSimplified},
        {"isBonusLevelRV", &C::isBonusLevelRV},
        {"hasNPCUpdate", &C::hasNPCUpdate},
        {"allowAnotherBonusLevel", &C::allowAnotherBonusLevel},
    }};
    return fields;
}

}  // namespace engine

namespace engine::services {

std::optional<std::string> ReadRemoteConfig(const Json& json, std::string_view origin,
                                            RemoteConfigData& out) {
    std::vector<std::string> errors;
    // Filling a fresh object keeps `out` untouched on failure and resets absent fields: a file
    // holding only "segment" sets every switch back to 0.
    RemoteConfigData read;
    JsonFields fields(json, std::string(origin), errors);
    for (const auto& field : RemoteGameConfig::Fields()) {
        fields.Int(field.name, read.config.*field.member);
    }
    fields.Int("segment", read.segment);
    fields.Finish();
    // Errors are gathered over all fields and joined with "; ", so one attempt reports them
    // together.
    if (!errors.empty()) return fmt::format("{}", fmt::join(errors, "; "));
    out = read;
    return std::nullopt;
}

std::optional<std::string> LoadRemoteConfigFile(const std::filesystem::path& file,
                                                RemoteConfigData& out) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return fmt::format("{}: cannot read the remote configuration file", file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    Json json;
    try {
        // Only syntax is judged here, and an empty file already fails. Well-formed JSON of the
        // wrong shape is left to ReadRemoteConfig.
        json = Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        return fmt::format("{}: malformed JSON: {}", file.string(), error.what());
    }
    return ReadRemoteConfig(json, file.string(), out);
}

}  // namespace engine::services
