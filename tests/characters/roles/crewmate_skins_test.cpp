// What the crewmate kinds wear: the skin manager's skin of each kind (none
// authored keeps the skin worn), the shield equipment shown while the shield
// is up and thrown off with it (its model detached and falling); and the skin
// switcher's list of equipment.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "engine/physics/rigidbody.h"
#include "tests/characters/roles/role_level.h"

namespace Corvale::Character::Testing {
namespace {

using Managers::GameModes;
using Roles::Crewmate;
using Roles::CrewmateType;
using Skins::Equipment;
using Skins::Skin;

// The crewmate template wears Punk.
constexpr Skin kTemplateSkin = Skin::Punk;

// The fixture shared by both suites below. It builds nothing by itself; each test picks the level
// options, then reads the skin switcher through SkinOf.
class CrewmateSkins : public RoleLevel {
public:
    // Left empty so that each test calls Build itself with its own options, which it must do
    // before it adds a character or reaches the skin manager.
    void SetUp() override {}

    // The kinds' skins authored on the level's skin manager.
    static void AuthorKindSkins() {
        // Writes to the one shared instance without a null check, so the level must be built
        // before this runs.
        Skins::SkinManager& skins = *Skins::SkinManager::Instance();
        skins.m_AggroSkin = Skin::Sheriff;
        skins.m_ShieldSkin = Skin::Police;
        skins.m_RangedSkin = Skin::Soldier;
        skins.m_BonusLevelSkin = Skin::Bonus;
    }

