#pragma once
// Tab: one entry of a tab strip (tabs.h): a toggle button and a body object
// shown while the tab is shown.
//
// At creation its button gets m_DisableClickToDeselect, a select callback
// that shows this tab, a deselect callback that hides it, and a click
// handler that runs OnClick.
// - Showing (the select callback): the strip's CurrentIndex becomes Index,
//   GotShown runs (the strip hides every tab through it, this one included,
//   which force-deselects every button and hides every body), then m_Body is
//   activated. The select call that led here then gives this tab's button
//   the selected look. So the shown tab's body is visible and its button
//   looks selected while its toggle state is off: IsOpen reads false, and a
//   click on the shown tab shows it again (GotShown and OnClick again).
// - Hiding (the deselect callback): m_Body is deactivated.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "foundation/ui/toggle_button.h"

namespace Pellbrook::UI::Tabs {

class Tabs;

class Tab : public engine::Behaviour {
    ENGINE_TYPE(Tab, engine::Behaviour)
public:
    engine::Ref<ToggleButton> m_ToggleButton;
    engine::Ref<engine::GameObject> m_Body;

    engine::Callback<> GotShown;
    engine::Callback<> OnClick;

    // Set by the strip.
    int Index() const { return _index; }
    // Its strip.
    Tabs* GetTabs() const { return _tabs.Get(); }
    void Init(Tabs& tabs, int index);

    // Its toggle button's state.
    bool IsOpen() const;
    // SetAsSelected(true, forced) and (false, forced) on its button.
    void ShowTab();
    void HideTab();
    void SetColorForSelection(engine::Color buttonColor, engine::Color textColor);
    void SetColorForDeselection(engine::Color buttonColor, engine::Color textColor);

protected:
    void OnCreate() override;

private:
    void Shown();
    void Hidden();

    engine::Ref<Tabs> _tabs;
    int _index = 0;
};

}  // namespace Pellbrook::UI::Tabs
