/*
 * Builds the debug panel's entries and hands them to the world's DebugPanel. Register passes on
 * the set made by Entries(), whose lambdas capture no object and work on static state, so they
 * need no DebugOptions instance. The navigation values are only stored when edited; a level loads
 * when a button is pressed, through LoadLevelByNumber or LoadMission, which look up the mission
 * info and start it with the chosen _modes. The other entries act on the game's controllers,
 * settings, adverts and saved preferences directly.
 */
#include "devtools/debug_options/debug_options.h"

#include <algorithm>

#include "core/cameras/camera_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_controller.h"
#include "core/managers/settings.h"
#include "core/utilities/ads_controller.h"
#include "engine/core/world.h"
#include "engine/debug_panel/debug_panel.h"
#include "engine/log/log.h"
#include "engine/services/prefs.h"

using Corvale::Cameras::CameraController;
using Corvale::LevelManagement::LevelManager;
using Corvale::Managers::GameController;
using Corvale::Managers::GameModes;
using Corvale::Managers::Settings;
using Corvale::Utilities::AdsController;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The progression, or none (logged): the panel then does nothing.
LevelManager* Progression() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) engine::Log::Warning("DebugOptions: no level progression to load from");
    return manager;
}

void Missing(const char* entry, const char* why) {
    engine::Log::Warning("DebugOptions: {} does nothing: {}", entry, why);
}

}  // namespace

bool DebugOptions::Register(engine::World& world) {
    // The result tells the caller whether the panel was given the entries; when it is false, the
    // world has not been touched.
    if (!kAvailable) return false;
    world.System<engine::DebugPanel>().Show(Entries());
    return true;
}

void DebugOptions::LoadLevelByNumber(int levelNumber) {
    // Both ends are allowed, 0 and kMaxLevelNumber. Anything outside is dropped without a log
    // line, which also covers the buttons that step by one: PreviousLevel at level 0 asks for -1
    // and nothing happens.
    if (levelNumber < 0 || levelNumber > kMaxLevelNumber) return;
    LevelManager* manager = Progression();
    if (!manager) return;
    // A number inside the range may still have no mission info; the request then ends here and the
    // current level stays.
    if (auto info = manager->GetMissionInfo(levelNumber)) manager->LoadLevel(*info, _modes);
}

void DebugOptions::LoadMission() {
    LevelManager* manager = Progression();
    if (!manager) return;
    // There is no range check as in LoadLevelByNumber. The setters in Entries() keep both numbers
    // at 1 or more, and a pair that is too high is expected to come back without info, which loads
    // nothing.
    if (auto info = manager->GetMissionInfo(_currentMissionNumber, _currentLevelNumberInMission)) {
        manager->LoadLevel(*info, _modes);
    }
}

void DebugOptions::ApplyCameraOverride() {
    // The override values are static and can be edited with no camera controller in the scene.
    // They are kept in that case, and only the immediate update is skipped.
    if (CameraController* director = CameraController::Instance()) {
        director->UpdateOverrideCameraPos();
    }
}

// Resets just the four navigation values that this class owns. Overrides written through the panel
// into GameController, CameraController, Settings or the preferences keep their values, so a test
// that edits those must restore them itself.
void DebugOptions::ResetForTests() {
    _modes = GameModes::Imposter;
    _currentLevelNumber = 1;
    _currentMissionNumber = 1;
    _currentLevelNumberInMission = 1;
}

