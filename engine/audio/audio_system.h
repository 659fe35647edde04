#pragma once
// AudioSystem: the world's sounds, headless. Everything it does is state that
// tests read: voices playing, playlist tracks and volumes, and a record of
// every play.
//
// Sound groups (sound_bank.h) load from content/audio/sounds.json on first use
// unless LoadSounds named another file; playlists likewise from
// content/audio/playlists.json.
//
// Rules:
// - Play(group, volume, pitch) starts a voice on one of the group's clips, in
//   turn (round robin, so the shared random generator is not drawn). The
//   voice's volume is the play's volume (clamped to 0..1) x the group's; a
//   pitch above 0 shortens it to length / pitch (a pitch <= 0 is a warning
//   and plays at 1). A voice of a looping group plays until stopped; others
//   end by themselves once their length of real time has passed.
// - An unknown group is a warning (once per name) and starts no voice; it is
//   not recorded.
// - Muted, a play starts no voice and no track but is recorded with
//   audible = false. Muting leaves what already plays alone.
// - Fades run on real time (they go on at time scale 0) and belong to this
//   system: no scheduler or tween kill of a scene change touches them, and
//   voices and playlists play on across scene changes until stopped.
// - A playlist plays one track at a time. PlayTrack starts the named track
//   (a track already playing goes on) and fades the playlist's volume up to 1
//   from 0, or from its current volume while it was playing; StopPlaylist
//   fades it to 0 and then stops it; FadePlaylist moves the volume without
//   stopping. A new fade replaces the running one and a stop waiting for it.
//   A track that does not loop gives way to the next one at its end, and the
//   playlist stops after its last track.
// - Voices end, fades finish and tracks change in the frame's timer phase.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/fader.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/world_system.h"

namespace engine {

inline constexpr std::string_view kSoundsPath = "audio/sounds.json";
inline constexpr std::string_view kPlaylistsPath = "audio/playlists.json";

struct Voice {
    int id = 0;
    std::string group;
    std::string clip;
    float volume = 1;  // the play's volume, clamped
    float pitch = 1;
    float groupVolume = 1;
    bool loop = false;
    double startRealTime = 0;
    double duration = 0;  // real seconds
    Fader fader;
    bool stopAfterFade = false;
};

// A playing voice, or none once it has ended or was stopped.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(std::weak_ptr<const Voice> voice) : _voice(std::move(voice)) {}

    bool IsPlaying() const { return !_voice.expired(); }
    // The voice while it plays, else nullptr.
    std::shared_ptr<const Voice> Get() const { return _voice.lock(); }

private:
    std::weak_ptr<const Voice> _voice;
};

// One call of Play or of PlayTrack that named a known sound (a playlist moving
// on to its next track by itself is not a call).
struct PlayRecord {
    std::string name;      // the group, or the track's clip
    std::string clip;      // the clip played (empty when muted)
    std::string playlist;  // the playlist controller for tracks, else empty
    float volume = 1;      // as asked
    float pitch = 1;       // as asked
    double time = 0;       // scaled time of the frame
    double realTime = 0;   // real time of the frame
    int64_t frame = 0;
    bool audible = true;  // false when muted
};

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world) : WorldSystem(world) {}
    int PhaseOrder() const override { return 60; }

    // Replaces the sound groups (or playlists) with those of the file; false
    // when the file cannot be read (the old set is kept).
    bool LoadSounds(std::string_view path = kSoundsPath);
    bool LoadPlaylists(std::string_view path = kPlaylistsPath);
    const SoundGroup* FindGroup(std::string_view name);

    // Sounds --------------------------------------------------------------
    SoundHandle Play(std::string_view group, float volume = 1, float pitch = 1);
    // Fades a voice to silence over real seconds, then ends it (at once for
    // seconds <= 0).
    void FadeOut(const SoundHandle& handle, double seconds);
    void Stop(const SoundHandle& handle);
    // The voice's volume now (group x play x fade), 0 once it has ended.
    float VoiceVolume(const SoundHandle& handle) const;
    const std::vector<std::shared_ptr<Voice>>& Voices() const { return _voices; }
    int PlayingCount(std::string_view group) const;

    // Playlists -------------------------------------------------------------
    // False (a warning) for an unknown controller or track, or when muted.
    bool PlayTrack(std::string_view controller, std::string_view track, double fadeInSeconds = 0);
    void StopPlaylist(std::string_view controller, double fadeOutSeconds = 0);
    void FadePlaylist(std::string_view controller, float volume, double seconds);
    bool IsPlaylistPlaying(std::string_view controller);
    // The clip of the current track; empty when stopped.
    std::string_view PlaylistTrack(std::string_view controller);
    float PlaylistVolume(std::string_view controller);

    // Master mute -------------------------------------------------------------
    void SetMuted(bool muted) { _muted = muted; }
    bool IsMuted() const { return _muted; }

    // Record of plays ---------------------------------------------------------
    const std::vector<PlayRecord>& Plays() const { return _plays; }
    // Plays of `name` (group or track clip); audible ones only by default.
    int PlayCount(std::string_view name, bool audibleOnly = true) const;
    void ClearPlays() { _plays.clear(); }

    void OnFrameTimers() override;

private:
    struct PlaylistState {
        Playlist playlist;
        int track = -1;  // -1 when stopped
        double trackStart = 0;
        Fader fader{0};
        bool stopAfterFade = false;
    };

    double Now() const;
    void EnsureSounds();
    PlaylistState* FindPlaylist(std::string_view controller);
    void Record(std::string name, std::string clip, std::string playlist, float volume, float pitch,
                bool audible);
    Voice* Find(const SoundHandle& handle) const;
    void WarnOnce(std::string key, std::string_view message);

    bool _soundsTried = false;
    bool _playlistsTried = false;
    std::vector<SoundGroup> _groups;
    std::unordered_map<std::string, size_t> _nextClip;
    std::vector<std::shared_ptr<Voice>> _voices;
    std::vector<PlaylistState> _playlists;
    std::vector<PlayRecord> _plays;
    std::unordered_set<std::string> _warned;
    int _nextVoiceId = 1;
    bool _muted = false;
};

// Static shorthands on the current world's audio system.
class Audio {
public:
    static SoundHandle Play(std::string_view group, float volume = 1, float pitch = 1);
    static void FadeOut(const SoundHandle& handle, double seconds);
    static void Stop(const SoundHandle& handle);
    static bool PlayTrack(std::string_view controller, std::string_view track,
                          double fadeInSeconds = 0);
    static void StopPlaylist(std::string_view controller, double fadeOutSeconds = 0);
    static void FadePlaylist(std::string_view controller, float volume, double seconds);
    static bool IsPlaylistPlaying(std::string_view controller);
    static void SetMuted(bool muted);
    static bool IsMuted();
    static AudioSystem* Current();
};

}  // namespace engine
