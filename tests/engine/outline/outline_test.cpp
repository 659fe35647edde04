// Outline drawers: targets, listeners and what the outline camera draws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/clone.h"
#include "engine/core/world.h"
#include "engine/outline/outline_camera.h"
#include "engine/outline/outline_drawer.h"
#include "engine/outline/outline_renderer_listener.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// A character: the drawer on the body, model parts as children.
class OutlineTest : public ::testing::Test {
protected:
    // The body comes first because the parts are parented to its transform. No target is added
    // here, so a test starts with an empty drawer.
    OutlineTest() {
        GameObject& body = test.Create("Crewmate");
        drawer = &body.AddComponent<OutlineDrawer>();
        for (const char* part : {"Body", "Visor", "Shield"}) {
            GameObject& object = test.Create(part, &body.transform());
            // The order fixes the indices the tests rely on: 0 Body, 1 Visor, 2 Shield.
            parts.push_back(&object.AddComponent<SkinnedMeshRenderer>());
        }
    }

    TestWorld test;
    OutlineDrawer* drawer = nullptr;
    // The world owns the renderers. Once one has been destroyed and a frame has passed, its entry
    // here must not be dereferenced.
    std::vector<Renderer*> parts;
};

TEST_F(OutlineTest, AddingATargetPutsOneListenerOnItsObject) {
    for (Renderer* part : parts) EXPECT_TRUE(drawer->AddTarget(*part));
    // Adding the same renderer again is refused and leaves the count at 3.
    EXPECT_FALSE(drawer->AddTarget(*parts[0]));
    EXPECT_EQ(drawer->TargetCount(), 3);
    // Targets keep the order in which they were added.
    EXPECT_EQ(drawer->GetTarget(1).m_Renderer.Get(), parts[1]);
    for (Renderer* part : parts) {
        EXPECT_EQ(part->GetComponents<OutlineRendererListener>().size(), 1u);
    }

    // A second drawer on the same renderer shares the listener.
    auto& other = test.Create("Other").AddComponent<OutlineDrawer>();
    other.AddTarget(*parts[0]);
    EXPECT_EQ(parts[0]->GetComponents<OutlineRendererListener>().size(), 1u);
}

TEST_F(OutlineTest, RemovingTheFirstTargetUntilNoneIsLeft) {
    for (Renderer* part : parts) drawer->AddTarget(*part);
    std::vector<Renderer*> removed;
    while (drawer->TargetCount() > 0) {
        removed.push_back(drawer->GetTarget(0).m_Renderer.Get());
        // Later targets move down to fill the place, so index 0 is the next part each time and the
        // loop collects them in their original order.
        drawer->RemoveTarget(0);
    }
    EXPECT_EQ(removed, parts);
    EXPECT_TRUE(drawer->Targets().empty());
    // An index past the end throws, also when the list is empty.
    EXPECT_THROW(drawer->GetTarget(0), std::out_of_range);
    EXPECT_THROW(drawer->RemoveTarget(0), std::out_of_range);
    // The listeners stay: other drawers may still use them.
    EXPECT_NE(parts[2]->GetComponent<OutlineRendererListener>(), nullptr);
}

TEST_F(OutlineTest, DroppingTheShieldRemovesItsTargetAndDestroysItsListener) {
    for (Renderer* part : parts) drawer->AddTarget(*part);
    GameObject& shield = parts[2]->gameObject();
    // Stays -1 when nothing matches, so the assertion below stops the test before a wrong index is
    // removed.
    int index = -1;
    for (int i = 0; i < drawer->TargetCount(); ++i) {
        // A target whose renderer was destroyed reads null, so it is checked before its object is
        // used.
        const Renderer* renderer = drawer->GetTarget(i).m_Renderer.Get();
        if (renderer && &renderer->gameObject() == &shield) index = i;
    }
    ASSERT_EQ(index, 2);
    // Removing the target leaves the listener in place, so the listener is destroyed separately
    // below.
    drawer->RemoveTarget(index);
    // Taken before the destroy, since look-ups stop finding the listener right away. The reference
    // then shows whether it is really gone after the frame.
    Ref<OutlineRendererListener> listener(shield.GetComponent<OutlineRendererListener>());
    test.world().Destroy(*listener);
    EXPECT_EQ(shield.GetComponent<OutlineRendererListener>(), nullptr);  // gone for look-ups
    test.Frame();
    EXPECT_FALSE(listener);
    EXPECT_EQ(drawer->TargetCount(), 2);
    // The shield's renderer itself still exists and can be searched for; it just has no target any
    // more.
    EXPECT_EQ(drawer->FindTarget(*parts[2]), -1);
    EXPECT_EQ(drawer->OutlinedRenderers(), (std::vector<Renderer*>{parts[0], parts[1]}));
}

