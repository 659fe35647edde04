#pragma once
// CharacterVisibility: each character's fade state machine, on the body's
// object. For now a fade takes no time: a faded request lands on its end
// state at once, like an instant one; semi-transparency and blinks do
// nothing. The fades come with the visibility work.
//
// SetVisibility(visible, instant) is the only way to ask for a show or a hide:
// - a show of a body that is not spawned (or of no body) is refused (false);
// - a show while Visible, or a hide while Invisible, changes nothing (true);
// - otherwise the state and the alpha (1 shown, 0 hidden) change, then
//   CharacterVisibilityChanged is raised (true).
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Corvale::Character::Visual {

class CharacterVisibility : public engine::Behaviour {
    ENGINE_TYPE(CharacterVisibility, engine::Behaviour)
public:
    enum class VisibilityState { Visible = 0, Invisible = 1 };

    engine::Event<> CharacterVisibilityChanged;

    VisibilityState State() const { return _visibilityState; }
    float CurrentAlpha() const { return _currentAlpha; }
    // Whether the character is hidden.
    bool IsInvisible() const { return _visibilityState == VisibilityState::Invisible; }

    bool SetVisibility(bool visible, bool instant);
    void SetAsSemiTransparent() {}
    // Blinks the alpha from where it stands for `seconds`.
    void BlinkFromCurrentAlpha(float /*seconds*/) {}

private:
    VisibilityState _visibilityState = VisibilityState::Visible;
    float _currentAlpha = 1;
};

}  // namespace Corvale::Character::Visual
