// The authored NPC content: the sight presets and what every NPC template
// carries (agent, disabled graph runner, view cone and its mesh, effects).
#include <string>

#include <gtest/gtest.h>

#include "characters/data/view_cone_data.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/tasks/npc_task_controller.h"
#include "characters/visual/character_visibility.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/configuration/game_layers.h"
#include "engine/bt/graph_owner.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"
#include "foundation/view_cone/view_cone.h"
#include "tests/characters/npc/npc_level.h"

namespace Corvale::Character::Testing {
namespace {

using Controllers::NpcController;
using Pellbrook::ViewCone::ViewCone;

// The pointer to member picks which preset of the loaded data a row checks, so one test body
// serves all three.
struct PresetCase {
    const char* name;
    Constants::ViewConePreset Constants::ViewConeData::*preset;
    float angle;
    float distance;
    const char* material;
};

class ViewConePresets : public NpcLevel, public ::testing::WithParamInterface<PresetCase> {};

// Loads the authored asset through the world's asset store and compares it with the row. No level
// is built, as the presets don't depend on one.
TEST_P(ViewConePresets, EachPresetHasItsAngleDistanceAndMaterial) {
    const PresetCase& c = GetParam();
    auto* data = test.world().System<engine::AssetStore>().Load<Constants::ViewConeData>(
        "tuning/ViewConeData");
    ASSERT_NE(data, nullptr);
    const Constants::ViewConePreset& preset = data->*c.preset;
    EXPECT_EQ(preset.ViewConeAngle, c.angle);
    EXPECT_EQ(preset.ViewConeDistance, c.distance);
    // Checked before the name is read, since a missing material would otherwise be dereferenced on
    // the next line.
    ASSERT_NE(preset.ViewConeMaterial.Get(), nullptr);
    EXPECT_EQ(preset.ViewConeMaterial->Name(), c.material);
    // A problem logged while loading fails the test even when the fields above match, and the
    // logged texts are printed with the failure.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// The Normal row has the same angle and distance, 90 and 7, that the template test expects on an
// unspawned NPC's cone. Retuning that preset means changing both places.
INSTANTIATE_TEST_SUITE_P(Table, ViewConePresets,
                         ::testing::Values(PresetCase{"Normal", &Constants::ViewConeData::normal,
                                                      90, 7, "ViewConeNormal"},
                                           PresetCase{"Aggro", &Constants::ViewConeData::aggro, 60,
                                                      9, "ViewConeAggro"},
                                           PresetCase{"Alerted", &Constants::ViewConeData::alerted,
                                                      120, 10, "ViewConeAlerted"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the template's path, handed straight to CopyNpc.
class Templates : public NpcLevel, public ::testing::WithParamInterface<const char*> {};

// The copy is examined without calling Spawn, so these are the values an NPC starts from before
// its spawn sequence runs.
TEST_P(Templates, EveryNpcTemplateCarriesItsParts) {
    BuildApplication();
    BuildLevel({.withPlayer = false, .withReferee = false});
    NpcController& npc = CopyNpc(GetParam());
    // The two delays follow one another: an NPC spawned with no delay of its own shows up after
    // 0.5 seconds and starts its graph at 1.0. The timing tests read both fields to work out when
    // steps are due.
    EXPECT_EQ(npc.m_SpawnDelay, 0.5f);
    EXPECT_EQ(npc.m_ActivationDelay, 0.5f);
    ASSERT_NE(npc.m_SpawnParticle.Get(), nullptr);
    // The spawn sequence plays this effect when the NPC's delay has passed. Playing on awake would
    // show it as soon as the copy is made.
    EXPECT_FALSE(npc.m_SpawnParticle->m_PlayOnAwake);
    EXPECT_NE(npc.ChunkHealth(), nullptr);
    EXPECT_NE(npc.TaskController(), nullptr);
    EXPECT_NE(npc.CharacterVisibility(), nullptr);
    EXPECT_NE(npc.CharacterSkin(), nullptr);

    const engine::NavMeshAgent& agent = *npc.Agent();
    EXPECT_EQ(agent.m_Radius, 0.4f);
    EXPECT_EQ(agent.m_AngularSpeed, 360);
    EXPECT_EQ(agent.m_Acceleration, 8);

    const engine::bt::GraphOwner& fsm = *npc.FSM();
    EXPECT_FALSE(fsm.Enabled()) << "off until the spawn sequence ends";
    // Switching the graph owner on must not be enough to start the graph, since the start belongs
    // to the end of the spawn sequence.
    EXPECT_FALSE(fsm.m_StartOnEnable);
    EXPECT_EQ(fsm.m_Graph, "graphs/idle");

    // The cone sits 0.1 above the feet, tuned as the normal preset.
    const ViewCone& cone = *npc.gameObject().GetComponentInChildren<ViewCone>();
    EXPECT_EQ(cone.transform().LocalPosition(), (engine::Vec3{0, 0.1f, 0}));
    EXPECT_EQ(cone.viewAngle, 90);
    EXPECT_EQ(cone.viewDistance, 7);
    EXPECT_EQ(cone.awarenessRadius, 1.5f);
    EXPECT_EQ(cone.meshResolution, 0.5f);
    EXPECT_EQ(cone.awarenessMeshResolution, 0.1f);
    EXPECT_EQ(cone.edgeResolveIteration, 4);
    EXPECT_EQ(cone.edgeDistanceThreshold, 0.5f);
    // Compared with the shared mask rather than a literal, so the template has to follow when the
    // obstacle layers change.
    EXPECT_EQ(cone.obstacleMask.value, AssetSingletons::GameLayerMasks::ObstacleLayerMask().value);
    // Line casts end at the target's feet: neither floors nor characters block.
    EXPECT_FALSE(cone.obstacleMask.Contains(Configuration::GameLayers::GROUND));
    EXPECT_FALSE(cone.obstacleMask.Contains(Configuration::GameLayers::CHARACTERS));
    ASSERT_NE(cone.m_Filter.Get(), nullptr);
    EXPECT_EQ(cone.m_Filter->gameObject().Name(), "ViewMesh");
    // As a child of the cone, the mesh object moves and turns with it.
    EXPECT_EQ(cone.m_Filter->transform().Parent(), &cone.transform());
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(test.log().Texts(engine::LogLevel::Error));
}

// A new NPC template needs a row here to be held to the same parts and values.
INSTANTIATE_TEST_SUITE_P(Both, Templates,
                         ::testing::Values(CharacterLevel::kCrewmateTemplate,
                                           CharacterLevel::kImposterTemplate,
                                           CharacterLevel::kAssistantDevilTemplate));

// Covers the effects that belong to a role, which differ between crewmate and imposter and so
// don't fit the shared template test.
TEST_F(NpcLevel, TheRolesEffectsAreTheTemplatesChildren) {
    BuildApplication();
    BuildLevel({.withPlayer = false, .withReferee = false});
    NpcController& crewmateNpc = CopyNpc(kCrewmateTemplate);
    const auto& crewmate = *dynamic_cast<Roles::Crewmate*>(crewmateNpc.Role());
    // The loop goes over the addresses of the role's reference fields, so the references
    // themselves are checked without being copied.
    for (const auto* effect :
         {&crewmate.m_KilledVFX, &crewmate.m_BonusKilledVFX, &crewmate.m_DeathShoutVFX}) {
        ASSERT_NE(effect->Get(), nullptr);
        // The parent has to be this copy. A reference still pointing into the stored template
        // would be set, yet fail here.
        EXPECT_EQ(effect->Get()->transform().Parent(), &crewmateNpc.transform());
    }
    NpcController& imposterNpc = CopyNpc(kImposterTemplate);
    const auto& imposter = *dynamic_cast<Roles::Imposter*>(imposterNpc.Role());
    for (const auto* effect :
         {&imposter.m_AttackVFX, &imposter.m_TransitionVFX, &imposter.m_TeleportVFX}) {
        ASSERT_NE(effect->Get(), nullptr);
        EXPECT_EQ(effect->Get()->transform().Parent(), &imposterNpc.transform());
    }
}

}  // namespace
}  // namespace Corvale::Character::Testing
