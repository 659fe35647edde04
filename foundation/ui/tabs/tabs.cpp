/*
 * Sets up a list of tabs and switches between them. Creation gives each tab its colours, the
 * hide-all handler and its index; the start then opens the first. From there a tab being shown
 * calls back into HideAllTabs before it turns on its own body.
 */
#include "foundation/ui/tabs/tabs.h"

namespace Pellbrook::UI::Tabs {

ENGINE_DEFINE_TYPE(Tabs, "Tabs") {
    type.Field("m_Tabs", &Tabs::m_Tabs);
    type.Field("m_ButtonSelectColor", &Tabs::m_ButtonSelectColor);
    type.Field("m_ButtonDeselectColor", &Tabs::m_ButtonDeselectColor);
    type.Field("m_TextSelectColor", &Tabs::m_TextSelectColor);
    type.Field("m_TextDeselectColor", &Tabs::m_TextDeselectColor);
    type.Property("CurrentIndex", &Tabs::CurrentIndex);
    type.Method("HideAllTabs", &Tabs::HideAllTabs);
}

void Tabs::OnCreate() {
    const engine::Ref<Tabs> self(this);
    for (int i = 0; i < static_cast<int>(m_Tabs.size()); ++i) {
        Tab* tab = m_Tabs[i].Get();
        // A missing entry still uses up its index: with entry 1 missing, its neighbours get 0 and
        // 2.
        if (!tab) continue;
        tab->SetColorForSelection(m_ButtonSelectColor, m_TextSelectColor);
        tab->SetColorForDeselection(m_ButtonDeselectColor, m_TextDeselectColor);
        tab->GotShown += [self] {
            if (Tabs* tabs = self.Get()) tabs->HideAllTabs();
        };
        tab->Init(*this, i);
    }
}

void Tabs::OnStart() {
    HideAllTabs();
    if (!m_Tabs.empty()) {
        if (Tab* first = m_Tabs.front().Get()) first->ShowTab();
    }
}

void Tabs::HideAllTabs() {
    for (const engine::Ref<Tab>& tab : m_Tabs) {
        if (tab) tab->HideTab();
    }
}

}  // namespace Pellbrook::UI::Tabs
