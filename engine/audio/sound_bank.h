#pragma once
// Sound groups and playlists, read from content.
//
// Sound groups (content/audio/sounds.json): group name -> clips and settings.
//   {"Click": {"clips": [{"id": "click_a", "length": 0.2}], "volume": 0.8, "loop": false}}
// "volume" (0..1) defaults to 1, "loop" to false; every clip needs an id and a
// length in seconds above 0; a group needs at least one clip.
//
// Playlists (content/audio/playlists.json): controller name -> tracks.
//   {"Music": {"tracks": [{"clip": "Chase", "length": 42, "loop": true}]}}
// A track is named by its clip id; "length" (seconds, above 0) is required,
// "loop" defaults to false.
//
// A file that cannot be read gives no result; each bad group, clip, playlist
// or track is an error line naming the file and the item, and is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundClip {
    std::string id;
    double length = 0;
};

struct SoundGroup {
    std::string name;
    std::vector<SoundClip> clips;
    float volume = 1;
    bool loop = false;
};

struct PlaylistTrack {
    std::string clip;
    double length = 0;
    bool loop = false;
};

struct Playlist {
    std::string controller;
    std::vector<PlaylistTrack> tracks;

    // Index of the track with this clip id, or -1.
    int FindTrack(std::string_view clip) const;
};

std::optional<std::vector<SoundGroup>> LoadSoundGroups(std::string_view path);
std::optional<std::vector<Playlist>> LoadPlaylists(std::string_view path);

}  // namespace engine
