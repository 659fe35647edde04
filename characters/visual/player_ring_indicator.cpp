/*
 * Recolours an interface image in answer to game events, with no work per frame. The image is
 * looked up once at creation, and each colour change goes through one fade helper that does
 * nothing without it. The imposter is looked up only when the game is ready, and its form changes
 * then drive the colour.
 */
#include "characters/visual/player_ring_indicator.h"

#include "characters/controllers/character_manager.h"
#include "characters/roles/imposter.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace Corvale {

using Managers::GameMode;
using Managers::GameModes;

ENGINE_DEFINE_TYPE(PlayerRingIndicator, "PlayerRingIndicator") {
    type.Field("m_CrewmateModeColor", &PlayerRingIndicator::m_CrewmateModeColor);
    type.Field("m_ImposterModeColorNormal", &PlayerRingIndicator::m_ImposterModeColorNormal);
    type.Field("m_ImposterModeColorTurned", &PlayerRingIndicator::m_ImposterModeColorTurned);
}

void PlayerRingIndicator::OnCreate() {
    _image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    Managers::LevelController* referee = Managers::LevelController::Instance();
    if (!referee) return;
    referee->GameReady.Add(*this, [this] { OnGameReady(); });
    // A success leaves the ring as it is; only a failure switches its object off.
    referee->GameCompleted.Add(*this, [this](bool success) {
        if (!success) gameObject().SetActive(false);
    });
    referee->PlayerRevived.Add(*this, [this] { gameObject().SetActive(true); });
}

void PlayerRingIndicator::OnGameReady() {
    const GameModes mode = GameMode::Mode();
    // A mode other than Crewmate gets the normal imposter colour, but only Imposter goes on to
    // subscribe below.
    FadeTo(mode == GameModes::Crewmate ? m_CrewmateModeColor : m_ImposterModeColorNormal);
    if (mode != GameModes::Imposter) return;
    auto* registry = Character::Controllers::CharacterManager::Instance();
    if (Character::Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr) {
        imposter->SkinTransformed.Add(*this,
                                      [this](bool transformed) { OnSkinTransformed(transformed); });
    }
}

void PlayerRingIndicator::OnSkinTransformed(bool transformed) {
    // The game-ready fade may still be running; without this, two fades would write the same
    // colour.
    if (engine::ui::Image* image = _image.Get()) engine::Tweens::Kill(*image);
    FadeTo(transformed ? m_ImposterModeColorTurned : m_ImposterModeColorNormal);
}

void PlayerRingIndicator::FadeTo(engine::Color color) {
    engine::ui::Image* image = _image.Get();
    if (!image) return;
    // The start colour comes from the image itself, so a fade that replaces another continues from
    // the colour on show.
    engine::Tweens::To([image] { return image->GetColor(); },
                       [image](engine::Color value) { image->SetColor(value); }, color,
                       kColorFadeDuration)
        .SetTarget(*image);
}

}  // namespace Corvale
