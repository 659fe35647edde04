/*
 * Simulates sound playback as timed state, with no audio output. Playing a group picks a clip,
 * adds a voice and logs the play, while a playlist keeps one current track and a fader. Levels are
 * computed from the real-time clock when asked for, but voices and tracks that have run out are
 * removed or advanced only in the frame's timer step. Sound and playlist files load lazily at the
 * first lookup, and the static facade at the end forwards to the current world's system, doing
 * nothing when there is no world.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

double AudioSystem::Now() const {
    // Starts, fades and ends must all use this one clock, or their comparisons would drift apart.
    return world().clock().UnscaledTime();
}

bool AudioSystem::LoadSounds(std::string_view path) {
    // Set before loading, so a failed load is not retried at each lookup, and an explicit load
    // keeps the default file from replacing it later.
    _soundsTried = true;
    auto groups = LoadSoundGroups(path);
    if (!groups) return false;
    _groups = std::move(*groups);
    // Positions belong to the old groups. Voices already playing hold their own copies of the
    // group's values and go on.
    _nextClip.clear();
    return true;
}

bool AudioSystem::LoadPlaylists(std::string_view path) {
    _playlistsTried = true;
    // The qualifier picks the free function; the plain name would find this method.
    auto playlists = engine::LoadPlaylists(path);
    if (!playlists) return false;
    // Track and fader state goes with the old playlists, so whatever they played ends here.
    _playlists.clear();
    for (Playlist& playlist : *playlists) _playlists.push_back({std::move(playlist)});
    return true;
}

void AudioSystem::EnsureSounds() {
    if (!_soundsTried) LoadSounds();
}

// The pointer refers into the group list and is good until the next successful LoadSounds. With
// duplicate names the first group wins.
const SoundGroup* AudioSystem::FindGroup(std::string_view name) {
    EnsureSounds();
    for (const SoundGroup& group : _groups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

void AudioSystem::WarnOnce(std::string key, std::string_view message) {
    // Insertion succeeds only the first time for a key. Callers prefix keys with the kind of name,
    // so a group and a playlist of the same name each get their warning.
    if (_warned.insert(std::move(key)).second) Log::Warning("Audio: {}", message);
}

void AudioSystem::Record(std::string name, std::string clip, std::string playlist, float volume,
                         float pitch, bool audible) {
    const Clock& clock = world().clock();
    _plays.push_back({std::move(name), std::move(clip), std::move(playlist), volume, pitch,
                      clock.Time(), clock.UnscaledTime(), clock.FrameCount(), audible});
}

// Sounds ----------------------------------------------------------------------

SoundHandle AudioSystem::Play(std::string_view groupName, float volume, float pitch) {
    const SoundGroup* group = FindGroup(groupName);
    if (!group) {
        WarnOnce("group:" + std::string(groupName), fmt::format("no sound group '{}'", groupName));
        return {};
    }
    // Comes before the clip is chosen, so muted plays do not advance the group's turn.
    if (_muted) {
        Record(group->name, {}, {}, volume, pitch, false);
        return {};
    }
    float playPitch = pitch;
    // The negated test catches NaN as well. The record below still gets the pitch as asked.
    if (!(pitch > 0)) {
        Log::Warning("Audio: pitch {} of '{}' must be above 0; playing at 1", pitch, groupName);
        playPitch = 1;
    }
    // A new entry starts at 0, so three clips play as 0, 1, 2, 0. The group must have at least one
    // clip for the modulo.
    size_t& next = _nextClip[group->name];
    const SoundClip& clip = group->clips[next % group->clips.size()];
    next = (next + 1) % group->clips.size();

    auto voice = std::make_shared<Voice>();
    voice->id = _nextVoiceId++;
    voice->group = group->name;
    voice->clip = clip.id;
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    voice->pitch = playPitch;
    voice->groupVolume = group->volume;
    voice->loop = group->loop;
    voice->startRealTime = Now();
    // A 3 s clip at pitch 1.5 lasts 2 s.
    voice->duration = clip.length / playPitch;
    // This list owns the voice and handles only watch it, so erasing it here ends them, unless
    // someone still holds the pointer from Get.
    _voices.push_back(voice);
    Record(group->name, clip.id, {}, volume, pitch, true);
    return SoundHandle(voice);
}

// Matches by identity, which turns a read-only handle into a voice this system may change. An
// empty or ended handle, or one of another world's voice, finds nothing.
Voice* AudioSystem::Find(const SoundHandle& handle) const {
    const auto target = handle.Get();
    for (const auto& voice : _voices) {
        if (voice == target) return voice.get();
    }
    return nullptr;
}

void AudioSystem::FadeOut(const SoundHandle& handle, double seconds) {
    Voice* voice = Find(handle);
    if (!voice) return;
    if (seconds <= 0) {
        Stop(handle);
        return;
    }
    voice->fader.FadeTo(0, seconds, Now());
    // The voice stays in the list until the timer step sees the fade done; a voice that does not
    // loop may run out before that.
    voice->stopAfterFade = true;
}

void AudioSystem::Stop(const SoundHandle& handle) {
    const auto target = handle.Get();
    if (target) std::erase_if(_voices, [&target](const auto& voice) { return voice == target; });
}

float AudioSystem::VoiceVolume(const SoundHandle& handle) const {
    auto voice = handle.Get();
    // Play volume 0.5, group volume 0.8 and a fade at 0.5 give 0.2.
    return voice ? voice->volume * voice->groupVolume * voice->fader.Level(Now()) : 0.0f;
}

int AudioSystem::PlayingCount(std::string_view group) const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [group](const auto& v) { return v->group == group; }));
}

// Playlists -------------------------------------------------------------------

AudioSystem::PlaylistState* AudioSystem::FindPlaylist(std::string_view controller) {
    // The pointer returned points into the playlist list, so it must not be kept across a
    // LoadPlaylists.
    if (!_playlistsTried) LoadPlaylists();
    for (PlaylistState& state : _playlists) {
        if (state.playlist.controller == controller) return &state;
    }
    WarnOnce("playlist:" + std::string(controller),
             fmt::format("no playlist controller '{}'", controller));
    return nullptr;
}

bool AudioSystem::PlayTrack(std::string_view controller, std::string_view track,
                            double fadeInSeconds) {
    PlaylistState* state = FindPlaylist(controller);
    if (!state) return false;
    const int index = state->playlist.FindTrack(track);
    if (index < 0) {
        WarnOnce("track:" + std::string(controller) + "/" + std::string(track),
                 fmt::format("playlist '{}' has no track '{}'", controller, track));
        return false;
    }
    const std::string& clip = state->playlist.tracks[index].clip;
    // Checked after the names, so unknown controllers and tracks warn even when muted.
    if (_muted) {
        Record(clip, {}, state->playlist.controller, 1, 1, false);
        return false;
    }
    const double now = Now();
    // FadePlaylist can move the fader of a stopped playlist, so a fresh start resets it to
    // silence. One that is playing keeps its level and fades on from there.
    if (state->track < 0) state->fader = Fader(0);
    // The same track keeps its start time and so goes on instead of restarting.
    if (state->track != index) {
        state->track = index;
        state->trackStart = now;
    }
    state->fader.FadeTo(1, fadeInSeconds, now);
    // Cancels a pending stop; otherwise the timer step would end the track as soon as this fade-in
    // finished.
    state->stopAfterFade = false;
    Record(clip, clip, state->playlist.controller, 1, 1, true);
    return true;
}

void AudioSystem::StopPlaylist(std::string_view controller, double fadeOutSeconds) {
    PlaylistState* state = FindPlaylist(controller);
    if (!state || state->track < 0) return;
    if (fadeOutSeconds <= 0) {
        state->track = -1;
        state->fader = Fader(0);
        return;
    }
    state->fader.FadeTo(0, fadeOutSeconds, Now());
    state->stopAfterFade = true;
}

void AudioSystem::FadePlaylist(std::string_view controller, float volume, double seconds) {
    PlaylistState* state = FindPlaylist(controller);
    if (!state) return;
    state->fader.FadeTo(std::clamp(volume, 0.0f, 1.0f), seconds, Now());
    // Fading to 0 this way leaves the track running in silence, and also revokes a stop that was
    // waiting.
    state->stopAfterFade = false;
}

bool AudioSystem::IsPlaylistPlaying(std::string_view controller) {
    const PlaylistState* state = FindPlaylist(controller);
    return state && state->track >= 0;
}

std::string_view AudioSystem::PlaylistTrack(std::string_view controller) {
    const PlaylistState* state = FindPlaylist(controller);
    if (!state || state->track < 0) return {};
    // A view into the playlist's own string, valid until the playlists are replaced.
    return state->playlist.tracks[state->track].clip;
}

float AudioSystem::PlaylistVolume(std::string_view controller) {
    const PlaylistState* state = FindPlaylist(controller);
    return state ? state->fader.Level(Now()) : 0.0f;
}

int AudioSystem::PlayCount(std::string_view name, bool audibleOnly) const {
    return static_cast<int>(std::count_if(_plays.begin(), _plays.end(), [&](const PlayRecord& p) {
        return p.name == name && (p.audible || !audibleOnly);
    }));
}

// Frame -----------------------------------------------------------------------

void AudioSystem::OnFrameTimers() {
    const double now = Now();
    std::erase_if(_voices, [now](const std::shared_ptr<Voice>& voice) {
        // A finished fade-out ends looping voices too; without one, the length test below never
        // ends them.
        if (voice->stopAfterFade && voice->fader.Done(now)) return true;
        return !voice->loop && now >= voice->startRealTime + voice->duration;
    });
    for (PlaylistState& state : _playlists) {
        if (state.track < 0) continue;
        // Tested before the track change, so a playlist that has faded out does not move on to
        // another track.
        if (state.stopAfterFade && state.fader.Done(now)) {
            state.track = -1;
            state.fader = Fader(0);
            continue;
        }
        // Tracks that do not loop give way to the next at their end.
        while (state.track >= 0 && !state.playlist.tracks[state.track].loop &&
               now >= state.trackStart + state.playlist.tracks[state.track].length) {
            // Moves the start by the track's length, not to the current time, so a late frame
            // loses nothing. With tracks of 10 s and 5 s and a frame at 12 s, the second counts as
            // started at 10 and ends at 15; a frame at 16 s would pass both.
            state.trackStart += state.playlist.tracks[state.track].length;
            const int next = state.track + 1;
            if (next >= static_cast<int>(state.playlist.tracks.size())) {
                state.track = -1;
                state.fader = Fader(0);
                break;
            }
            state.track = next;
        }
    }
}

// Facade ----------------------------------------------------------------------

AudioSystem* Audio::Current() {
    World* world = World::Current();
    // Null without a current world; the shorthands below then do nothing or return false or an
    // empty handle.
    return world ? &world->System<AudioSystem>() : nullptr;
}

SoundHandle Audio::Play(std::string_view group, float volume, float pitch) {
    AudioSystem* audio = Current();
    return audio ? audio->Play(group, volume, pitch) : SoundHandle();
}

void Audio::FadeOut(const SoundHandle& handle, double seconds) {
    if (AudioSystem* audio = Current()) audio->FadeOut(handle, seconds);
}

void Audio::Stop(const SoundHandle& handle) {
    if (AudioSystem* audio = Current()) audio->Stop(handle);
}

bool Audio::PlayTrack(std::string_view controller, std::string_view track, double fadeInSeconds) {
    AudioSystem* audio = Current();
    return audio && audio->PlayTrack(controller, track, fadeInSeconds);
}

void Audio::StopPlaylist(std::string_view controller, double fadeOutSeconds) {
    if (AudioSystem* audio = Current()) audio->StopPlaylist(controller, fadeOutSeconds);
}

void Audio::FadePlaylist(std::string_view controller, float volume, double seconds) {
    if (AudioSystem* audio = Current()) audio->FadePlaylist(controller, volume, seconds);
}

bool Audio::IsPlaylistPlaying(std::string_view controller) {
    AudioSystem* audio = Current();
    return audio && audio->IsPlaylistPlaying(controller);
}

void Audio::SetMuted(bool muted) {
    if (AudioSystem* audio = Current()) audio->SetMuted(muted);
}

bool Audio::IsMuted() {
    AudioSystem* audio = Current();
    return audio && audio->IsMuted();
}

}  // namespace engine
