#pragma once
// Footstep: one pooled footprint of a trail, with a right and a left print
// image (sprite objects below it) of which it shows one.
//
// - Show(side): forgets the watched object's approach and any fade under way,
//   hides both images, shows the left one for Left and the right one
//   otherwise, and activates the footprint. Every appearance (the footprint's
//   activation, or a Show on a footprint the pool took back while still on
//   show) stamps the game time and fades the shown image's alpha to 1 over
//   0.1 s.
// - Every frame: once a watched object (SetHideOnlyIfNearObject) comes closer
//   than the distance, the footprint counts as approached. Unless already
//   fading, from 1.5 s after its appearance it hides (slow) - but while a
//   watched object has not approached it, only from 7 s on.
// - Hide(fast): once per appearance; 1.5 s later the image's alpha fades to 0
//   over 0.1 s (fast) or 0.5 s (slow), then the footprint deactivates, which
//   returns it to its pool. A footprint that is not active (pooled) has
//   nothing to hide.
// - The footprint's fades are keyed to the footprint itself, so a new Show
//   ends every fade of the previous use, whichever image it ran on.
// Fades run on scaled time, like the clock they are measured against.
#include "engine/core/ref.h"
#include "foundation/object_pool/poolable_object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Corvale::Character::Visual {

class Footstep final : public Pellbrook::ObjectPool::PoolableObject {
    ENGINE_TYPE(Footstep, Pellbrook::ObjectPool::PoolableObject)
public:
    enum class Side { Right = 0, Left = 1 };

    static constexpr float VISIBLE_FOR_DURATION = 1.5f;
    static constexpr float VISIBLE_DURATION_MAX = 7.0f;
    static constexpr double kFadeInDuration = 0.1;
    static constexpr double kHideDelay = 1.5;
    static constexpr double kFastFadeOutDuration = 0.1;
    static constexpr double kSlowFadeOutDuration = 0.5;

    // Authored.
    engine::Ref<engine::SpriteRenderer> m_RightSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> m_LeftSpriteRenderer;

    void Show(Side side);
    void Hide(bool fast);
    // The footprint lingers until `object` has come within `distance` (or 7 s).
    void SetHideOnlyIfNearObject(engine::Transform* object, float distance);

    void OnBeingVisible() override;

    // Read access for tools and tests.
    float GotVisibleAt() const { return _gotVisibleAt; }
    engine::SpriteRenderer* CurrentSpriteRenderer() const { return _currentSpriteRenderer.Get(); }
    bool WasAlreadyNearObject() const { return _wasAlreadyNearObject; }
    bool IsTryingToHide() const { return _isTryingToHide; }

protected:
    void OnUpdate() override;

private:
    void SetAlpha(float alpha);
    float Alpha() const;

    float _gotVisibleAt = 0;
    engine::Ref<engine::SpriteRenderer> _currentSpriteRenderer;
    engine::Ref<engine::Transform> _hideIfNearObject;
    float _hideDistance = 0;
    bool _wasAlreadyNearObject = false;
    bool _isTryingToHide = false;
};

}  // namespace Corvale::Character::Visual
