/*
 * Runs one footprint through fade-in, hold, fade-out and deactivation. Show picks the side and
 * resets the flags, OnUpdate decides from time and distance when to call Hide, and the end of
 * Hide's tween deactivates the object. Both fades carry this component as their target, so
 * Kill(*this) stops the earlier one before another begins.
 */
#include "characters/visual/footstep.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Visual {

ENGINE_DEFINE_TYPE(Footstep, "Footstep") {
    type.Field("m_RightSpriteRenderer", &Footstep::m_RightSpriteRenderer);
    type.Field("m_LeftSpriteRenderer", &Footstep::m_LeftSpriteRenderer);
}

void Footstep::Show(Side side) {
    _wasAlreadyNearObject = false;
    _isTryingToHide = false;
    // A hide left running would deactivate the footprint during its new showing.
    engine::Tweens::Kill(*this);
    for (engine::SpriteRenderer* sprite :
         {m_RightSpriteRenderer.Get(), m_LeftSpriteRenderer.Get()}) {
        if (sprite) sprite->gameObject().SetActive(false);
    }
    _currentSpriteRenderer = side == Side::Left ? m_LeftSpriteRenderer : m_RightSpriteRenderer;
    if (engine::SpriteRenderer* sprite = _currentSpriteRenderer.Get()) {
        sprite->gameObject().SetActive(true);
    }
    // A footprint taken back by its pool while still on show gets no new
    // activation; its appearance is stamped here instead.
    if (gameObject().ActiveSelf()) {
        OnBeingVisible();
    } else {
        gameObject().SetActive(true);
    }
}

void Footstep::OnBeingVisible() {
    // Stamped before the sprite check, so a footprint without a renderer still times out.
    _gotVisibleAt = engine::Time::Now();
    if (!_currentSpriteRenderer) return;
    // Rises from the sprite's present alpha: one reused at 0.4 goes from 0.4 to 1.
    engine::Tweens::To([this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 1.0f,
                       kFadeInDuration)
        .SetTarget(*this);
}

void Footstep::Hide(bool fast) {
    // A hide under way is not restarted, so a later fast request does not shorten a slow one.
    if (_isTryingToHide || !gameObject().ActiveInHierarchy()) return;
    _isTryingToHide = true;
    engine::Tweens::Kill(*this);
    const double fade = fast ? kFastFadeOutDuration : kSlowFadeOutDuration;
    engine::Tweens::To([this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 0.0f,
                       fade)
        .SetDelay(kHideDelay)
        .SetTarget(*this)
        .OnComplete([this] { gameObject().SetActive(false); });
}

void Footstep::SetHideOnlyIfNearObject(engine::Transform* object, float distance) {
    // A null object removes the distance condition. Show resets the nearness flag but keeps this
    // object and distance.
    _hideIfNearObject = engine::Ref<engine::Transform>(object);
    _hideDistance = distance;
}

void Footstep::OnUpdate() {
    engine::Transform* watched = _hideIfNearObject.Get();
    if (watched && !_wasAlreadyNearObject &&
        engine::Distance(watched->Position(), transform().Position()) < _hideDistance) {
        // Stays set until the next Show, even if the object moves away again.
        _wasAlreadyNearObject = true;
    }
    if (_isTryingToHide) return;
    const float shownFor = engine::Time::Now() - _gotVisibleAt;
    if (shownFor < VISIBLE_FOR_DURATION) return;
    // An object that has not come near extends the hold from VISIBLE_FOR_DURATION up to
    // VISIBLE_DURATION_MAX.
    if (watched && !_wasAlreadyNearObject && shownFor < VISIBLE_DURATION_MAX) return;
    Hide(false);
}

void Footstep::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* sprite = _currentSpriteRenderer.Get()) sprite->m_Color.a = alpha;
}

float Footstep::Alpha() const {
    const engine::SpriteRenderer* sprite = _currentSpriteRenderer.Get();
    return sprite ? sprite->m_Color.a : 0.0f;
}

}  // namespace Corvale::Character::Visual
