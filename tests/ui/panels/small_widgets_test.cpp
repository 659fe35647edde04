// The small shared widgets: the vignette and its animations, outlined
// sprites, the world-space shadow and the rectangle layout record.
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "engine/tween/tweens.h"
#include "tests/foundation/ui/ui_scene.h"
#include "ui/widgets/outlined_sprite.h"
#include "ui/widgets/rect_transform_data.h"
#include "ui/widgets/shadow.h"
#include "ui/widgets/viggnette.h"
#include "ui/widgets/viggnette_tweens.h"
#include "ui/widgets/world_space_shadow.h"

namespace Corvale::UI {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Image;

// Differs from white in each channel, so an image left at its white default cannot pass as tinted.
// Its alpha lies below 1, which lets the fade test tell a kept alpha from a reset one.
constexpr Color kTint{0.2f, 0.1f, 0.3f, 0.8f};

// A vignette object with an image, two image children (one inactive) and a
// grandchild image.
struct VignetteScene {
    // Members are initialised in declaration order: the scene first, then parents before their
    // children, and the vignette last.
    uitest::UiScene scene;
    engine::GameObject& root = scene.Box("Vignette", scene.canvas.transform(), {0, 0, 1000, 1000});
    engine::GameObject& left = scene.Box("Left", root.transform(), {0, 0, 100, 1000});
    engine::GameObject& hidden = scene.Box("Hidden", root.transform(), {900, 0, 100, 1000});
    engine::GameObject& corner = scene.Box("Corner", left.transform(), {0, 0, 10, 10});
    Viggnette& vignette = root.AddComponent<Viggnette>();

    // Switched off only after the vignette was added. Had the images been gathered at creation,
    // the hidden one would be in the list and the first test would count four.
    VignetteScene() { hidden.SetActive(false); }
    // Relies on each Box object carrying an image; the pointer is not checked.
    static Color ColorOf(const engine::GameObject& object) {
        return object.GetComponent<Image>()->GetColor();
    }
};

TEST(Viggnette, WithoutAListTheActiveImagesBelowItAreCollectedAndTinted) {
    VignetteScene v;
    v.vignette.SetColor(kTint);
    EXPECT_EQ(v.vignette.Color(), kTint);
    // Root, left and corner. The root's own image counts and the search goes below direct
    // children, but the inactive object is left out.
    EXPECT_EQ(v.vignette.m_Images.size(), 3u);
    EXPECT_EQ(VignetteScene::ColorOf(v.root), kTint);
    EXPECT_EQ(VignetteScene::ColorOf(v.left), kTint);
    EXPECT_EQ(VignetteScene::ColorOf(v.corner), kTint);
    EXPECT_EQ(VignetteScene::ColorOf(v.hidden), Color::White());
}

TEST(Viggnette, AnAuthoredListIsTheOnlyOneTinted) {
    VignetteScene v;
    // An inactive image and an empty entry: the first is tinted because it is listed, the second
    // must be passed over. A list that is not empty also stops the search, so the root stays
    // white.
    v.vignette.m_Images = {engine::Ref<Image>(v.hidden.GetComponent<Image>()), nullptr};
    v.vignette.SetColor(kTint);
    EXPECT_EQ(VignetteScene::ColorOf(v.hidden), kTint);
    EXPECT_EQ(VignetteScene::ColorOf(v.root), Color::White());
}

TEST(ViggnetteTweens, FadeMovesOnlyTheAlphaThroughTheSetterOnScaledTime) {
    VignetteScene v;
    v.vignette.SetColor(kTint);
    ViggnetteTweens::DOFade(v.vignette, 0, 0.5);
    // Half of the 0.5 s fade. The bounds below are loose so that they don't depend on the easing
    // curve.
    v.scene.test.StepScaledSeconds(0.25);
    // Read from a child image and not from the vignette, which shows that each step reaches the
    // images through SetColor.
    const Color midway = VignetteScene::ColorOf(v.corner);
    EXPECT_GT(midway.a, 0.01f);
    EXPECT_LT(midway.a, kTint.a);
    // With the alpha put back the colour must equal the tint exactly, so red, green and blue never
    // moved.
    EXPECT_EQ(midway.WithAlpha(kTint.a), kTint);
    v.scene.test.world().clock().SetTimeScale(0);
    // One real second is twice the whole fade; at time scale 0 nothing may change.
    v.scene.test.StepRealSeconds(1);
    EXPECT_EQ(VignetteScene::ColorOf(v.corner), midway);
    v.scene.test.world().clock().SetTimeScale(1);
    // 0.25 s before the pause and 0.3 s now make 0.55 s, just past the end.
    v.scene.test.StepScaledSeconds(0.3);
    EXPECT_EQ(v.vignette.Color(), kTint.WithAlpha(0));
    EXPECT_EQ(VignetteScene::ColorOf(v.left), kTint.WithAlpha(0));
}

TEST(ViggnetteTweens, ColorMovesTheWholeColourAndTargetsTheVignette) {
    VignetteScene v;
    v.vignette.SetColor(kTint);
    // The caller can move the tween to real time through the returned handle; 0.6 real seconds
    // then cover the 0.5 s.
    ViggnetteTweens::DOColor(v.vignette, Color::Red(), 0.5).SetTimeBase(engine::TimeBase::Real);
    // The tween is registered on the vignette itself, so it can be found, and stopped, by that
    // object.
    EXPECT_TRUE(engine::Tweens::IsTweening(v.vignette));
    v.scene.test.StepRealSeconds(0.6);
    EXPECT_EQ(VignetteScene::ColorOf(v.root), Color::Red());
}

// An outlined sprite on an object with an image; the asset dresses it.
struct OutlineScene {
    uitest::UiScene scene;
    engine::GameObject& object = scene.Box("Head", scene.canvas.transform(), {0, 0, 100, 100});
    OutlinedSprite& sprite = object.AddComponent<OutlinedSprite>();
    OutlinedSpriteAsset asset;

