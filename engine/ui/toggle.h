#pragma once
// Toggle: an on/off control. A click while interactable flips it.
// - SetIsOn notifies (the wired m_OnValueChanged calls with the new state as
//   their dynamic argument, then the ValueChanged listeners) only when the
//   state changes; SetIsOnWithoutNotify changes it silently.
// - In an active toggle group (m_Group): turning one on turns the group's
//   other toggles off (each notifying under the same rule as the one turned
//   on); turning the last one off is refused unless the group allows
//   switching off.
// - m_Graphic (the check mark) is enabled exactly while the toggle is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/wired_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
    WiredEvent m_OnValueChanged;
    Event<bool> ValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group) { m_Group = group; }

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnActivate() override { ShowGraphic(); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    ToggleGroup* ActiveGroup() const;
};

// ToggleGroup: keeps at most one of its toggles on (see Toggle). Its toggles
// are the active, enabled toggles whose m_Group names it.
class ToggleGroup : public Behaviour {
    ENGINE_TYPE(ToggleGroup, Behaviour)
public:
    bool m_AllowSwitchOff = false;

    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void TurnOthersOff(const Toggle& on, bool notify);
};

}  // namespace engine::ui
