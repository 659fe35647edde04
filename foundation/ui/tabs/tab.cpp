/*
 * Connects a toggle button to a body object. ShowTab and HideTab only force the button's state;
 * the button's callbacks then reach Shown and Hidden, which do the work, so clicks and calls from
 * code share one path. Init supplies the strip and the index that Shown reports back.
 */
#include "foundation/ui/tabs/tab.h"

#include "engine/log/log.h"
#include "foundation/ui/tabs/tabs.h"

namespace Pellbrook::UI::Tabs {

ENGINE_DEFINE_TYPE(Tab, "Tab") {
    type.Field("m_ToggleButton", &Tab::m_ToggleButton);
    type.Field("m_Body", &Tab::m_Body);
    type.Property("Index", &Tab::Index);
    type.Property("IsOpen", &Tab::IsOpen);
    type.Method("ShowTab", &Tab::ShowTab);
    type.Method("HideTab", &Tab::HideTab);
}

void Tab::OnCreate() {
    ToggleButton* button = m_ToggleButton.Get();
    if (!button) {
        engine::Log::Error("Tab '{}' has no toggle button", Name());
        return;
    }
    const engine::Ref<Tab> self(this);
    button->m_DisableClickToDeselect = true;
    button->SetEvents(
        [self](ToggleButton&) {
            if (Tab* tab = self.Get()) tab->Shown();
        },
        [self](ToggleButton&) {
            if (Tab* tab = self.Get()) tab->Hidden();
        });
    button->OnClick += [self] {
        if (Tab* tab = self.Get()) tab->OnClick();
    };
}

void Tab::Init(Tabs& tabs, int index) {
    _tabs = engine::Ref<Tabs>(&tabs);
    _index = index;
}

bool Tab::IsOpen() const {
    const ToggleButton* button = m_ToggleButton.Get();
    return button && button->IsSelected();
}

void Tab::ShowTab() {
    if (ToggleButton* button = m_ToggleButton.Get()) button->SetAsSelected(true, true);
}

void Tab::HideTab() {
    // Forcing matters: a shown tab's toggle state is already off, so an unforced call would skip
    // the callback and leave the body visible.
    if (ToggleButton* button = m_ToggleButton.Get()) button->SetAsSelected(false, true);
}

void Tab::SetColorForSelection(engine::Color buttonColor, engine::Color textColor) {
    if (ToggleButton* button = m_ToggleButton.Get()) {
        button->SetColorForSelection(buttonColor, textColor);
    }
}

void Tab::SetColorForDeselection(engine::Color buttonColor, engine::Color textColor) {
    if (ToggleButton* button = m_ToggleButton.Get()) {
        button->SetColorForDeselection(buttonColor, textColor);
    }
}

void Tab::Shown() {
    if (Tabs* tabs = _tabs.Get()) tabs->SetCurrentIndex(_index);
    // The strip's handler hides every tab, this one included, so the body must be activated
    // afterwards; in the other order it would end up hidden.
    GotShown();
    if (engine::GameObject* body = m_Body.Get()) body->SetActive(true);
}

void Tab::Hidden() {
    if (engine::GameObject* body = m_Body.Get()) body->SetActive(false);
}

}  // namespace Pellbrook::UI::Tabs