    static Skins::CharacterSkin& SkinOf(const Crewmate& crewmate) { return *crewmate.Skin(); }
};

// One row: the kind asked for, the conditions it is set under, and what must be worn and shown
// afterwards.
struct KindSkinCase {
    const char* name;
    CrewmateType kind;
    bool bonus;
    bool caged;
    // When false, the skin manager's kind skins are left as the level built them, which is the
    // case with nothing authored.
    bool authored;
    Skin worn;
    bool shieldShown;
};

// Takes the level helpers from the fixture and the row from gtest's parameter interface.
class KindSkins : public CrewmateSkins, public ::testing::WithParamInterface<KindSkinCase> {};

TEST_P(KindSkins, AreWornAsTheKindIsSet) {
    const KindSkinCase& c = GetParam();
    Build({.bonus = c.bonus});
    // Spawned before any kind skin is authored, so its spawn wears nothing new.
    Crewmate& crewmate = AddCrewmate({0, 0, 5});
    // Stops the test here if the spawn already changed the skin, because the check of the worn
    // skin would then prove nothing about setting the kind.
    ASSERT_EQ(SkinOf(crewmate).CurrentSkin(), kTemplateSkin);
    if (c.authored) AuthorKindSkins();
    // Caging comes before the kind because the outcome on a bonus level depends on it: a free
    // crewmate there wears the bonus skin, a caged one keeps the template's.
    crewmate.SetIsCaged(c.caged);
    crewmate.SetCrewmateType(c.kind);
    EXPECT_EQ(SkinOf(crewmate).CurrentSkin(), c.worn);
    EXPECT_EQ(SkinOf(crewmate).DefaultSkin(), kTemplateSkin) << "the default stays";
    EXPECT_EQ(SkinOf(crewmate).IsEquipmentActive(Equipment::Shield), c.shieldShown);
}

// The rows show that skin and shield are decided apart. ShieldUnauthored keeps Punk yet still
// shows the shield, while BonusFree asks for Shield on a bonus level and gets the bonus skin with
// no shield.
INSTANTIATE_TEST_SUITE_P(
    Crewmate, KindSkins,
    ::testing::Values(
        KindSkinCase{"Regular", CrewmateType::Regular, false, false, true, kTemplateSkin, false},
        KindSkinCase{"AlwaysAggro", CrewmateType::AlwaysAggro, false, false, true, Skin::Sheriff,
                     false},
        KindSkinCase{"Shield", CrewmateType::Shield, false, false, true, Skin::Police, true},
        KindSkinCase{"Ranged", CrewmateType::Ranged, false, false, true, Skin::Soldier, false},
        KindSkinCase{"BonusFree", CrewmateType::Shield, true, false, true, Skin::Bonus, false},
        KindSkinCase{"BonusCaged", CrewmateType::AlwaysAggro, true, true, true, kTemplateSkin,
                     false},
        KindSkinCase{"AggroUnauthored", CrewmateType::AlwaysAggro, false, false, false,
                     kTemplateSkin, false},
        KindSkinCase{"ShieldUnauthored", CrewmateType::Shield, false, false, false, kTemplateSkin,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one shield through two blocked blows. The first leaves the equipment on; the second also
// blocks, so the crewmate lives, but it costs the shield and detaches the model.
TEST_F(CrewmateSkins, TheSecondBlockThrowsTheShieldEquipmentOff) {
    Build({});
    AuthorKindSkins();
    const engine::Vec3 at{0, 0, 5};
    Crewmate& crewmate = AddCrewmate(at, 1, CrewmateType::Shield);
    // Placed 1.5 units along +z, the direction the crewmate faces, so that the blow meets the
    // shield from the front.
    Roles::Imposter& imposter = AddNpcImposter(at + engine::Vec3{0, 0, 1.5f});
    Play(GameModes::Crewmate);
    EXPECT_FALSE(crewmate.GetKilledByImposter(false));
    EXPECT_TRUE(SkinOf(crewmate).IsEquipmentActive(Equipment::Shield)) << "one block keeps it";
    Skins::CharacterEquipmentData* model = SkinOf(crewmate).GetEquipmentData(Equipment::Shield);
    ASSERT_NE(model, nullptr);
    // The object is taken while the equipment is still worn, so that the same model can be
    // examined after it has left the crewmate.
    engine::GameObject& shield = model->m_SkinRenderer.Renderer()->gameObject();
    EXPECT_TRUE(shield.ActiveInHierarchy()) << "the shield model is shown";
    // Leaves time between the two blows, in real rather than scaled seconds.
    test.StepRealSeconds(1.2);
    // Both characters are put back, the crewmate with its facing reset, so that movement since the
    // first blow cannot turn the second one into a blow from the side.
    crewmate.transform().SetPositionAndRotation(at, engine::Quat::Identity());
    imposter.transform().SetPosition(at + engine::Vec3{0, 0, 1.5f});
    EXPECT_FALSE(crewmate.GetKilledByImposter(false));
    EXPECT_FALSE(crewmate.HasSheild());
    EXPECT_FALSE(SkinOf(crewmate).IsEquipmentActive(Equipment::Shield));
    // The model still exists after the drop; only its parent has changed, which is why the
    // reference taken earlier can be used here.
    EXPECT_FALSE(shield.transform().IsChildOf(crewmate.transform())) << "thrown off";
    // A body that is not kinematic is moved by physics, so the detached shield can fall.
    EXPECT_FALSE(shield.GetComponent<engine::Rigidbody>()->m_IsKinematic);
    EXPECT_EQ(SkinOf(crewmate).CurrentSkin(), Skin::Police) << "the kind's skin stays on";
}

// The three calls that a row can make on the skin switcher.
enum class Op { Enable, Disable, Drop };

struct EquipmentStep {
    Op op;
    Equipment equipment;
};

// A script of steps, run in order on a fresh crewmate, and the exact list expected at the end.
struct EquipmentCase {
    const char* name;
    std::vector<EquipmentStep> steps;
    std::vector<Equipment> shown;
};

class EquipmentList : public CrewmateSkins, public ::testing::WithParamInterface<EquipmentCase> {};

// Replays the row's steps, then compares the whole list, so that a wrong order or a repeated entry
// fails as surely as a missing one.
TEST_P(EquipmentList, KeepsEachShownEquipmentOnceInOrder) {
    const EquipmentCase& c = GetParam();
    Build({});
    Skins::CharacterSkin& skin = SkinOf(AddCrewmate({0, 0, 5}));
    for (const EquipmentStep& step : c.steps) {
        switch (step.op) {
            case Op::Enable:
                skin.EnableEquipment(step.equipment);
                break;
            case Op::Disable:
                skin.DisableEquipment(step.equipment);
                break;
            case Op::Drop:
                skin.DropEquipment(step.equipment, 8, {0, 0, 0});
                break;
        }
    }
    EXPECT_EQ(skin.CurrentActiveEquipments(), c.shown);
}

// Disabling and dropping both take an entry out of the list, and either does nothing when the
// entry is absent. In ShownAgainGoesLast the list goes Shield; Shield, M4Gun; M4Gun; M4Gun,
// Shield: showing an item again appends it and does not restore its old place.
INSTANTIATE_TEST_SUITE_P(
    Crewmate, EquipmentList,
    ::testing::Values(
        EquipmentCase{"InOrder",
                      {{Op::Enable, Equipment::Shield}, {Op::Enable, Equipment::M4Gun}},
                      {Equipment::Shield, Equipment::M4Gun}},
        EquipmentCase{"NoDuplicates",
                      {{Op::Enable, Equipment::Shield}, {Op::Enable, Equipment::Shield}},
                      {Equipment::Shield}},
        EquipmentCase{"DisabledLeaves",
                      {{Op::Enable, Equipment::DevilSword},
                       {Op::Enable, Equipment::Shield},
                       {Op::Disable, Equipment::DevilSword}},
                      {Equipment::Shield}},
        EquipmentCase{
            "DroppedLeaves", {{Op::Enable, Equipment::Shield}, {Op::Drop, Equipment::Shield}}, {}},
        EquipmentCase{"AbsentChangesNothing",
                      {{Op::Enable, Equipment::BaseballBat},
                       {Op::Disable, Equipment::Shield},
                       {Op::Drop, Equipment::M4Gun}},
                      {Equipment::BaseballBat}},
        EquipmentCase{"ShownAgainGoesLast",
                      {{Op::Enable, Equipment::Shield},
                       {Op::Enable, Equipment::M4Gun},
                       {Op::Disable, Equipment::Shield},
                       {Op::Enable, Equipment::Shield}},
                      {Equipment::M4Gun, Equipment::Shield}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvale::Character::Testing
