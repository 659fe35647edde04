#pragma once
// DebugOptions: the options object the debug panel shows in development
// builds. It holds no game logic: every entry reads or writes process-wide
// state of the game core (the application object's and the camera director's
// debug overrides, Settings, the advert facade, the progression, the stored
// preferences). Nothing in the game calls it; the program registers it once
// the first scene is up.
//
// Its own state (process-wide, kept across level loads): the role every level
// loaded from the panel is played in (Imposter at start) and the chosen level
// number, mission number and level number in the mission (1 each).
//
// The entries, by category, in panel order ("v" a value entry, "b" a button,
// "r/o" shown only):
// - Level Navigation: GameMode v, LevelNumber v (below 2 reads 1),
//   PreviousLevel b, NextLevel b, ReloadLevel b (the current level's number
//   -1, +1, +0), LoadLevel b (the chosen number). See LoadLevelByNumber.
// - Mission Navigation: MissionNumber v, LevelNumberInMission v (below 2
//   read 1), LoadMission b (the progression's record for the pair, when
//   there is one, loaded in the chosen role).
// - NPC: NPCCount v (clamped to 1..8), OverrideNPCCount r/o, NPCSpeed v
//   (negative reads 0), OverrideNPCSpeed r/o.
// - Camera: OverrideCameraAngle v, OverrideCameraPosY v, OverrideCameraPosZ v
//   (each then re-applies the override on the scene's camera director, if
//   any), OverrideCamera v (any write flips the switch and logs
//   "Override Camera: True|False"; the cameras follow at the next change of
//   angle or offset or at the next director's initialisation).
// - Utilities: LogEnabled v, UnlockAllSkins b, ClearSavedPreferences b (logs,
//   then deletes every stored preference), ShowBanner b, HideBanner b,
//   HideUI r/o, ZoomedInCamera r/o, HideGem v (any write flips the switch and
//   logs "Gem Hidden: True|False"), ShowTestAds v.
// - Performance: StaticBatchingOn v (stored "StaticBatchingOn", default 1),
//   ShadowsEnabled v, ResolutionValue v (range 0..2), OutlineEnabled v,
//   DepthTexture v, BetterOutline v, FPS30 v, DisableFrameRate b (target
//   frame rate -1), SetVSync v (range 0..2), QualitySettings v, TurnOffNPC b.
// - A/B Test: PlayerImpowered v, LevelCollectionToUse v (stored switches that
//   only the panel reads).
// The four shown-only flags stay as the game has them: nothing switches them
// on. An entry whose target does not exist in this build (UnlockAllSkins:
// there is no skin shop yet; TurnOffNPC: Settings has no such operation) logs
// a warning and does nothing.
#include "core/managers/game_mode.h"
#include "engine/debug_panel/debug_options_set.h"

namespace engine {
class World;
}

class DebugOptions {
public:
#ifdef CORVALE_DEVELOPMENT
    static constexpr bool kAvailable = true;
#else
    static constexpr bool kAvailable = false;
#endif
    static constexpr const char* kTitle = "DebugOptions";
    static constexpr int kMaxLevelNumber = 300;
    static constexpr int kMinNPCCount = 1;
    static constexpr int kMaxNPCCount = 8;
    // Read when a level starts: its geometry is statically batched while 1.
    static constexpr const char* kStaticBatchingKey = "StaticBatchingOn";

    // Shows the options in the world's debug panel; in a release build it
    // shows nothing and returns false.
    static bool Register(engine::World& world);
    // Every entry, as Register shows them.
    static engine::DebugOptionsSet Entries();

    // Loading a level by number: only 0 to kMaxLevelNumber; the progression's
    // record for the number (none: nothing happens) is loaded in the chosen
    // role, which makes it the current level and loads its scene.
    static void LoadLevelByNumber(int levelNumber);

    static Corvale::Managers::GameModes Mode() {
        return _modes;
    }
    static int CurrentLevelNumber() {
        return _currentLevelNumber;
    }
    static int CurrentMissionNumber() {
        return _currentMissionNumber;
    }
    static int CurrentLevelNumberInMission() {
        return _currentLevelNumberInMission;
    }

    // The panel's own state back to its start values (tests).
    static void ResetForTests();

private:
    static void LoadMission();
    static void ApplyCameraOverride();

    static inline Corvale::Managers::GameModes _modes = Corvale::Managers::GameModes::Imposter;
    static inline int _currentLevelNumber = 1;
    static inline int _currentMissionNumber = 1;
    static inline int _currentLevelNumberInMission = 1;
};