TEST_F(OutlineTest, OutlinedRenderersFollowDrawerRendererAndListener) {
    for (Renderer* part : parts) drawer->AddTarget(*part);
    EXPECT_EQ(drawer->OutlinedRenderers().size(), 3u);

    parts[0]->SetEnabled(false);
    parts[1]->gameObject().SetActive(false);
    // The first renderer is disabled and the second's object is inactive, so only the shield is
    // left.
    EXPECT_EQ(drawer->OutlinedRenderers(), (std::vector<Renderer*>{parts[2]}));

    // Without its listener a renderer is no longer outlined, though it stays a target, as the
    // count of 3 shows.
    test.world().Destroy(*parts[2]->GetComponent<OutlineRendererListener>());
    EXPECT_TRUE(drawer->OutlinedRenderers().empty());
    EXPECT_EQ(drawer->TargetCount(), 3);

    // The renderer comes back while the drawer is switched off, so the list must stay empty until
    // the drawer is enabled again. Then only this part returns: the visor is still inactive and
    // the shield has no listener.
    parts[0]->SetEnabled(true);
    drawer->SetEnabled(false);
    EXPECT_TRUE(drawer->OutlinedRenderers().empty());
    drawer->SetEnabled(true);
    EXPECT_EQ(drawer->OutlinedRenderers(), (std::vector<Renderer*>{parts[0]}));

    // A destroyed renderer stays listed, reading none, until removed.
    test.world().Destroy(*parts[0]);
    test.Frame();
    // The dead target keeps its place, so the indices of the targets after it do not shift.
    EXPECT_EQ(drawer->TargetCount(), 3);
    EXPECT_FALSE(drawer->GetTarget(0).m_Renderer);
    EXPECT_TRUE(drawer->OutlinedRenderers().empty());
}

TEST_F(OutlineTest, TheLooksTheGameSwitchesBetween) {
    const Color kill = Color::Red();
    // Full outline: single style, outline and back sets in one colour.
    drawer->m_RenderStyle = OutlineRenderStyle::Single;
    drawer->m_OutlineParameters.m_Color = kill;
    drawer->m_BackParameters.m_Color = kill;
    // Hidden-part outline: front and back, front off.
    drawer->m_RenderStyle = OutlineRenderStyle::FrontBack;
    // Only the enabled flags are touched for this look. The back colour set under the single style
    // must survive the change of style, as checked below.
    drawer->m_FrontParameters.m_Enabled = false;
    drawer->m_BackParameters.m_Enabled = true;
    // Not set anywhere in this test, so this is the drawer's default.
    EXPECT_EQ(drawer->m_DrawingMode, OutlineDrawingMode::Normal);
    EXPECT_EQ(drawer->m_BackParameters.m_Color, kill);
    EXPECT_FALSE(drawer->m_FrontParameters.m_Enabled);
}

