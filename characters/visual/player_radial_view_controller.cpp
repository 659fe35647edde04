/*
 * Draws a limited view around the player by animating global shader floats, and keeps a trigger
 * sensor in step with the drawn radius. Start clears the floats and subscribes to the level state;
 * the state handler then leads to Initialize, which either darkens or switches the component off.
 * The animations carry this component as their target, so one kill call stops them together. The
 * last target radius is remembered, so that a second darkening continues from it.
 */
#include "characters/visual/player_radial_view_controller.h"

#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/player_controller.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_state.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Abilities {

using Managers::GameModes;
using Managers::LevelStates;

namespace {

// Resolved once for the whole run; the desaturation is named with the others
// though nothing writes it.
const int kPlayerPositionId =
    engine::Shader::PropertyToId(PlayerRadialViewController::kPlayerPosition);
const int kViewRadiusId = engine::Shader::PropertyToId(PlayerRadialViewController::kViewRadius);
const int kViewSoftnessId = engine::Shader::PropertyToId(PlayerRadialViewController::kViewSoftness);
const int kViewDarknessId = engine::Shader::PropertyToId(PlayerRadialViewController::kViewDarkness);
[[maybe_unused]] const int kViewDesaturationId =
    engine::Shader::PropertyToId(PlayerRadialViewController::kViewDesaturation);

}  // namespace

ENGINE_DEFINE_TYPE(PlayerRadialViewController, "PlayerRadialViewController") {
    type.Field("m_RangeMax", &PlayerRadialViewController::m_RangeMax);
    type.Field("m_RangeOffset", &PlayerRadialViewController::m_RangeOffset);
    type.Field("m_Softness", &PlayerRadialViewController::m_Softness);
    type.Field("m_Darkness", &PlayerRadialViewController::m_Darkness);
    type.Field("m_DarkeningDuration", &PlayerRadialViewController::m_DarkeningDuration);
    type.Field("m_DarkeningDelay", &PlayerRadialViewController::m_DarkeningDelay);
}

// A controller on this object wins over the global instance. The result can be null, so callers
// check it.
Controllers::PlayerController* PlayerRadialViewController::Player() const {
    if (auto* own = GetComponent<Controllers::PlayerController>()) return own;
    return Controllers::PlayerController::Instance();
}

void PlayerRadialViewController::OnStart() {
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        _levelStateConnection = state->LevelStateChanged.Add(
            *this, [this](LevelStates changed) { OnLevelStateChanged(changed); });
    }
    // Without a player here the sensor reference stays empty, and later radius changes affect only
    // the picture.
    if (Controllers::PlayerController* player = Player()) {
        _crewmateVisibilityMonitor = player->CrewmateVisibilityCharacterMonitor;
    }
    ResetVisuals();
    const Environment::LevelSpecifics* levelSettings = Environment::LevelSpecifics::Instance();
    if (levelSettings && levelSettings->m_IsTutorialLevel &&
        levelSettings->m_TutorialType == GameModes::Crewmate) {
        SetSensorRadius(m_RangeMax);
    }
}

void PlayerRadialViewController::OnLevelStateChanged(LevelStates state) {
    if (state == LevelStates::GameModeSet) {
        const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
        const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
        // A missing manager or level entry counts as offering no power-ups. Where the connection
        // is kept, LevelStarted runs Initialize a second time and picks up a range that changed in
        // between.
        if (!level || !level->HasPowerUp()) _levelStateConnection.Disconnect();
        Initialize();
    } else if (state == LevelStates::LevelStarted) {
        _levelStateConnection.Disconnect();
        Initialize();
    }
}

void PlayerRadialViewController::Initialize() {
    Controllers::PlayerController* player = Player();
    // With no player the range is 0, so a darkening ends at m_RangeOffset on screen and at 0 for
    // the sensor.
    _visibilityRange = player ? player->VisibilityRange() : 0.0f;
    if (Managers::GameMode::Mode() == GameModes::Crewmate) {
        Darken();
    } else {
        ResetVisuals();
        SetEnabled(false);
    }
    // Set last, because Darken reads it to tell the first run from a later one.
    _initialized = true;
}

void PlayerRadialViewController::Darken() {
    // Must come before the new animations: an old set left running would write the same globals as
    // the new one.
    engine::Tweens::Kill(*this);
    WritePlayerPosition();
    engine::Shader::SetGlobalFloat(kViewSoftnessId, m_Softness);
    const auto animate = [this](float from, float to, std::function<void(float)> write) {
        engine::Tweens::Float(from, to, m_DarkeningDuration, std::move(write))
            .SetDelay(m_DarkeningDelay)
            .SetEase(engine::Ease::OutSine)
            .SetTarget(*this);
    };
    animate(0.0f, m_Darkness,
            [](float value) { engine::Shader::SetGlobalFloat(kViewDarknessId, value); });
    // Read before _currentRange is overwritten with the new target. With m_RangeMax 20, offset 1
    // and range 6, the first run goes from 20 to 7 and the sensor from 19 to 6. If the range is 9
    // on a later run, the radius goes from 7 to 10 and the sensor from 6 to 9.
    const float from = _initialized ? _currentRange : m_RangeMax;
    _currentRange = _visibilityRange + m_RangeOffset;
    animate(from, _currentRange, [this](float value) {
        engine::Shader::SetGlobalFloat(kViewRadiusId, value);
        // The offset shifts only the drawn edge; taking it off again makes the sensor end exactly
        // at the visibility range.
        SetSensorRadius(value - m_RangeOffset);
    });
    animate(kSoftnessStartFactor * m_Softness, m_Softness,
            [](float value) { engine::Shader::SetGlobalFloat(kViewSoftnessId, value); });
}

void PlayerRadialViewController::OnUpdate() {
    WritePlayerPosition();
}

void PlayerRadialViewController::OnDeactivate() {
    // Stopped before the reset, since a running animation would overwrite the zeros on its next
    // step.
    engine::Tweens::Kill(*this);
    ResetVisuals();
}

// Touches neither the position global nor the sensor, which keeps the last radius it was given.
void PlayerRadialViewController::ResetVisuals() {
    engine::Shader::SetGlobalFloat(kViewSoftnessId, 0);
    engine::Shader::SetGlobalFloat(kViewDarknessId, 0);
    engine::Shader::SetGlobalFloat(kViewRadiusId, 0);
}

void PlayerRadialViewController::WritePlayerPosition() {
    engine::Shader::SetGlobalVector(kPlayerPositionId, engine::ToVec4(transform().Position(), 0));
}

void PlayerRadialViewController::SetSensorRadius(float radius) {
    if (auto* sensor = _crewmateVisibilityMonitor.Get()) sensor->UpdateTriggerRadius(radius);
}

}  // namespace Corvale::Character::Abilities
