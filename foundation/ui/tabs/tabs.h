#pragma once
// Tabs: a tab strip. At creation each listed tab, in order with index i from
// 0, gets the strip's select and deselect colours for its button, the
// strip's HideAllTabs in its GotShown, and the strip and i (Tab::Init). When
// the strip starts it hides every tab and shows the first one. Tabs and
// their strip must both exist before the strip starts.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "foundation/ui/tabs/tab.h"

namespace Pellbrook::UI::Tabs {

class Tabs : public engine::Behaviour {
    ENGINE_TYPE(Tabs, engine::Behaviour)
public:
    std::vector<engine::Ref<Tab>> m_Tabs;
    engine::Color m_ButtonSelectColor = engine::Color::White();
    engine::Color m_ButtonDeselectColor = engine::Color::White();
    engine::Color m_TextSelectColor = engine::Color::White();
    engine::Color m_TextDeselectColor = engine::Color::White();

    const std::vector<engine::Ref<Tab>>& AllTabs() const { return m_Tabs; }
    int CurrentIndex() const { return _currentIndex; }
    void SetCurrentIndex(int index) { _currentIndex = index; }
    // HideTab on every tab, in list order.
    void HideAllTabs();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int _currentIndex = 0;
};

}  // namespace Pellbrook::UI::Tabs