    // Base and outline get different sprites and colours so that a mix-up of the two shows.
    OutlineScene() {
        asset.m_BaseSprite = "head_base";
        asset.m_OutlineSprite = "head_outline";
        asset.m_BaseColor = Color::Red();
        asset.m_OutlineColor = Color::Black();
    }
    // Gives the child a rectangle in any case but an image only on request, to set up the
    // different ways in which an outline is looked for.
    engine::GameObject& Child(const std::string& name, engine::Transform& parent, bool image) {
        engine::GameObject& child = scene.test.Create(name, &parent);
        child.AddComponent<engine::ui::RectTransform>();
        if (image) child.AddComponent<Image>();
        return child;
    }
    // Looks at direct children only, which is where a generated outline is expected.
    int ChildrenNamed(const std::string& name) const {
        int count = 0;
        for (engine::Transform* child : object.transform().Children()) {
            count += child->Name() == name ? 1 : 0;
        }
        return count;
    }
};

TEST(OutlinedSprite, TheFirstChildsImageIsTheOutline) {
    OutlineScene o;
    // Created after the component, so the outline can't have been found at creation; it has to be
    // looked up when the asset is set or later.
    engine::GameObject& first = o.Child("Rim", o.object.transform(), true);
    o.Child("Other", o.object.transform(), true);
    o.sprite.SetOutlinedSpriteAsset(&o.asset);
    EXPECT_EQ(o.sprite.GetOutlinedSpriteAsset(), &o.asset);
    EXPECT_EQ(o.sprite.Base(), o.object.GetComponent<Image>());
    EXPECT_EQ(o.sprite.Outline(), first.GetComponent<Image>());
    EXPECT_EQ(o.sprite.RectTransform.Get(), &uitest::UiScene::RectOf(o.object));
    EXPECT_EQ(o.sprite.Base()->Sprite(), "head_base");
    EXPECT_EQ(o.sprite.Base()->GetColor(), Color::Red());
    EXPECT_EQ(o.sprite.Outline()->Sprite(), "head_outline");
    EXPECT_EQ(o.sprite.Outline()->GetColor(), Color::Black());
}

TEST(OutlinedSprite, WithoutAnImageOnTheFirstChildTheSecondImageFoundIsTheOutline) {
    OutlineScene o;
    // The first child has no image, so the search goes on through the whole subtree. There the
    // object's own image comes first and the one on Deep second.
    engine::GameObject& holder = o.Child("Holder", o.object.transform(), false);
    engine::GameObject& deep = o.Child("Deep", holder.transform(), true);
    o.sprite.SetOutlinedSpriteAsset(&o.asset);
    EXPECT_EQ(o.sprite.Outline(), deep.GetComponent<Image>());
    // A found image must keep a new child from being made.
    EXPECT_EQ(o.ChildrenNamed("Outline"), 0);
}

TEST(OutlinedSprite, WithNoOtherImageOneOutlineChildIsMadeOnce) {
    OutlineScene o;
    // The only image left is the object's own, which is the base and must not serve as its own
    // outline.
    o.Child("Holder", o.object.transform(), false);
    o.sprite.SetOutlinedSpriteAsset(&o.asset);
    ASSERT_EQ(o.ChildrenNamed("Outline"), 1);
    Image* made = o.sprite.Outline();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Outline");
    const auto& rect = *made->GetComponent<engine::ui::RectTransform>();
    // Anchors at the parent's corners with no offset and no extra size stretch the outline over
    // its parent, hence the 100 x 100 below.
    EXPECT_EQ(rect.AnchorMin(), Vec2::Zero());
    EXPECT_EQ(rect.AnchorMax(), Vec2::One());
    EXPECT_EQ(rect.Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2::Zero());
    EXPECT_EQ(rect.SizeDelta(), Vec2::Zero());
    EXPECT_EQ(rect.Size(), (Vec2{100, 100}));
    // A second call must find the child made by the first; otherwise outlines would pile up with
    // each change of asset.
    o.sprite.SetOutlinedSpriteAsset(&o.asset);
    EXPECT_EQ(o.ChildrenNamed("Outline"), 1);
    EXPECT_EQ(o.sprite.Outline(), made);
}

TEST(OutlinedSprite, AnObjectWithoutChildrenGetsAnOutlineChild) {
    OutlineScene o;
    o.sprite.SetOutlinedSpriteAsset(&o.asset);
    EXPECT_EQ(o.ChildrenNamed("Outline"), 1);
    ASSERT_NE(o.sprite.Outline(), nullptr);
    EXPECT_EQ(o.sprite.Outline()->Sprite(), "head_outline");
}

struct ShadowCase {
    float zDegrees;
    Vec2 offset;
};

// GoogleTest picks this up by name and prints the angle for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.zDegrees << " degrees";
}

