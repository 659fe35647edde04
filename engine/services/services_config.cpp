/*
 * Applies a JSON object onto an existing configuration, so a field that is absent keeps the value
 * it had. The prefs, publisher and os parts are read through JsonFields, with Finish called after
 * the known fields; the device part is taken apart by hand, because its profile has to be chosen
 * before the other fields are applied. All readers add to one error list and carry on, and the
 * origin grows on the way down, as in "file: publisher: adverts: default".
 */
#include "engine/services/services_config.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/services/json_fields.h"

namespace engine::services {
namespace {

// Reads onto `script` as it stands, so the caller picks the defaults by what it passes in.
void ReadAdvert(const Json& json, const std::string& origin, AdvertScript& script,
                std::vector<std::string>& errors) {
    JsonFields fields(json, origin, errors);
    fields.Bool("ready", script.ready);
    fields.Number("readyAfter", script.readyAfter);
    fields.Bool("earned", script.earned);
    fields.Number("duration", script.duration);
    fields.Finish();
}

void ReadPublisher(const Json& json, const std::string& origin, PublisherConfig& config,
                   std::vector<std::string>& errors) {
    JsonFields fields(json, origin, errors);
    fields.Number("initDelay", config.initDelay);
    fields.Text("buildVersion", config.buildVersion);
    fields.Text("language", config.language);
    fields.Text("stringsFolder", config.stringsFolder);
    fields.Bool("ratingPromptShown", config.ratingPromptShown);
    if (const Json* remote = fields.Object("remoteConfig")) {
        if (auto error = ReadRemoteConfig(*remote, origin + ": remoteConfig", config.remote)) {
            errors.push_back(*error);
        }
    }
    if (const Json* adverts = fields.Object("adverts")) {
        const std::string advertsOrigin = origin + ": adverts";
        // The default is read before the loop, wherever it stands in the object, because each
        // placement starts as a copy of it. With a default duration of 5 and a placement that
        // gives only "ready": false, that placement ends up not ready with duration 5.
        if (auto it = adverts->find("default"); it != adverts->end()) {
            ReadAdvert(*it, advertsOrigin + ": default", config.defaultAdvert, errors);
        }
        for (const auto& [placement, script] : adverts->items()) {
            if (placement == "default") continue;
            // The start is the default and not an entry already stored for the placement, so
            // reading a second configuration replaces that entry whole.
            AdvertScript read = config.defaultAdvert;
            ReadAdvert(script, advertsOrigin + ": " + placement, read, errors);
            config.adverts[placement] = read;
        }
    }
    fields.Finish();
}

void ReadOs(const Json& json, const std::string& origin, OsConfig& config,
            std::vector<std::string>& errors) {
    JsonFields fields(json, origin, errors);
    fields.Int("apiLevel", config.apiLevel);
    fields.Bool("hasVibrator", config.hasVibrator);
    if (const Json* failures = fields.Object("failures")) {
        for (const auto& [name, failure] : failures->items()) {
            // Starts from OsFailure's own defaults, so a name configured earlier is replaced
            // rather than merged.
            OsFailure read;
            JsonFields failureFields(failure, origin + ": failures: " + name, errors);
            failureFields.Int("count", read.count);
            failureFields.Text("message", read.message);
            failureFields.Finish();
            config.failures[name] = read;
        }
    }
    fields.Finish();
}

// Takes "profile" and "applicationVersion" out of a copy of the object and reads what is left as
// fields of the device profile.
void ReadDevice(const Json& json, const std::string& origin, DeviceConfig& config,
                std::vector<std::string>& errors) {
    if (!json.is_object()) {
        errors.push_back(
            fmt::format("{}: must be a JSON object, not {}", origin, json.type_name()));
        return;
    }
    // Both keys are erased from this copy even when their value is rejected, so ReadDeviceProfile
    // sees only the remaining fields.
    Json profileFields = json;
    // The named profile must be selected before ReadDeviceProfile runs at the end; in the other
    // order it would overwrite the single fields that are meant to override it.
    if (auto it = json.find("profile"); it != json.end()) {
        if (!it->is_string()) {
            errors.push_back(
                fmt::format("{}: 'profile' must be a text, not {}", origin, it->dump()));
        } else if (auto error = config.SelectProfile(it->get<std::string>())) {
            errors.push_back(fmt::format("{}: {}", origin, *error));
        }
        profileFields.erase("profile");
    }
    if (auto it = json.find("applicationVersion"); it != json.end()) {
        if (it->is_string()) {
            config.applicationVersion = it->get<std::string>();
        } else {
            errors.push_back(
                fmt::format("{}: 'applicationVersion' must be a text, not {}", origin, it->dump()));
        }
        profileFields.erase("applicationVersion");
    }
    ReadDeviceProfile(profileFields, origin, config.profile, errors);
}

}  // namespace

std::vector<std::string> ServicesConfig::Read(const Json& json, std::string_view origin) {
    std::vector<std::string> errors;
    const std::string name(origin);
    JsonFields fields(json, name, errors);
    if (const Json* part = fields.Object("prefs")) {
        JsonFields prefsFields(*part, name + ": prefs", errors);
        std::string folder;
        prefsFields.Text("folder", folder);
        prefsFields.Finish();
        // An absent or empty folder leaves prefs.folder as it was, so JSON cannot turn a folder
        // that is already set back into preferences in memory.
        if (!folder.empty()) prefs.folder = folder;
    }
    if (const Json* part = fields.Object("publisher")) {
        ReadPublisher(*part, name + ": publisher", publisher, errors);
    }
    if (const Json* part = fields.Object("os")) ReadOs(*part, name + ": os", os, errors);
    if (const Json* part = fields.Object("device")) {
        ReadDevice(*part, name + ": device", device, errors);
    }
    fields.Finish();
    return errors;
}

// A file that cannot be opened or parsed gives a single line and leaves the configuration
// unchanged, since Read starts only once the whole text has been parsed.
std::vector<std::string> ServicesConfig::LoadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {fmt::format("{}: cannot read the services configuration", file.string())};
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        return Read(Json::parse(text.str()), file.string());
    } catch (const Json::parse_error& error) {
        return {fmt::format("{}: malformed JSON: {}", file.string(), error.what())};
    }
}

}  // namespace engine::services
