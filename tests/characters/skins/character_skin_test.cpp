// The skin switcher with the game's models: one model shown at a time, the
// material copies and which one is drawn as the visibility stands, the
// equipment models, alpha and blink writes, the outline drawer's targets.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/skins/character_skin.h"
#include "characters/visual/character_visibility.h"
#include "core/environment/level_specifics.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shader.h"
#include "engine/scene/template_store.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Skins::CharacterSkin;
using Skins::Equipment;
using Skins::Skin;
using Skins::SkinRenderer;

// The template that holds the models; the switcher takes them out of it.
constexpr const char* kModels = "templates/skins/CharacterModels.json";

// A character made in code: its body holds the outline drawer and (when asked)
// the visibility; its "Skin" child holds the switcher wearing Punk with the
// game's models.
class SkinCharacter : public CharacterLevel {
public:
    // What varies between the built characters; the defaults give a visible character on a normal
    // level.
    struct Options {
        bool visibility = true;
        bool bonus = false;
    };

    void Build(Options options) {
        // Fetched and checked before the world is built, because the skin's setup below hands it
        // to the switcher.
        engine::GameObject* models = test.world().System<engine::TemplateStore>().Get(kModels);
        ASSERT_NE(models, nullptr);
        test.Build([&](engine::World& w) {
            w.CreateGameObject("LevelSpecifics")
                .AddComponent<Environment::LevelSpecifics>([&](Environment::LevelSpecifics& level) {
                    // Set while the component is being added, so the level kind is known before
                    // the first frame.
                    level.m_IsBonusLevel = options.bonus;
                });
            engine::GameObject& body = w.CreateGameObject("Character");
            drawer = &body.AddComponent<engine::OutlineDrawer>();
            if (options.visibility) {
                // Without this component the pointer stays null, and the switcher is given that
                // null as its visibility.
                visibility = &body.AddComponent<Visual::CharacterVisibility>();
            }
            skinObject = &w.CreateGameObject("Skin", &body.transform());
            skin = &skinObject->AddComponent<CharacterSkin>([&](CharacterSkin& s) {
                s.m_DefaultSkin = Skin::Punk;
                s.m_Models = models;
                s.m_CharacterVisibility = visibility;
            });
        });
        // One frame lets the components start, so the tests find Punk already worn.
        test.Frame();
    }
    void Build() { Build(Options{}); }

    // Gives the first renderer of a skin's model, so the skin has to be one that has a model.
    SkinRenderer& Part(Skin wearing) { return skin->GetSkinData(wearing)->m_SkinRenderers.at(0); }
    SkinRenderer& Part(Equipment equipment) {
        return skin->GetEquipmentData(equipment)->m_SkinRenderer;
    }
    // Tells which material is in use now. Comparing the pointer with the authored material and the
    // two copies shows the state of the part.
    static engine::Material* Drawn(const SkinRenderer& part) {
        return part.Renderer()->SharedMaterial();
    }
    static float Alpha(engine::Material* material) {
        return material->GetColor(CharacterSkin::ColorId()).a;
    }
    // Reads the normal copy, so the part must have been shown before; until then it has no copies.
    static float BlinkFactor(const SkinRenderer& part) {
        return part.CachedNormalMaterial()->GetFloat(CharacterSkin::BlinkFactorId());
    }
    // Needs a character built with visibility. The assert catches a change that was refused, which
    // would leave the later checks looking at a visible character.
    void Hide() { ASSERT_TRUE(visibility->SetVisibility(false, true)); }

    // These four point to objects owned by the world and stay null until Build has run.
    engine::OutlineDrawer* drawer = nullptr;
    Visual::CharacterVisibility* visibility = nullptr;
    engine::GameObject* skinObject = nullptr;
    CharacterSkin* skin = nullptr;
};