class WorldSpaceShadowTurn : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(WorldSpaceShadowTurn, FallsInTheSameScreenDirection) {
    uitest::UiScene scene;
    engine::GameObject& object = scene.Box("Badge", scene.canvas.transform(), {0, 0, 50, 50});
    // Turned before the component is added, because the offset is worked out at creation.
    object.transform().SetLocalRotation(engine::Quat::Euler(0, 0, GetParam().zDegrees));
    // The Shadow must be there first: WorldSpaceShadow looks for it as it is created, and reports
    // an error if there is none.
    Shadow& shadow = object.AddComponent<Shadow>();
    object.AddComponent<WorldSpaceShadow>();
    EXPECT_TRUE(ApproximatelyEqual(shadow.EffectDistance(), GetParam().offset, 1e-5f))
        << shadow.EffectDistance().x << ", " << shadow.EffectDistance().y;
}

// The offset is (1, -1) turned back by the object's angle. For 90 degrees a turn by -90 maps (x,
// y) to (y, -x), giving (-1, -1); the object's own turn then brings it back to lower right on
// screen. The tolerance above absorbs rounding in the rotation.
INSTANTIATE_TEST_SUITE_P(Turns, WorldSpaceShadowTurn,
                         ::testing::Values(ShadowCase{0, {1, -1}}, ShadowCase{90, {-1, -1}},
                                           ShadowCase{180, {-1, 1}}, ShadowCase{-90, {1, 1}}));