TEST_F(OutlineTest, CameraDrawsActiveDrawersWithSomethingToOutline) {
    GameObject& main = test.Create("Main Camera");
    auto& pass = main.AddComponent<OutlineCamera>();
    // The drawer exists and is enabled, but without a target it gives the camera nothing to draw.
    EXPECT_TRUE(pass.DrawersToDraw().empty());  // nothing targeted yet

    drawer->AddTarget(*parts[0]);
    auto& idle = test.Create("Idle").AddComponent<OutlineDrawer>();
    // The camera finds drawers without being told about them, and leaves out the idle one until it
    // gets a target.
    EXPECT_EQ(pass.DrawersToDraw(), (std::vector<OutlineDrawer*>{drawer}));
    idle.AddTarget(*parts[1]);
    EXPECT_EQ(pass.DrawersToDraw().size(), 2u);

    // Two drawers are ready at this point, so the empty list comes from the pass being off.
    pass.SetEnabled(false);
    EXPECT_TRUE(pass.DrawersToDraw().empty());

    pass.m_BufferSizeMode = OutlineBufferSizeMode::Scaled;
    pass.m_RendererScale = 0.4f;
    pass.m_DilateIterations = 1;
    EXPECT_FLOAT_EQ(pass.BufferScale(), 0.4f);
    // The scale of 0.4 is still set, but native size ignores it and gives 1.
    pass.m_BufferSizeMode = OutlineBufferSizeMode::Native;
    EXPECT_FLOAT_EQ(pass.BufferScale(), 1.0f);
}

// Uses a world of its own instead of the fixture, since the objects come from the scene document.
TEST(OutlineScene, AuthoredTargetsGetListenersAtCreationAndClonesRemap) {
    TestWorld test;
    // The drawer's target refers to "skin", which is declared in a later object, so the reference
    // can only be resolved once that object has been read.
    const Json document = Json::parse(R"({ "objects": [
        { "id": "npc", "name": "Npc", "components": [
            { "type": "OutlineDrawer", "m_RenderStyle": "FrontBack",
              "m_BackParameters": { "m_Color": "#FF0000" },
              "m_Targets": [ { "m_Renderer": {"ref": "skin"} } ] } ] },
        { "id": "skinObject", "name": "Skin", "parent": "npc", "components": [
            { "type": "SkinnedMeshRenderer", "id": "skin", "m_MeshId": "crewmate" } ] } ] })");
    ASSERT_TRUE(BuildObjects(test.world(), document, "inline.json"));
    // The message is evaluated only when the check fails, so front() is not called on an empty log
    // after a good build.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0) << test.log().Texts().front();
    GameObject* npc = test.world().Find("Npc");
    ASSERT_NE(npc, nullptr);
    auto* drawer = npc->GetComponent<OutlineDrawer>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->m_RenderStyle, OutlineRenderStyle::FrontBack);
    EXPECT_EQ(drawer->m_BackParameters.m_Color, Color::Red());
    ASSERT_EQ(drawer->TargetCount(), 1);
    Renderer* skin = drawer->GetTarget(0).m_Renderer.Get();
    ASSERT_NE(skin, nullptr);
    // No AddTarget call was made: a target that comes from scene data must get its listener as
    // well.
    EXPECT_NE(skin->GetComponent<OutlineRendererListener>(), nullptr);
    EXPECT_EQ(drawer->OutlinedRenderers(), (std::vector<Renderer*>{skin}));

    // Copies the object together with its child. The copied drawer must target the copied skin; a
    // reference left on the original would make the clone outline the wrong character.
    GameObject& copy = Instantiate(*npc);
    auto* copiedDrawer = copy.GetComponent<OutlineDrawer>();
    ASSERT_NE(copiedDrawer, nullptr);
    ASSERT_EQ(copiedDrawer->TargetCount(), 1);
    Renderer* copiedSkin = copiedDrawer->GetTarget(0).m_Renderer.Get();
    ASSERT_NE(copiedSkin, nullptr);
    EXPECT_NE(copiedSkin, skin);
    // Shows that the new target belongs to the copy's own hierarchy and is not merely a different
    // renderer.
    EXPECT_TRUE(copiedSkin->transform().IsChildOf(copy.transform()));
    // The source skin already had a listener when it was cloned, so setting up the copied drawer
    // must not leave the copy with a second one.
    EXPECT_EQ(copiedSkin->GetComponents<OutlineRendererListener>().size(), 1u);
}

}  // namespace
}  // namespace engine