// The models are moved from the template's holder to the skin object. All of them stay there as
// children, and just the worn one is active.
TEST_F(SkinCharacter, TakesTheModelsFromTheTemplateAndShowsOnlyTheWornOne) {
    Build();
    ASSERT_FALSE(skin->m_SkinData.empty());
    EXPECT_EQ(test.world().Find("SkinModels"), nullptr) << "the template's holder is gone";
    for (const Skins::CharacterSkinData& model : skin->m_SkinData) {
        const engine::GameObject& root = model.m_SkinRoot->gameObject();
        EXPECT_EQ(root.transform().Parent(), &skinObject->transform());
        const bool worn = model.m_SkinName == Skin::Punk;
        EXPECT_EQ(root.ActiveSelf(), worn) << engine::EnumName(model.m_SkinName);
        EXPECT_EQ(model.m_SkinRenderers[0].Renderer()->IsDrawn(), worn);
    }
    for (const Skins::CharacterEquipmentData& equipment : skin->m_EquipmentData) {
        EXPECT_FALSE(equipment.m_SkinRenderer.Renderer()->gameObject().ActiveSelf());
    }
    EXPECT_EQ(skin->CurrentSkinData()->m_SkinName, Skin::Punk);
    // On failure the logged errors are printed, which tells more than their count.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// One row of a skin change: the skin asked for and the one that ends up worn, which differ for
// CreateNew.
struct SetSkinCase {
    const char* name;
    Skin asked;
    Skin worn;
};

class SetSkin : public SkinCharacter, public ::testing::WithParamInterface<SetSkinCase> {};

TEST_P(SetSkin, WearsTheNewModelWithFreshCopiesAndUnloadsThePrevious) {
    const SetSkinCase& c = GetParam();
    Build();
    // Taken while Punk is still worn; after the change Punk has to be drawn with this authored
    // material again and not with its copy.
    engine::Material* authoredNormal = Part(Skin::Punk).NormalMaterial();
    skin->SetSkin(c.asked);
    EXPECT_EQ(skin->CurrentSkin(), c.worn);
    EXPECT_EQ(skin->PreviousSkin(), Skin::Punk);
    // The previous model: hidden, back on its authored normal material.
    EXPECT_FALSE(Part(Skin::Punk).Renderer()->gameObject().ActiveSelf());
    EXPECT_FALSE(skin->GetSkinData(Skin::Punk)->m_SkinRoot->gameObject().ActiveSelf());
    EXPECT_EQ(Drawn(Part(Skin::Punk)), authoredNormal);
    // The new one: shown with its own copy of the normal material.
    SkinRenderer& part = Part(c.worn);
    EXPECT_TRUE(part.Renderer()->IsDrawn());
    ASSERT_NE(part.CachedNormalMaterial(), nullptr);
    ASSERT_NE(part.CachedFadeMaterial(), nullptr);
    // The part draws its own copy, so that fade and blink values written for one character do not
    // reach others that share the authored material.
    EXPECT_EQ(Drawn(part), part.CachedNormalMaterial());
    EXPECT_NE(Drawn(part), part.NormalMaterial());
    EXPECT_EQ(part.CachedNormalMaterial()->Name(), part.NormalMaterial()->Name() + "(Cached)");
    EXPECT_EQ(part.CachedFadeMaterial()->Name(), part.FadedMaterial()->Name() + "(Cached)");
    EXPECT_EQ(skin->GetRightHandContainer(),
              skin->GetSkinData(c.worn)->m_SkinRoot->m_RightHandContainer.Get());
}

INSTANTIATE_TEST_SUITE_P(Skins, SetSkin,
                         ::testing::Values(SetSkinCase{"CreateNewWearsDevil", Skin::CreateNew,
                                                       Skin::Devil},
                                           SetSkinCase{"Devil", Skin::Devil, Skin::Devil},
                                           SetSkinCase{"Nurse", Skin::Nurse, Skin::Nurse},
                                           SetSkinCase{"Santa", Skin::Santa, Skin::Santa}),
                         [](const auto& info) { return std::string(info.param.name); });

// The asked skin is kept as the current one even though nothing can be shown for it, so callers
// must expect a null model and a null hand container.
TEST_F(SkinCharacter, ASkinWithoutAModelShowsNone) {
    Build();
    skin->SetSkin(Skin::Punk2);
    EXPECT_EQ(skin->CurrentSkin(), Skin::Punk2);
    EXPECT_EQ(skin->CurrentSkinData(), nullptr);
    EXPECT_EQ(skin->GetRightHandContainer(), nullptr);
    for (const Skins::CharacterSkinData& model : skin->m_SkinData) {
        EXPECT_FALSE(model.m_SkinRoot->gameObject().ActiveSelf());
    }
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "no model for skin Punk2"));
}

