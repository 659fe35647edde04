/*
 * Switches toggles and applies the rules of their groups. Clicks and setters end in Toggle::Set,
 * which checks the group's rule, stores the state, updates the graphic, has the group turn the
 * others off and only then notifies. The others go through Set too, so their notifications come
 * before that of the toggle turned on. A group keeps no member list; it searches the world at each
 * query.
 */
#include "engine/ui/toggle.h"

#include "engine/core/world.h"

namespace engine::ui {

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* group = m_Group.Get();
    // When either the toggle or its group is inactive the result is null, and Set then applies no
    // group rule.
    return group && group->IsActiveAndEnabled() && IsActiveAndEnabled() ? group : nullptr;
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = ActiveGroup();
    if (group && !on && !group->m_AllowSwitchOff) {
        bool othersOn = false;
        for (const Toggle* toggle : group->ActiveToggles()) othersOn |= toggle != this;
        // A refused switch-off becomes a request for on, so for a toggle that is on the next test
        // finds no change and nothing is notified.
        if (!othersOn) on = true;
    }
    if (m_IsOn == on) return;
    // Must be stored before TurnOthersOff: each of the others looks for another toggle that is on
    // before it may go off, and finds this one.
    m_IsOn = on;
    ShowGraphic();
    if (on && group) group->TurnOthersOff(*this, notify);
    if (!notify) return;
    m_OnValueChanged.Invoke(*this, "OnValueChanged", Value(on));
    ValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = m_Graphic.Get()) graphic->SetEnabled(m_IsOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (Toggle* toggle : world().FindObjectsOfType<Toggle>()) {
        if (toggle->m_Group.Get() == this && toggle->IsActiveAndEnabled())
            toggles.push_back(toggle);
    }
    return toggles;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = Toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->m_IsOn; });
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = m_AllowSwitchOff;
    // Set would refuse to turn the last toggle off, so the rule is lifted for the loop and put
    // back after it.
    m_AllowSwitchOff = true;
    for (Toggle* toggle : Toggles()) toggle->Set(false, notify);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    for (Toggle* toggle : Toggles()) {
        // Toggles that are already off return early from Set and do not notify.
        if (toggle != &on) toggle->Set(false, notify);
    }
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::Toggle, "Toggle") {
    using engine::ui::Toggle;
    type.Field("m_IsOn", &Toggle::m_IsOn);
    type.Field("m_Group", &Toggle::m_Group);
    type.Field("m_Graphic", &Toggle::m_Graphic);
    type.Field("m_OnValueChanged", &Toggle::m_OnValueChanged);
    type.Method("SetIsOn", &Toggle::SetIsOn);
}

// Registered as UIToggleGroup: the game keeps a widget of its own named
// ToggleGroup, and registered names share one space.
ENGINE_DEFINE_TYPE(engine::ui::ToggleGroup, "UIToggleGroup") {
    type.Field("m_AllowSwitchOff", &engine::ui::ToggleGroup::m_AllowSwitchOff);
}
