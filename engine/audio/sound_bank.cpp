/*
 * Turns JSON content into sound groups and playlists, checking each entry on the way. Both loaders
 * take the same path: parse the file, require an object at the top, then hand each name and its
 * value to a reader that returns a filled struct or nullopt. Faults found by these readers are
 * logged on the spot with a text that grows from file to entry to item, so the caller only sees
 * that an entry is absent. No state is kept between calls.
 */
#include "engine/audio/sound_bank.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// The named entries of a file whose top level maps names to objects.
std::optional<Json> ReadNamedEntries(std::string_view path) {
    auto json = Content::ReadJson(path);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Log::Error("{}: must map names to objects", path);
        return std::nullopt;
    }
    return json;
}

// A positive "length" of `item`, or nullopt after an error line.
std::optional<double> ReadLength(const Json& item, const std::string& where) {
    const auto length = item.find("length");
    // The order matters: the end iterator must be ruled out before it is dereferenced, and the
    // type checked before the number is read.
    if (length == item.end() || !length->is_number() || !(length->get<double>() > 0)) {
        Log::Error("{}: 'length' must be a number of seconds above 0", where);
        return std::nullopt;
    }
    return length->get<double>();
}

// The optional boolean `key` of `item`; nullopt after an error line when it is
// not a boolean.
std::optional<bool> ReadFlag(const Json& item, const char* key, const std::string& where) {
    const auto flag = item.find(key);
    // A missing key is a valid false, so callers must test the optional itself before its value;
    // an optional holding false is no error.
    if (flag == item.end()) return false;
    if (!flag->is_boolean()) {
        Log::Error("{}: '{}' must be true or false", where, key);
        return std::nullopt;
    }
    return flag->get<bool>();
}

// A bad setting or a missing clips array rejects the whole group, while a bad clip is only
// skipped. Of three clips where the second has length 0, the group keeps two.
std::optional<SoundGroup> ReadGroup(const std::string& name, const Json& json,
                                    const std::string& where) {
    if (!json.is_object()) {
        Log::Error("{}: must be an object", where);
        return std::nullopt;
    }
    SoundGroup group;
    group.name = name;
    const auto loop = ReadFlag(json, "loop", where);
    if (!loop) return std::nullopt;
    group.loop = *loop;
    if (const auto volume = json.find("volume"); volume != json.end()) {
        // Both ends are accepted, so 0 and 1 are valid volumes.
        if (!volume->is_number() || volume->get<double>() < 0 || volume->get<double>() > 1) {
            Log::Error("{}: 'volume' must be a number from 0 to 1", where);
            return std::nullopt;
        }
        group.volume = volume->get<float>();
    }
    const auto clips = json.find("clips");
    if (clips == json.end() || !clips->is_array()) {
        Log::Error("{}: 'clips' must be an array", where);
        return std::nullopt;
    }
    for (size_t i = 0; i < clips->size(); ++i) {
        const Json& item = (*clips)[i];
        // The number is the zero-based position in the file's array, so it stays right after
        // earlier clips were skipped.
        const std::string clipWhere = fmt::format("{} clip {}", where, i);
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) {
            Log::Error("{}: needs a string 'id'", clipWhere);
            continue;
        }
        const auto length = ReadLength(item, clipWhere);
        if (!length) continue;
        group.clips.push_back({item["id"].get<std::string>(), *length});
    }
    // Catches an empty array as well as one whose clips were all skipped above.
    if (group.clips.empty()) {
        Log::Error("{}: the group has no clips", where);
        return std::nullopt;
    }
    return group;
}

std::optional<Playlist> ReadPlaylist(const std::string& name, const Json& json,
                                     const std::string& where) {
    // A non-object gets the end iterator as a placeholder; the next test rejects it before
    // `tracks` is dereferenced.
    const auto tracks = json.is_object() ? json.find("tracks") : json.end();
    if (!json.is_object() || tracks == json.end() || !tracks->is_array()) {
        Log::Error("{}: needs a 'tracks' array", where);
        return std::nullopt;
    }
    Playlist playlist;
    playlist.controller = name;
    for (size_t i = 0; i < tracks->size(); ++i) {
        const Json& item = (*tracks)[i];
        const std::string trackWhere = fmt::format("{} track {}", where, i);
        if (!item.is_object() || !item.contains("clip") || !item["clip"].is_string()) {
            Log::Error("{}: needs a string 'clip'", trackWhere);
            continue;
        }
        PlaylistTrack track;
        track.clip = item["clip"].get<std::string>();
        // Length and loop are both read before either is tested, so a track with two faults
        // reports both in one load.
        const auto length = ReadLength(item, trackWhere);
        const auto loop = ReadFlag(item, "loop", trackWhere);
        if (!length || !loop) continue;
        // FindTrack returns the first match, so a second track with the same clip could not be
        // reached by name. Only accepted tracks count: one dropped for a bad length does not block
        // a later one with its clip.
        if (playlist.FindTrack(track.clip) >= 0) {
            Log::Error("{}: clip '{}' is listed twice", trackWhere, track.clip);
            continue;
        }
        track.length = *length;
        track.loop = *loop;
        playlist.tracks.push_back(std::move(track));
    }
    if (playlist.tracks.empty()) {
        Log::Error("{}: the playlist has no tracks", where);
        return std::nullopt;
    }
    return playlist;
}

}  // namespace

// The result indexes `tracks`, which leaves out rejected items, so it can differ from the position
// in the file.
int Playlist::FindTrack(std::string_view clip) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].clip == clip) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::vector<SoundGroup>> LoadSoundGroups(std::string_view path) {
    auto json = ReadNamedEntries(path);
    if (!json) return std::nullopt;
    std::vector<SoundGroup> groups;
    for (const auto& [name, item] : json->items()) {
        if (auto group = ReadGroup(name, item, fmt::format("{}: group '{}'", path, name))) {
            groups.push_back(std::move(*group));
        }
    }
    // Can be empty: a readable file without a valid group gives an empty list, not nullopt.
    return groups;
}

std::optional<std::vector<Playlist>> LoadPlaylists(std::string_view path) {
    auto json = ReadNamedEntries(path);
    if (!json) return std::nullopt;
    std::vector<Playlist> playlists;
    for (const auto& [name, item] : json->items()) {
        if (auto playlist =
                ReadPlaylist(name, item, fmt::format("{}: playlist '{}'", path, name))) {
            playlists.push_back(std::move(*playlist));
        }
    }
    // As with groups, an empty list means the file was read but held no valid playlist.
    return playlists;
}

}  // namespace engine
