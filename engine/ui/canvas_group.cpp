/*
 * Answers what alpha, interactability and cast blocking an object ends up with, by folding the
 * groups on it and its ancestors into one value. Each query walks the hierarchy again, so a
 * changed group or a new parent counts from the next call.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine::ui {
namespace {

// Calls `visit` for every enabled group that counts for `object`, nearest
// first.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            // Skipped before its flag is read, so a disabled group cannot end the walk either.
            if (!group->Enabled()) continue;
            visit(*group);
            stop = stop || group->m_IgnoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Clamped here too, because m_Alpha is public and can be set without SetAlpha. Groups of 0.5
    // on an object and 0.5 on its parent give 0.25, or 0.5 if the nearer one ignores parent
    // groups.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= Clamp01(group.m_Alpha); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&allows](const CanvasGroup& group) { allows &= group.m_Interactable; });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&allows](const CanvasGroup& group) { allows &= group.m_BlocksRaycasts; });
    return allows;
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::CanvasGroup, "CanvasGroup") {
    using engine::ui::CanvasGroup;
    type.Field("m_Alpha", &CanvasGroup::m_Alpha).Range(0, 1);
    type.Field("m_Interactable", &CanvasGroup::m_Interactable);
    type.Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    type.Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}
