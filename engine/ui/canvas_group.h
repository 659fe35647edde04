#pragma once
// CanvasGroup: alpha, interactability and cast blocking for a whole subtree.
// For an object, the enabled groups on it and on its ancestors combine:
// alphas multiply, interactable and blocks-raycasts are true only when every
// group says so. A group with m_IgnoreParentGroups ends the walk: groups above
// it do not count (other groups on its own object still do).
// - Blocks-raycasts false: casts pass through the subtree's graphics to what
//   lies below.
// - Interactable false: the graphics still stop casts, but buttons, toggles,
//   sliders and on-screen controls in the subtree do not react.
#include "engine/core/behaviour.h"

namespace engine::ui {

class CanvasGroup final : public Behaviour {
    ENGINE_TYPE(CanvasGroup, Behaviour)
public:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;

    float Alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    // The combined values for an object (1 / true without groups).
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine::ui
