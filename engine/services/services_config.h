#pragma once
// ServicesConfig: how every outside service answers, in one place. Tests set
// the fields in code or read them from JSON; the program fills it from its
// options. Default-constructed it is the default phone with preferences in
// memory, a publisher that is ready after 1 s, every advert ready and earned
// after 1 s, and API level 30 with a vibrator.
//
// As JSON (every part and field optional):
//   { "prefs":     { "folder": "<user data folder>" },
//     "publisher": { "initDelay": 1, "buildVersion": "1.0.0", "language": "English",
//                    "stringsFolder": "strings", "ratingPromptShown": true,
//                    "remoteConfig": { <see remote_config.h> },
//                    "adverts": { "default": { "ready": true, "readyAfter": 0,
//                                              "earned": true, "duration": 1 },
//                                 "<placement>": { <the same; unset fields from "default"> } } },
//     "os":        { "apiLevel": 30, "hasVibrator": true,
//                    "failures": { "<class, field or method>": { "count": -1, "message": "" } } },
//     "device":    { "profile": "<content/devices name>", "applicationVersion": "1.0.0",
//                    <any profile field, overriding the named profile's> } }
// A part or field that cannot be read is skipped and reported; the rest apply.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/services/android_simulator.h"
#include "engine/services/device_simulator.h"
#include "engine/services/publisher_simulator.h"

namespace engine::services {

struct PrefsConfig {
    // The user data folder holding prefs.db; none keeps preferences in memory.
    // The program sets DefaultDataFolder() (preferences.h) or --data-dir.
    std::optional<std::filesystem::path> folder;
};

struct ServicesConfig {
    PrefsConfig prefs;
    PublisherConfig publisher;
    OsConfig os;
    DeviceConfig device;

    // Applies the JSON onto this configuration; answers the problems found,
    // each naming `origin` and the part and field (empty when none).
    std::vector<std::string> Read(const Json& json, std::string_view origin);
    // The same from a file on disk.
    std::vector<std::string> LoadFile(const std::filesystem::path& file);
};

}  // namespace engine::services
