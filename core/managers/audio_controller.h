#pragma once
// AudioController: the game's audio facade over the engine's sound groups and
// playlists, one per level scene (the latest created is the instance). Its
// fields hold the names of the sound groups the game plays; components read
// the field from Instance() and pass it to Play.
//
// Rules (all operations are static):
// - The player's sound switch (AudioEnabled, on at first), the alarm count and
//   the playing alarm are process-wide: they outlive the level scenes.
// - Play plays a group once while audio is enabled; otherwise nothing.
// - Without a live facade, operations that need its fields or its playlist
//   (ButtonClick, PlayChaseMusic, StopChaseMusic, PlayAlarm) do nothing.
// - Chase music: PlayChaseMusic (audio enabled, a level that is not completed)
//   fades the playlist to 1 over 0.25 s and starts the "Chase" clip; while
//   "Chase" already plays it only fades. StopChaseMusic fades the playlist to 0
//   over 1 s and stops it 1 s later, a call bound to the facade's object; a
//   later PlayChaseMusic cancels that stop. A facade destroyed while its stop
//   is pending (the scene loader's clean-up kills the call, then the scene
//   goes) stops the playlist at once. Failures of the audio back end are
//   swallowed.
// - Alarm: every alarm source adds one (PlayAlarm) and takes one away
//   (StopAlarm, never below 0). The first source plays AlarmSFX; the alarm
//   fades out over 0.5 s once the count was 1 or less before a StopAlarm.
//   ResetAlarm sets the count to 0 and stops the alarm. A PlayAlarm with audio
//   off is not counted.
// - Switching audio off resets the alarm and stops the chase music; switching
//   it on again restarts neither.
#include <string>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"
#include "engine/schedule/scheduler.h"

namespace Corvale::Managers {

class AudioController final : public engine::Behaviour {
    ENGINE_TYPE(AudioController, engine::Behaviour)
public:
    static constexpr const char* kChaseClip = "Chase";
    static constexpr double kChaseFadeInSeconds = 0.25;
    static constexpr double kChaseFadeOutSeconds = 1.0;
    static constexpr double kAlarmFadeOutSeconds = 0.5;

    // The playlist controller that plays the chase music.
    std::string m_PlaylistController = "Music";

    // Sound groups, by the name each field holds.
    std::string ButtonClickSFX = "ButtonClickSFX";
    std::string GameWonSFX = "GameWonSFX";
    std::string ChestClickSFX = "ChestClickSFX";
    std::string ChestOpenSFX = "ChestOpenSFX";
    std::string GemUnlockedSFX = "GemUnlockedSFX";
    std::string GemIncreasedSFX = "GemIncreasedSFX";
    std::string BallonItemCollectSFX = "BallonItemCollectSFX";
    std::string PlayerFootstepsSFX = "PlayerFootstepsSFX";
    std::string NPCFootstepsSFX = "NPCFootstepsSFX";
    std::string PlayerSwimSFX = "PlayerSwimSFX";
    std::string WaterGotInSplashSFX = "WaterGotInSplashSFX";
    std::string WaterGotOutSplashSFX = "WaterGotOutSplashSFX";
    std::string SwingSFX = "SwingSFX";
    std::string KilledSFX = "KilledSFX";
    std::string GemBallonPopSFX = "GemBallonPopSFX";
    std::string BonusNPCKilledSFX = "BonusNPCKilledSFX";
    std::string GemCollectSFX = "GemCollectSFX";
    std::string GemSingleCollectSFX = "GemSingleCollectSFX";
    std::string AlertSFX = "AlertSFX";
    std::string WallHitSFX = "WallHitSFX";
    std::string ImposterTransitionSFX = "ImposterTransitionSFX";
    std::string PunchSFX = "PunchSFX";
    std::string ThudSFX = "ThudSFX";
    std::string TeleportInSFX = "TeleportInSFX";
    std::string TeleportOutSFX = "TeleportOutSFX";
    std::string JumpSFX = "JumpSFX";
    std::string JumpLandingSFX = "JumpLandingSFX";
    std::string SpeedBoosterSFX = "SpeedBoosterSFX";
    std::string StandableButtonSFX = "StandableButtonSFX";
    std::string InvisibilityOnSFX = "InvisibilityOnSFX";
    std::string InvisibilityOffSFX = "InvisibilityOffSFX";
    std::string SkinRandomUnlockSFX = "SkinRandomUnlockSFX";
    std::string SpecialItemShownSFX = "SpecialItemShownSFX";
    std::string VentSFX = "VentSFX";
    std::string AlarmSFX = "AlarmSFX";
    std::string ElectricLaserHitSFX = "ElectricLaserHitSFX";
    std::string ElectricLaserOffSFX = "ElectricLaserOffSFX";
    std::string ReviveSFX = "ReviveSFX";
    std::string TurretFireSFX = "TurretFireSFX";
    std::string CageUnlockedSFX = "CageUnlockedSFX";
    std::string ShieldGuardSFX = "ShieldGuardSFX";
    std::string BonusLevelChestOpenSFX = "BonusLevelChestOpenSFX";
    std::string BonusLevelChestCollectedSFX = "BonusLevelChestCollectedSFX";
    std::string WoodenCrateBrokenSFX = "WoodenCrateBrokenSFX";

    static AudioController* Instance();

    static void Play(std::string_view soundGroup, float volume, float pitch = 1.0f);
    // ButtonClickSFX at volume 1.
    static void ButtonClick();

    static void PlayChaseMusic();
    static void StopChaseMusic();

    static void PlayAlarm();
    static void StopAlarm();
    static void ResetAlarm();
    // How many alarm sources are on.
    static int AlarmPlayingCurrently() { return _alarmPlayingCurrently; }

    static bool AudioEnabled() { return _audioEnabled; }
    static void SetAudioAsEnabled(bool enabled);

    // Back to a fresh run: audio on, no alarm source, no alarm sound.
    static void ResetForTests();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline bool _audioEnabled = true;
    static inline int _alarmPlayingCurrently = 0;
    static inline engine::SoundHandle _alarmPlaySoundResult;

    engine::CallHandle _playlistStopCall;
    bool _playlistStopPending = false;
};

}  // namespace Corvale::Managers