TEST_F(SkinCharacter, GivesTheShownModelsAnimationController) {
    Build();
    EXPECT_EQ(skin->ActiveAnimator(), nullptr) << "the placeholder models have none";
    // The test adds an animator to Nurse itself, before the skin is worn, so that there is one to
    // find when the model is shown.
    auto& animator =
        skin->GetSkinData(Skin::Nurse)->m_SkinRoot->gameObject().AddComponent<engine::Animator>();
    skin->SetSkin(Skin::Nurse);
    EXPECT_EQ(skin->ActiveAnimator(), &animator);
    skin->SetSkin(Skin::Punk);
    EXPECT_EQ(skin->ActiveAnimator(), nullptr);
}

// One row of the material choice: the state in which the model loads and whether the fade copy
// should be drawn.
struct LoadMaterialCase {
    const char* name;
    bool visibility;
    bool hidden;
    bool bonus;
    bool faded;
};

class LoadMaterial : public SkinCharacter,
                     public ::testing::WithParamInterface<LoadMaterialCase> {};

TEST_P(LoadMaterial, FollowsTheVisibilityAsTheModelLoads) {
    const LoadMaterialCase& c = GetParam();
    Build({.visibility = c.visibility, .bonus = c.bonus});
    // Hidden before the skin change, so the new model has to pick its material from the standing
    // state and not from a change event.
    if (c.hidden) Hide();
    skin->SetSkin(Skin::Nurse);
    SkinRenderer& part = Part(Skin::Nurse);
    EXPECT_EQ(Drawn(part), c.faded ? part.CachedFadeMaterial() : part.CachedNormalMaterial());
    if (c.faded) {
        EXPECT_FLOAT_EQ(Alpha(part.CachedFadeMaterial()), 0) << "the current alpha";
    }
    // The fade alpha goes into the copy, so the authored material keeps its 1 even while the
    // character is hidden.
    EXPECT_FLOAT_EQ(Alpha(part.FadedMaterial()), 1) << "the shared material is never written";
    // FindTarget gives an index, negative when the renderer is not registered. In these cases a
    // character without visibility registers none.
    EXPECT_EQ(drawer->FindTarget(*part.Renderer()) >= 0, c.visibility);
}