TEST(WorldSpaceShadow, IsRecomputedEachTimeItIsActivated) {
    uitest::UiScene scene;
    engine::GameObject& object = scene.Box("Badge", scene.canvas.transform(), {0, 0, 50, 50});
    Shadow& shadow = object.AddComponent<Shadow>();
    object.AddComponent<WorldSpaceShadow>();
    scene.canvas.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));  // a parent turns
    // A turn of the parent alone does not update the offset; it keeps the value from creation.
    EXPECT_TRUE(ApproximatelyEqual(shadow.EffectDistance(), {1, -1}, 1e-5f));
    object.SetActive(false);
    object.SetActive(true);
    // The object's own local rotation is still zero, so the new value comes from the world
    // rotation, here the canvas's 90 degrees.
    EXPECT_TRUE(ApproximatelyEqual(shadow.EffectDistance(), {-1, -1}, 1e-5f));
}

TEST(WorldSpaceShadow, WithoutAShadowItIsReported) {
    uitest::UiScene scene;
    scene.test.Create("Plain").AddComponent<WorldSpaceShadow>();
    // Checked without running a frame, so the report has to come at creation.
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "'Plain' has no Shadow"));
}

TEST(RectTransformData, CopiesOneRectangleOntoAnother) {
    uitest::UiScene scene;
    engine::GameObject& from = scene.test.Create("From", &scene.canvas.transform());
    auto& source = from.AddComponent<engine::ui::RectTransform>([](engine::ui::RectTransform& r) {
        // Anchors, pivot, position and size all get uneven values, so swapped axes or a field left
        // out would show.
        r.m_AnchorMin = {0.1f, 0.2f};
        r.m_AnchorMax = {0.9f, 0.8f};
        r.m_Pivot = {0, 1};
        r.m_AnchoredPosition = {12, -34};
        r.m_SizeDelta = {-20, 40};
    });
    from.transform().SetLocalRotation(engine::Quat::Euler(0, 0, -90));
    from.transform().SetLocalScale({2, 3, 1});
    RectTransformData data;
    // Set only to see that the copy clears it.
    data._rectToCopyFrom = engine::Ref<engine::ui::RectTransform>(&source);
    // The values come back in the returned record, while data itself loses its source reference.
    const RectTransformData copy = data.CopyFromProvidedRect(source);
    EXPECT_TRUE(data._rectToCopyFrom.IsNone());
    // The turn of -90 degrees reads back as 270, since the angles are reported from 0 to 360; the
    // looser tolerance allows for the conversion from the quaternion.
    EXPECT_TRUE(ApproximatelyEqual(copy.m_Rotation, Vec3{0, 0, 270}, 1e-3f));

    // Under the same parent as the source. Size depends on the parent, here 0.8 of its width minus
    // 20 and 0.6 of its height plus 40, so the sizes are comparable only this way.
    engine::GameObject& to = scene.test.Create("To", &scene.canvas.transform());
    auto& target = to.AddComponent<engine::ui::RectTransform>();
    copy.SetToRectTransform(target);
    EXPECT_EQ(target.AnchorMin(), source.AnchorMin());
    EXPECT_EQ(target.AnchorMax(), source.AnchorMax());
    EXPECT_EQ(target.Pivot(), source.Pivot());
    EXPECT_EQ(target.AnchoredPosition(), source.AnchoredPosition());
    EXPECT_EQ(target.SizeDelta(), source.SizeDelta());
    EXPECT_EQ(target.Size(), source.Size());
    EXPECT_TRUE(ApproximatelyEqual(to.transform().LocalEulerAngles(), Vec3{0, 0, 270}, 1e-3f));
    EXPECT_EQ(to.transform().LocalScale(), (Vec3{2, 3, 1}));
}

}  // namespace
}  // namespace Corvale::UI
