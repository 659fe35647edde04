#pragma once
// PlayerRadialViewController: the crewmate player's radial view. It darkens
// the world outside the player's view radius through global shader values
// that the level materials read, and sizes the player's crewmate view sensor
// to the same radius.
//
// Globals: "_PlayerPosition" (vector: the player's position, w 0),
// "_ViewRadius", "_ViewSoftness", "_ViewDarkness" (floats); the name
// "_ViewDesaturation" is resolved with them but never written. Resetting the
// visuals sets the three floats to 0.
//
// - When it starts: follows the level state, takes the player's crewmate view
//   sensor, resets the visuals and, on a crewmate tutorial level, sets the
//   sensor's radius to m_RangeMax.
// - GameModeSet on a level whose entry offers power-ups: initialise and keep
//   following (the picker may still enlarge the view). GameModeSet elsewhere,
//   or LevelStarted: stop following, then initialise. Other states: nothing.
// - Initialise: the view range is the player's VisibilityRange; in the
//   Crewmate role it darkens, otherwise it resets the visuals and disables
//   itself.
// - Darken: "_PlayerPosition" and "_ViewSoftness" = m_Softness at once; then,
//   each over m_DarkeningDuration after m_DarkeningDelay, out-sine:
//   "_ViewDarkness" 0 -> m_Darkness; the radius from m_RangeMax (first time)
//   or the current radius (later) to range + m_RangeOffset (the current radius
//   at once), each step writing "_ViewRadius" = value and the sensor's radius
//   = value - m_RangeOffset; "_ViewSoftness" 5 x m_Softness -> m_Softness.
//   A new darkening replaces a running one.
// - Every frame while enabled: "_PlayerPosition" follows the player.
// - When disabled: the running darkening stops and the visuals reset.
// Fades run on scaled time.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Corvale::Character::Controllers {
class PlayerController;
}
namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {
class NearbyCharacterMonitor;
}
namespace Corvale::Managers {
enum class LevelStates;
}

namespace Corvale::Character::Abilities {

class PlayerRadialViewController final : public engine::Behaviour {
    ENGINE_TYPE(PlayerRadialViewController, engine::Behaviour)
public:
    static constexpr const char* kPlayerPosition = "_PlayerPosition";
    static constexpr const char* kViewRadius = "_ViewRadius";
    static constexpr const char* kViewSoftness = "_ViewSoftness";
    static constexpr const char* kViewDarkness = "_ViewDarkness";
    static constexpr const char* kViewDesaturation = "_ViewDesaturation";
    static constexpr float kSoftnessStartFactor = 5.0f;

    // Authored.
    float m_RangeMax = 0;
    float m_RangeOffset = 0;
    float m_Softness = 1;
    float m_Darkness = 0.6f;
    float m_DarkeningDuration = 0;
    float m_DarkeningDelay = 0;

    // Read access for tools and tests.
    float VisibilityRange() const { return _visibilityRange; }
    float CurrentRange() const { return _currentRange; }
    bool IsInitialized() const { return _initialized; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDeactivate() override;

private:
    void OnLevelStateChanged(Managers::LevelStates state);
    void Initialize();
    void Darken();
    void ResetVisuals();
    void WritePlayerPosition();
    void SetSensorRadius(float radius);
    Controllers::PlayerController* Player() const;

    engine::Ref<NearbyCharacterMonitoring::NearbyCharacterMonitor> _crewmateVisibilityMonitor;
    engine::Connection _levelStateConnection;
    float _visibilityRange = 0;
    float _currentRange = 0;
    bool _initialized = false;
};

}  // namespace Corvale::Character::Abilities