// Fading takes a visibility component, a hidden character and a level that is not a bonus one; the
// last three rows change these one at a time.
INSTANTIATE_TEST_SUITE_P(
    Skins, LoadMaterial,
    ::testing::Values(LoadMaterialCase{"Visible", true, false, false, false},
                      LoadMaterialCase{"Invisible", true, true, false, true},
                      LoadMaterialCase{"InvisibleOnABonusLevel", true, true, true, false},
                      LoadMaterialCase{"NoVisibility", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Equipment picks its material when it is enabled. A shield already shown stays on its normal copy
// when the character hides, while a rifle enabled afterwards starts on the fade copy.
TEST_F(SkinCharacter, AVisibilityChangeSwitchesTheModelButNotTheEquipment) {
    Build();
    skin->EnableEquipment(Equipment::Shield);
    SkinRenderer& model = Part(Skin::Punk);
    SkinRenderer& shield = Part(Equipment::Shield);
    EXPECT_EQ(Drawn(shield), shield.CachedNormalMaterial());
    Hide();
    EXPECT_EQ(Drawn(model), model.CachedFadeMaterial());
    EXPECT_FLOAT_EQ(Alpha(model.CachedFadeMaterial()), 0);
    EXPECT_EQ(Drawn(shield), shield.CachedNormalMaterial());
    // Equipment shown while hidden fades from the start.
    skin->EnableEquipment(Equipment::M4Gun);
    SkinRenderer& rifle = Part(Equipment::M4Gun);
    EXPECT_EQ(Drawn(rifle), rifle.CachedFadeMaterial());
    EXPECT_FLOAT_EQ(Alpha(rifle.CachedFadeMaterial()), 0);
}

TEST_F(SkinCharacter, KeepsFollowingTheVisibilityAfterBeingHiddenAndShownAgain) {
    Build();
    // Switching the object off and on must not lose the link to the visibility; if it did, Hide
    // would leave the normal copy drawn.
    skinObject->SetActive(false);
    skinObject->SetActive(true);
    Hide();
    EXPECT_EQ(Drawn(Part(Skin::Punk)), Part(Skin::Punk).CachedFadeMaterial());
}

TEST_F(SkinCharacter, WritesTheAlphaIntoTheShownFadeCopiesOnly) {
    Build();
    skin->EnableEquipment(Equipment::DevilSword);
    Hide();
    for (SkinRenderer* part : {&Part(Skin::Punk), &Part(Equipment::DevilSword)}) {
        // Plants a wrong alpha beside colour values other than 1, so the update has to correct the
        // alpha and a rewrite of the whole colour would show.
        part->CachedFadeMaterial()->SetColor(CharacterSkin::ColorId(), {1, 0.5f, 0.5f, 0.5f});
    }
    skin->UpdateSkinMaterialParameters();
    for (SkinRenderer* part : {&Part(Skin::Punk), &Part(Equipment::DevilSword)}) {
        const engine::Color color = part->CachedFadeMaterial()->GetColor(CharacterSkin::ColorId());
        EXPECT_FLOAT_EQ(color.a, 0);
        EXPECT_FLOAT_EQ(color.g, 0.5f) << "only the alpha changes";
    }
    // Copies are made when a part is first shown, so equipment never enabled has nothing to write
    // to.
    EXPECT_EQ(Part(Equipment::BaseballBat).CachedFadeMaterial(), nullptr) << "never shown";
}

TEST_F(SkinCharacter, WithoutVisibilityNoAlphaIsWritten) {
    Build({.visibility = false});
    SkinRenderer& part = Part(Skin::Punk);
    // A planted value of 0.5 makes an unwanted write visible, since the update has no visibility
    // to take an alpha from.
    part.CachedFadeMaterial()->SetColor(CharacterSkin::ColorId(), {1, 1, 1, 0.5f});
    skin->UpdateSkinMaterialParameters();
    EXPECT_FLOAT_EQ(Alpha(part.CachedFadeMaterial()), 0.5f);
}

TEST_F(SkinCharacter, DisabledEquipmentIsHiddenOnItsAuthoredMaterial) {
    Build();
    skin->EnableEquipment(Equipment::BaseballBat);
    SkinRenderer& bat = Part(Equipment::BaseballBat);
    EXPECT_TRUE(bat.Renderer()->IsDrawn());
    EXPECT_GE(drawer->FindTarget(*bat.Renderer()), 0);
    skin->DisableEquipment(Equipment::BaseballBat);
    EXPECT_FALSE(bat.Renderer()->gameObject().ActiveSelf());
    // Disabling puts the authored material back, as a skin change does for the model taken off.
    EXPECT_EQ(Drawn(bat), bat.NormalMaterial());
    EXPECT_TRUE(skin->CurrentActiveEquipments().empty());
}

TEST_F(SkinCharacter, DroppedEquipmentFallsAwayFromTheSource) {
    Build();
    skin->EnableEquipment(Equipment::Shield);
    engine::GameObject& shield = Part(Equipment::Shield).Renderer()->gameObject();
    const engine::Vec3 before = shield.transform().Position();
    // The last argument is the point the throw leads away from: with the source at z = -3 the
    // shield flies towards +z.
    skin->DropEquipment(Equipment::Shield, 8, {0, 1, -3});
    EXPECT_EQ(shield.transform().Parent(), nullptr);
    EXPECT_EQ(shield.transform().Position(), before) << "detached where it stood";
    // A worn item is moved by its parent; once dropped it has to collide, fall and move by itself,
    // so all three physics settings change.
    EXPECT_TRUE(shield.GetComponent<engine::BoxCollider>()->Enabled());
    const auto* body = shield.GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->m_IsKinematic);
    EXPECT_TRUE(body->m_UseGravity);
    EXPECT_EQ(Drawn(Part(Equipment::Shield)), Part(Equipment::Shield).NormalMaterial());
    test.Frames(5);
    EXPECT_GT(shield.transform().Position().z, before.z + 0.1f) << "thrown along +z";
    EXPECT_LT(shield.transform().Position().y, before.y) << "and falling";
    EXPECT_TRUE(skin->CurrentActiveEquipments().empty());
}

// Dropping something that is not enabled has to leave it attached and kinematic, or hidden
// equipment would come loose from the character.
TEST_F(SkinCharacter, EquipmentNotShownIsNotDropped) {
    Build();
    engine::GameObject& rifle = Part(Equipment::M4Gun).Renderer()->gameObject();
    skin->DropEquipment(Equipment::M4Gun, 8, {0, 0, -3});
    EXPECT_EQ(rifle.transform().Parent(), &skinObject->transform());
    EXPECT_TRUE(rifle.GetComponent<engine::Rigidbody>()->m_IsKinematic);
}

TEST_F(SkinCharacter, HandsEveryShownRendererToTheOutlineDrawerOnce) {
    Build();
    skin->SetSkin(Skin::Nurse);
    skin->SetSkin(Skin::Punk);
    skin->EnableEquipment(Equipment::Shield);
    skin->EnableEquipment(Equipment::Shield);
    // Punk is worn twice and the shield enabled twice, but each renderer counts once. Nurse stays
    // registered although it is hidden again.
    EXPECT_EQ(drawer->TargetCount(), 3) << "Punk, Nurse and the shield";
}

// One blink request with the number of peaks it should show and the second at which the factor is
// back at zero.
struct BlinkCase {
    const char* name;
    int repeat;
    float duration;
    int peaks;
    double end;
};

class Blink : public SkinCharacter, public ::testing::WithParamInterface<BlinkCase> {};

// Samples the blink factor once per frame, collects the times at which it turns from rising to
// falling and compares them with the expected peaks.
TEST_P(Blink, RisesAndFallsRepeatTimesThenStaysZero) {
    const BlinkCase& c = GetParam();
    Build();
    SkinRenderer& part = Part(Skin::Punk);
    skin->BlinkSkin(Skin::Punk, c.repeat, engine::Color::Red(), engine::Color::White(), c.duration);
    // One blink takes duration / repeat and rises for half of that. For 2 blinks in 0.4 s the rise
    // is 0.1 s; a repeat of 0 counts as 1, which also avoids dividing by zero.
    const double rise = c.duration / std::max(c.repeat, 1) * 0.5;
    std::vector<double> peakTimes;
    float previous = 0;
    bool rising = true;
    const double start = test.clock().Time();
    for (int frame = 0; frame < 40; ++frame) {
        test.Frame();
        const float factor = BlinkFactor(part);
        // Both copies carry the same factor, so a change of visibility in the middle of a blink
        // does not interrupt it.
        EXPECT_FLOAT_EQ(part.CachedFadeMaterial()->GetFloat(CharacterSkin::BlinkFactorId()), factor)
            << "both copies";
        if (rising && factor < previous) {
            // The fall is noticed one frame after the top, so one frame is taken off the time.
            peakTimes.push_back(test.clock().Time() - start - kFrameSeconds);
            // The true top may lie between two frames, so a sampled value somewhat below 1 is
            // accepted.
            EXPECT_GT(previous, 0.75f);
        }
        // An unchanged value counts as rising, so the flat zero after the blink adds no further
        // peaks.
        rising = factor >= previous;
        previous = factor;
        if (test.clock().Time() - start > c.end + 2 * kFrameSeconds) {
            EXPECT_FLOAT_EQ(factor, 0) << "after the blink";
        }
    }
    // Has to hold before the loop, which indexes the list by the expected count.
    ASSERT_EQ(static_cast<int>(peakTimes.size()), c.peaks);
    for (int i = 0; i < c.peaks; ++i) {
        // Peaks fall on odd multiples of the rise: with a rise of 0.1 s, two blinks peak at 0.1
        // and 0.3 s.
        EXPECT_NEAR(peakTimes[i], rise * (2 * i + 1), 2 * kFrameSeconds) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, Blink,
                         ::testing::Values(BlinkCase{"Once", 1, 0.2f, 1, 0.2},
                                           BlinkCase{"Twice", 2, 0.4f, 2, 0.4},
                                           BlinkCase{"RepeatZeroBlinksOnce", 0, 0.2f, 1, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinCharacter, StopBlinkSkinZeroesTheFactorForGood) {
    Build();
    SkinRenderer& part = Part(Skin::Punk);
    skin->BlinkSkin(Skin::Punk, 2, engine::Color::Red(), engine::Color::White(), 1);
    test.Frames(8);
    // The factor must be above zero here, or the check after the stop would pass without a blink
    // to stop.
    ASSERT_GT(BlinkFactor(part), 0);
    skin->StopBlinkSkin(Skin::Punk, true);
    EXPECT_FLOAT_EQ(BlinkFactor(part), 0);
    // A blink that was still running would write the factor again during these frames.
    test.Frames(20);
    EXPECT_FLOAT_EQ(BlinkFactor(part), 0);
}

}  // namespace
}  // namespace Corvale::Character::Testing
