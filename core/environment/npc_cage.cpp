/*
 * Runs the one-way opening of a cage: a sound and detachment at once, then two independent
 * real-time delays, one raising GotOpened and one starting the sinking tween. The tween's
 * completion switches the object off, and _isOpened keeps the sequence from starting twice.
 */
#include "core/environment/npc_cage.h"

#include "core/environment/level_specifics.h"
#include "core/managers/audio_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"

namespace Corvale::Environment {

void NPCCage::Show() {
    gameObject().SetActive(true);
}

void NPCCage::Open() {
    if (_isOpened) return;
    _isOpened = true;
    // Without an audio controller the cage still opens, only silently.
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->CageUnlockedSFX, 1);
    }
    // With no parent left, local height equals world height, so the later sinking is a plain drop
    // in world space: a cage at height 2 ends at -3.
    transform().SetParent(nullptr, true);
    const LevelSpecifics* level = LevelSpecifics::Instance();
    const bool bonus = level && level->m_IsBonusLevel;
    engine::Schedule::After(bonus ? kOpenedDelayBonus : kOpenedDelay, [this] { GotOpened.Raise(); },
                            {.time = engine::TimeBase::Real, .owner = this});
    engine::Schedule::After(kSinkDelay,
                            [this] {
                                engine::Transform& own = transform();
                                // The completion callback holds this reference instead of the cage
                                // itself, so it can test whether the object still exists before
                                // switching it off.
                                engine::Ref<engine::GameObject> object(&gameObject());
                                engine::Tweens::LocalMoveY(own, own.LocalPosition().y - kSinkDepth,
                                                           kSinkSeconds)
                                    .SetEase(engine::Ease::Linear)
                                    .OnComplete([object] {
                                        if (object) object->SetActive(false);
                                    });
                            },
                            {.time = engine::TimeBase::Real, .owner = this});
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::NPCCage, "NPCCage") {
    using Corvale::Environment::NPCCage;
    type.Method("Show", &NPCCage::Show);
    type.Method("Open", &NPCCage::Open);
}
