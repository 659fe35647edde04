/*
 * The static operations look up the live instance for its authored names and then drive the
 * engine's audio. State is split by lifetime: the switch and the alarm are static, while the
 * delayed playlist stop, its handle and its pending flag belong to one instance. StopChaseMusic
 * raises that flag, and the delayed call, a new PlayChaseMusic or OnDestroy lowers it, so a faded
 * playlist has one party responsible for stopping it. The alarm is a single sound shared by
 * counted sources.
 */
#include "core/managers/audio_controller.h"

#include <exception>

#include "core/managers/level_controller.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Corvale::Managers {

AudioController* AudioController::Instance() {
    return engine::SceneInstance<AudioController>::Get();
}

void AudioController::OnCreate() {
    engine::SceneInstance<AudioController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void AudioController::OnDestroy() {
    engine::SceneInstance<AudioController>::Release(*this);
    if (!_playlistStopPending) return;
    // The delayed stop dies with this object (or was killed before); without
    // it the faded playlist would play on silently for ever.
    _playlistStopPending = false;
    // A failing back end is logged here, so that its exception does not leave the destruction
    // callback.
    try {
        world().System<engine::AudioSystem>().StopPlaylist(m_PlaylistController);
    } catch (const std::exception& error) {
        engine::Log::Warning("Stopping the chase music failed: {}", error.what());
    }
}

void AudioController::Play(std::string_view soundGroup, float volume, float pitch) {
    // The switch is tested only when a sound starts; turning it off later does not reach a sound
    // started here.
    if (!_audioEnabled) return;
    engine::Audio::Play(soundGroup, volume, pitch);
}

void AudioController::ButtonClick() {
    // The instance is needed just for the group name; Play itself works without one.
    if (AudioController* audio = Instance()) Play(audio->ButtonClickSFX, 1.0f);
}

void AudioController::PlayChaseMusic() {
    AudioController* audio = Instance();
    const LevelController* level = LevelController::Instance();
    if (!audio || !_audioEnabled || !level || level->IsCompleted()) return;
    // A new chase outlives a stop still waiting from the last one.
    audio->_playlistStopCall.Kill();
    // Lowering the flag together with killing the call keeps OnDestroy from treating the old stop
    // as still owed.
    audio->_playlistStopPending = false;
    const std::string& controller = audio->m_PlaylistController;
    engine::AudioSystem* system = engine::Audio::Current();
    if (!system) return;
    // The clip may still be fading out after StopChaseMusic, in which case raising its volume is
    // enough. Another track, or none, needs PlayTrack.
    if (system->PlaylistTrack(controller) == kChaseClip) {
        system->FadePlaylist(controller, 1.0f, kChaseFadeInSeconds);
    } else {
        system->PlayTrack(controller, kChaseClip, kChaseFadeInSeconds);
    }
}

void AudioController::StopChaseMusic() {
    AudioController* audio = Instance();
    if (!audio) return;
    const std::string controller = audio->m_PlaylistController;
    // If the fade throws, no stop is scheduled and the pending flag keeps its earlier value. If
    // scheduling throws, the flag is already up, so OnDestroy still stops the playlist.
    try {
        engine::Audio::FadePlaylist(controller, 0, kChaseFadeOutSeconds);
        engine::CallOptions options;
        options.owner = &audio->gameObject();
        const engine::Ref<AudioController> self(audio);
        // A repeated request replaces the waiting stop instead of adding one: requests at 0 s and
        // 0.6 s lead to a single stop at 1.6 s.
        audio->_playlistStopCall.Kill();
        audio->_playlistStopPending = true;
        // The callback holds its own copy of the controller name and reaches the facade through a
        // Ref, so it reads no field of an object that may be gone by then.
        audio->_playlistStopCall = engine::Schedule::After(
            kChaseFadeOutSeconds,
            [self, controller] {
                // Lowered before the stop is tried, so a stop that throws still counts as done and
                // OnDestroy does not repeat it.
                if (AudioController* owner = self.Get()) owner->_playlistStopPending = false;
                try {
                    engine::Audio::StopPlaylist(controller);
                } catch (const std::exception&) {
                }
            },
            options);
    } catch (const std::exception& error) {
        engine::Log::Warning("Stopping the chase music failed: {}", error.what());
    }
}

void AudioController::PlayAlarm() {
    AudioController* audio = Instance();
    if (!audio || !_audioEnabled) return;
    // The old count is compared: three sources starting in turn play the sound once, on the step
    // from 0 to 1, and leave the count at 3.
    if (_alarmPlayingCurrently++ == 0) {
        _alarmPlaySoundResult = engine::Audio::Play(audio->AlarmSFX, 1.0f, 1.0f);
    }
}

void AudioController::StopAlarm() {
    // The count before the decrement decides. From 3 to 2 the alarm sounds on; from 1 to 0 it
    // fades. An old count of 0 also reaches the fade, which ResetAlarm relies on.
    const int before = _alarmPlayingCurrently;
    if (_alarmPlayingCurrently > 0) --_alarmPlayingCurrently;
    if (before > 1) return;
    if (_alarmPlaySoundResult.IsPlaying()) {
        engine::Audio::FadeOut(_alarmPlaySoundResult, kAlarmFadeOutSeconds);
    }
    // With the handle emptied, a further StopAlarm does not fade the same sound again.
    _alarmPlaySoundResult = {};
}

void AudioController::ResetAlarm() {
    // Zeroing comes first so that StopAlarm passes its early return; with 4 sources still counted
    // it would only go down to 3 and leave the alarm on.
    _alarmPlayingCurrently = 0;
    StopAlarm();
}

void AudioController::SetAudioAsEnabled(bool enabled) {
    _audioEnabled = enabled;
    if (enabled) return;
    // Neither clean-up call tests the switch, so both still work after it has been turned off
    // above.
    ResetAlarm();
    StopChaseMusic();
}

// Covers the static state only: a pending playlist stop stays with its instance, and the alarm
// handle is dropped without fading its sound.
void AudioController::ResetForTests() {
    _audioEnabled = true;
    _alarmPlayingCurrently = 0;
    _alarmPlaySoundResult = {};
}

}  // namespace Corvale::Managers