engine::DebugOptionsSet DebugOptions::Entries() {
    engine::DebugOptionsSet set(kTitle);
    // Raises anything below 1 to 1: 0 and -3 both become 1, while 5 stays 5. There is no upper
    // limit here; a level number that is too high is stored and shown, then refused by
    // LoadLevelByNumber.
    const auto atLeastOne = [](int value) { return value < 2 ? 1 : value; };

    const char* category = "Level Navigation";
    set.AddValue<GameModes>(
        category, "GameMode", [] { return _modes; }, [](GameModes mode) { _modes = mode; });
    // The setter captures atLeastOne by copy, which it needs because the panel calls it after
    // Entries() has returned and the local is gone.
    set.AddValue<int>(
        category, "LevelNumber", [] { return _currentLevelNumber; },
        [=](int value) { _currentLevelNumber = atLeastOne(value); });
    // The three buttons here work from the level being played, read at the moment of the press: at
    // level 7 they ask for 6, 8 and 7. LoadLevel below uses the number typed into LevelNumber
    // instead, and that number does not follow the level being played.
    set.AddButton(category, "PreviousLevel",
                  [] { LoadLevelByNumber(LevelManager::CurrentLevelNumber() - 1); });
    set.AddButton(category, "NextLevel",
                  [] { LoadLevelByNumber(LevelManager::CurrentLevelNumber() + 1); });
    set.AddButton(category, "ReloadLevel",
                  [] { LoadLevelByNumber(LevelManager::CurrentLevelNumber()); });
    set.AddButton(category, "LoadLevel", [] { LoadLevelByNumber(_currentLevelNumber); });

    category = "Mission Navigation";
    set.AddValue<int>(
        category, "MissionNumber", [] { return _currentMissionNumber; },
        [=](int value) { _currentMissionNumber = atLeastOne(value); });
    set.AddValue<int>(
        category, "LevelNumberInMission", [] { return _currentLevelNumberInMission; },
        [=](int value) { _currentLevelNumberInMission = atLeastOne(value); });
    set.AddButton(category, "LoadMission", [] { LoadMission(); });

    category = "NPC";
    // The setter limits the count to kMinNPCCount through kMaxNPCCount, so the panel may show
    // another number than the one typed. It stores only the count; the OverrideNPCCount flag is a
    // separate value that it leaves alone.
    set.AddValue<int>(
        category, "NPCCount", [] { return GameController::OverrideNPCCountValue; },
        [](int value) {
            GameController::OverrideNPCCountValue = std::clamp(value, kMinNPCCount, kMaxNPCCount);
        });
    set.AddValue<bool>(category, "OverrideNPCCount",
                       [] { return GameController::OverrideNPCCount; });
    // Negative speeds become 0, so -2 is stored as 0; there is no upper limit.
    set.AddValue<int>(
        category, "NPCSpeed", [] { return GameController::OverrideNPCSpeedValue; },
        [](int value) { GameController::OverrideNPCSpeedValue = std::max(value, 0); });
    set.AddValue<bool>(category, "OverrideNPCSpeed",
                       [] { return GameController::OverrideNPCSpeed; });

    category = "Camera";
    // In this setter and the two for the position, the static is written first and the camera
    // updated after, so that the update can work with the new value.
    set.AddValue<float>(
        category, "OverrideCameraAngle", [] { return CameraController::OverrideCameraAngle; },
        [](float value) {
            CameraController::OverrideCameraAngle = value;
            ApplyCameraOverride();
        });
    set.AddValue<float>(
        category, "OverrideCameraPosY", [] { return CameraController::OverrideCameraFollowPos.y; },
        [](float value) {
            CameraController::OverrideCameraFollowPos.y = value;
            ApplyCameraOverride();
        });
    set.AddValue<float>(
        category, "OverrideCameraPosZ", [] { return CameraController::OverrideCameraFollowPos.z; },
        [](float value) {
            CameraController::OverrideCameraFollowPos.z = value;
            ApplyCameraOverride();
        });
    // The argument is ignored and the stored flag is flipped, so every call changes the state,
    // even one that passes the value the flag already has. The log line is written after the flip
    // and gives the new state.
    set.AddValue<bool>(
        category, "OverrideCamera", [] { return CameraController::OverrideCameraSettings; },
        [](bool) {
            CameraController::OverrideCameraSettings = !CameraController::OverrideCameraSettings;
            engine::Log::Info("Override Camera: {}",
                              TrueFalse(CameraController::OverrideCameraSettings));
        });

    category = "Utilities";
    set.AddValue<bool>(
        category, "LogEnabled", [] { return Settings::LogEnabled(); },
        [](bool value) { Settings::SetLoggingEnabled(value); });
    set.AddButton(category, "UnlockAllSkins",
                  [] { Missing("UnlockAllSkins", "there is no skin shop in this build"); });
    // Clearing also affects this panel: StaticBatchingOn below falls back to its default and reads
    // as on again.
    set.AddButton(category, "ClearSavedPreferences", [] {
        engine::Log::Info("Clearing all saved preferences");
        engine::Prefs::DeleteAll();
    });
    set.AddButton(category, "ShowBanner", [] { AdsController::ShowBanner(); });
    set.AddButton(category, "HideBanner", [] { AdsController::HideBanner(); });
    set.AddValue<bool>(category, "HideUI", [] { return GameController::UIHidden; });
    set.AddValue<bool>(category, "ZoomedInCamera", [] { return CameraController::ZoomedInCamera; });
    // Flips the flag regardless of the argument, in the same way as OverrideCamera.
    set.AddValue<bool>(
        category, "HideGem", [] { return GameController::GemHidden; },
        [](bool) {
            GameController::GemHidden = !GameController::GemHidden;
            engine::Log::Info("Gem Hidden: {}", TrueFalse(GameController::GemHidden));
        });
    // The getter goes through ShowTestAds(), so in a build where the switch is refused the entry
    // keeps reading false after an edit.
    set.AddValue<bool>(
        category, "ShowTestAds", [] { return AdsController::ShowTestAds(); },
        [](bool value) { AdsController::SetShowTestAds(value); });

    category = "Performance";
    // A missing key counts as 1, so batching reads as on until it is turned off here. Only exactly
    // 1 means on; any other stored number reads as off. The setter just saves the preference.
    set.AddValue<bool>(
        category, "StaticBatchingOn",
        [] { return engine::Prefs::GetInt(kStaticBatchingKey, 1) == 1; },
        [](bool value) { engine::Prefs::SetInt(kStaticBatchingKey, value ? 1 : 0); });
    set.AddValue<bool>(
        category, "ShadowsEnabled", [] { return Settings::ShadowsEnabled(); },
        [](bool value) { Settings::SetShadows(value); });
    // The range is set on the panel's entry, not in the setter, which passes on whatever it
    // receives. Code that calls Settings directly is not held to 0 through 2 by this line.
    set.AddValue<int>(
           category, "ResolutionValue", [] { return Settings::ResolutionValue(); },
           [](int value) { Settings::SetResoulution(value); })
        .SetRange(0, 2);
    set.AddValue<bool>(
        category, "OutlineEnabled", [] { return Settings::OutlineEnabled(); },
        [](bool value) { Settings::SetCharacterOutline(value); });
    set.AddValue<bool>(
        category, "DepthTexture", [] { return Settings::DepthTextureEnabled(); },
        [](bool value) { Settings::SetDepthBufferEnabled(value); });
    set.AddValue<bool>(
        category, "BetterOutline", [] { return Settings::BetterOutline(); },
        [](bool value) { Settings::SetBetterOutline(value); });
    set.AddValue<bool>(
        category, "FPS30", [] { return Settings::FPS30Enabled(); },
        [](bool value) { Settings::SetFPSTo30(value); });
    set.AddButton(category, "DisableFrameRate", [] { Settings::SetTargetFPS(-1); });
    set.AddValue<int>(
           category, "SetVSync", [] { return Settings::VSync(); },
           [](int value) { Settings::SetVSync(value); })
        .SetRange(0, 2);
    // No range is given here, unlike ResolutionValue and SetVSync, so the typed number reaches
    // Settings as it is.
    set.AddValue<int>(
        category, "QualitySettings", [] { return Settings::GetQualitySettings(); },
        [](int value) { Settings::SetQualitySettings(value); });
    set.AddButton(category, "TurnOffNPC",
                  [] { Missing("TurnOffNPC", "Settings has no operation to turn NPCs off"); });

    category = "A/B Test";
    // The setter takes a number where the panel holds a bool, so true is passed as 1 and false as
    // 0.
    set.AddValue<bool>(
        category, "PlayerImpowered", [] { return Settings::GetPlayerEmpowered(); },
        [](bool value) { Settings::SetPlayerEmpowered(value ? 1 : 0); });
    set.AddValue<int>(
        category, "LevelCollectionToUse", [] { return Settings::GetLevelCollectionToUse(); },
        [](int value) { Settings::SetLevelCollectionToUse(value); });
    return set;
}
