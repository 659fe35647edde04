// An interface authored in a scene document: every setting is a registered
// field, and the built scene lays out and answers touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_builder.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_mapping.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testsupport::UiScene;
using testsupport::WiringTarget;

// Keys beginning with m_ are the components' field names, and enum values are written by name.
// "play" refers to "target", which comes later in the list, so references can only be resolved
// once the objects exist. "WiringTarget" and its operation "SetLabel" are known by the names
// registered in the fixture's source; a rename there has to be repeated here.
constexpr const char* kMenu = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [
      { "type": "Canvas", "m_SortingOrder": 2 },
      { "type": "CanvasScaler", "m_UiScaleMode": "ScaleWithScreenSize",
        "m_ReferenceResolution": [500, 500] } ] },
  { "id": "menu", "name": "Menu", "parent": "canvas", "components": [
      { "type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1],
        "m_SizeDelta": [0, 0] },
      { "type": "VerticalLayoutGroup", "m_Padding": { "m_Top": 10 }, "m_Spacing": 5,
        "m_ChildControlWidth": true, "m_ChildControlHeight": true,
        "m_ChildForceExpandHeight": false },
      { "type": "CanvasGroup", "m_Alpha": 0.5 } ] },
  { "id": "play", "name": "Play", "parent": "menu", "components": [
      { "type": "RectTransform" },
      { "type": "Image", "m_Sprite": "button_green", "m_Color": "#FF8800",
        "m_Type": "Filled", "m_FillMethod": "Horizontal", "m_FillAmount": 0.25 },
      { "type": "LayoutElement", "m_PreferredHeight": 50 },
      { "type": "Button", "m_OnClick": { "m_Calls": [
          { "m_Target": { "ref": "target" }, "m_Operation": "SetLabel",
            "m_Argument": "String", "m_String": "play" } ] } } ] },
  { "id": "label", "name": "Label", "parent": "play", "components": [
      { "type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1],
        "m_SizeDelta": [0, 0] },
      { "type": "Text", "m_Text": "<b>Play</b>", "m_FontSize": 30,
        "m_Alignment": "MiddleCenter" } ] },
  { "id": "target", "name": "Target", "components": [ { "type": "WiringTarget" } ] }
] })";

TEST(SceneAuthoring, ABuiltMenuLaysOutAndClicks) {
    UiScene scene;
    ASSERT_TRUE(BuildObjects(scene.world(), Json::parse(kMenu), "menu.json"));
    // A clean build has to leave no error in the log as well as return true. front() is safe on
    // the empty list because GoogleTest evaluates the message only when the check fails.
    EXPECT_TRUE(scene.test().log().Texts(LogLevel::Error).empty())
        << scene.test().log().Texts(LogLevel::Error).front();
    // Layout and scaling take effect during the frame, so positions can't be read before it.
    scene.test().Frame();

    // Find goes by the object's name, "Play", not by the document's id, "play".
    GameObject& play = *scene.world().Find("Play");
    const auto& image = *play.GetComponent<Image>();
    EXPECT_EQ(image.Sprite(), "button_green");
    EXPECT_EQ(image.m_FillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    // "#FF8800" gives no alpha, so the image's own is 1; the CanvasGroup on the parent menu
    // multiplies it by 0.5.
    EXPECT_FLOAT_EQ(image.DisplayColor().a, 0.5f);
    // Scale 2: the 500-unit canvas covers the screen; the button is the top
    // row, 10 units down, 50 tall, full width.
    const auto corners = play.GetComponent<RectTransform>()->WorldCorners();
    // Ten units of padding are 20 pixels, so the top edge is at 1000 - 20 = 980; 50 units of
    // height are 100 pixels, which puts the bottom at 880.
    EXPECT_TRUE(ApproximatelyEqual(corners[0], Vec3{0, 880, 0}, 1e-3f));
    EXPECT_TRUE(ApproximatelyEqual(corners[2], Vec3{1000, 980, 0}, 1e-3f));
    // The bold tags are markup and don't belong to the plain text.
    EXPECT_EQ(scene.world().Find("Label")->GetComponent<Text>()->PlainText(), "Play");

    // The label takes the tap and it reaches the button above it.
    scene.Tap({500, 930});
    // The tap at y 930 is the middle of the row from 880 to 980. The click runs the authored call,
    // which finds SetLabel by name and hands it m_String, the field that m_Argument selects.
    EXPECT_EQ(scene.world().Find("Target")->GetComponent<WiringTarget>()->label, "play");
}

}  // namespace
}  // namespace engine::ui