// The registered names are string literals that repeat the members' spelling, so renaming a member
// does not rename its field. The pending stop and the static alarm state are not registered.
ENGINE_DEFINE_TYPE(Corvale::Managers::AudioController, "AudioController") {
    using Corvale::Managers::AudioController;
    type.Field("m_PlaylistController", &AudioController::m_PlaylistController);
    type.Field("ButtonClickSFX", &AudioController::ButtonClickSFX);
    type.Field("GameWonSFX", &AudioController::GameWonSFX);
    type.Field("ChestClickSFX", &AudioController::ChestClickSFX);
    type.Field("ChestOpenSFX", &AudioController::ChestOpenSFX);
    type.Field("GemUnlockedSFX", &AudioController::GemUnlockedSFX);
    type.Field("GemIncreasedSFX", &AudioController::GemIncreasedSFX);
    type.Field("BallonItemCollectSFX", &AudioController::BallonItemCollectSFX);
    type.Field("PlayerFootstepsSFX", &AudioController::PlayerFootstepsSFX);
    type.Field("NPCFootstepsSFX", &AudioController::NPCFootstepsSFX);
    type.Field("PlayerSwimSFX", &AudioController::PlayerSwimSFX);
    type.Field("WaterGotInSplashSFX", &AudioController::WaterGotInSplashSFX);
    type.Field("WaterGotOutSplashSFX", &AudioController::WaterGotOutSplashSFX);
    type.Field("SwingSFX", &AudioController::SwingSFX);
    type.Field("KilledSFX", &AudioController::KilledSFX);
    type.Field("GemBallonPopSFX", &AudioController::GemBallonPopSFX);
    type.Field("BonusNPCKilledSFX", &AudioController::BonusNPCKilledSFX);
    type.Field("GemCollectSFX", &AudioController::GemCollectSFX);
    type.Field("GemSingleCollectSFX", &AudioController::GemSingleCollectSFX);
    type.Field("AlertSFX", &AudioController::AlertSFX);
    type.Field("WallHitSFX", &AudioController::WallHitSFX);
    type.Field("ImposterTransitionSFX", &AudioController::ImposterTransitionSFX);
    type.Field("PunchSFX", &AudioController::PunchSFX);
    type.Field("ThudSFX", &AudioController::ThudSFX);
    type.Field("TeleportInSFX", &AudioController::TeleportInSFX);
    type.Field("TeleportOutSFX", &AudioController::TeleportOutSFX);
    type.Field("JumpSFX", &AudioController::JumpSFX);
    type.Field("JumpLandingSFX", &AudioController::JumpLandingSFX);
    type.Field("SpeedBoosterSFX", &AudioController::SpeedBoosterSFX);
    type.Field("StandableButtonSFX", &AudioController::StandableButtonSFX);
    type.Field("InvisibilityOnSFX", &AudioController::InvisibilityOnSFX);
    type.Field("InvisibilityOffSFX", &AudioController::InvisibilityOffSFX);
    type.Field("SkinRandomUnlockSFX", &AudioController::SkinRandomUnlockSFX);
    type.Field("SpecialItemShownSFX", &AudioController::SpecialItemShownSFX);
    type.Field("VentSFX", &AudioController::VentSFX);
    type.Field("AlarmSFX", &AudioController::AlarmSFX);
    type.Field("ElectricLaserHitSFX", &AudioController::ElectricLaserHitSFX);
    type.Field("ElectricLaserOffSFX", &AudioController::ElectricLaserOffSFX);
    type.Field("ReviveSFX", &AudioController::ReviveSFX);
    type.Field("TurretFireSFX", &AudioController::TurretFireSFX);
    type.Field("CageUnlockedSFX", &AudioController::CageUnlockedSFX);
    type.Field("ShieldGuardSFX", &AudioController::ShieldGuardSFX);
    type.Field("BonusLevelChestOpenSFX", &AudioController::BonusLevelChestOpenSFX);
    type.Field("BonusLevelChestCollectedSFX", &AudioController::BonusLevelChestCollectedSFX);
    type.Field("WoodenCrateBrokenSFX", &AudioController::WoodenCrateBrokenSFX);
}
