// The nearby-character sensor on real character templates: what it lists,
// when it announces, its filter, and what it never lists.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "characters/abilities/nearby/alive_people_in_los_filter.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "tests/characters/support/character_level.h"

namespace Corvale::Character::Testing {
namespace {

using Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter;
using Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;
using Controllers::CharacterController;
using Controllers::NpcController;
using Announcement = std::pair<const CharacterController*, bool>;

// Builds a level with the player and gives the tests two views of a sensor: Listed for what it
// holds now and Follow for what it announces. Tests call Follow at the point from which
// announcements matter, so earlier entries stay out of the journal.
class Sensor : public CharacterLevel {
public:
    void SetUp() override {
        BuildApplication();
        BuildLevel();
    }

    // Records what `monitor` announces from now on.
    std::vector<Announcement>& Follow(NearbyCharacterMonitor& monitor) {
        // Each journal has its own heap allocation, because the callback and the caller keep
        // pointing at it while _journals may grow and move its elements.
        auto& journal = _journals.emplace_back(std::make_unique<std::vector<Announcement>>());
        monitor.NearbyCharactersChanged.Add(
            [list = journal.get()](const engine::Ref<CharacterController>& body, bool entered) {
                list->emplace_back(body.Get(), entered);
            });
        return *journal;
    }

    // Turns the references into raw pointers so that a list compares directly with Bodies. The
    // order counts in that comparison.
    static std::vector<const CharacterController*> Listed(const NearbyCharacterMonitor& monitor) {
        std::vector<const CharacterController*> bodies;
        for (const auto& body : monitor.NearbyCharacters()) bodies.push_back(body.Get());
        return bodies;
    }

    NearbyCharacterMonitor& PlayerSensor() { return *player->NearbyCharacterMonitor(); }

private:
    std::vector<std::unique_ptr<std::vector<Announcement>>> _journals;
};

using Bodies = std::vector<const CharacterController*>;

// The NPC is in range for five frames without being listed. Once ReadyLevel has run it is picked
// up where it stands, with one announcement, so it need not leave and come back.
TEST_F(Sensor, IgnoresNotificationsUntilItsRoleInitialisesIt) {
    auto& announced = Follow(PlayerSensor());
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {1, 0, 0});
    test.Frames(5);
    EXPECT_FALSE(PlayerSensor().IsInitialized());
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_TRUE(announced.empty());

    ReadyLevel(Managers::GameModes::Imposter);
    test.Frames(2);
    EXPECT_EQ(Listed(PlayerSensor()), Bodies{&npc});
    EXPECT_EQ(announced, (std::vector<Announcement>{{&npc, true}}));
}

TEST_F(Sensor, ListsACharacterInsideOnlyOnceItHasSpawned) {
    ReadyLevel(Managers::GameModes::Imposter);
    auto& announced = Follow(PlayerSensor());
    // The last argument leaves the NPC still to spawn. It is unspawned at 0.4 s and spawned by 0.6
    // s, and only then is it listed and announced.
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {1, 0, 0}, false);
    test.StepScaledSeconds(0.4);
    EXPECT_FALSE(npc.IsSpawned());
    EXPECT_TRUE(announced.empty());
    test.StepScaledSeconds(0.2);
    EXPECT_TRUE(npc.IsSpawned());
    EXPECT_EQ(Listed(PlayerSensor()), Bodies{&npc});
    EXPECT_EQ(announced, (std::vector<Announcement>{{&npc, true}}));
}

TEST_F(Sensor, DropsABodyAWallComesInFrontOfAfterThatFrame) {
    ReadyLevel(Managers::GameModes::Imposter);
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    test.Frames(3);
    ASSERT_EQ(Listed(PlayerSensor()), Bodies{&npc});
    // Follows only after the NPC is listed, so the journal holds the leaving and not the entry.
    auto& announced = Follow(PlayerSensor());
    // The wall goes up at x = 1, between the player and the NPC at x = 2. Nothing moves, so the
    // sensor has to test the line again for a body it already lists.
    AddWall({1, 1.25f, 0}, {0.2f, 3.5f, 2});
    test.Frame();
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_EQ(announced, (std::vector<Announcement>{{&npc, false}}));
}

TEST_F(Sensor, RetestingForgetsABodySilentlyAndTheNextStayAnnouncesItAgain) {
    ReadyLevel(Managers::GameModes::Imposter);
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {1, 0, 0});
    test.Frames(3);
    auto& announced = Follow(PlayerSensor());
    // Checked before any frame runs: the body is gone from the list at once and nothing is
    // announced. The next frame lists it again and announces an entry, with no leaving in between.
    PlayerSensor().RetestFor(npc);
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_TRUE(announced.empty());
    test.Frame();
    EXPECT_EQ(Listed(PlayerSensor()), Bodies{&npc});
    EXPECT_EQ(announced, (std::vector<Announcement>{{&npc, true}}));
}

// Guards the removal of several bodies in one pass, where erasing one while walking the list could
// skip its neighbour until the next frame.
TEST_F(Sensor, TwoBodiesThatFailTheFilterInOneFrameBothLeaveInThatFrame) {
    ReadyLevel(Managers::GameModes::Imposter);
    NpcController& left = SpawnNpc(kCrewmateTemplate, {1, 0, 1});
    NpcController& right = SpawnNpc(kCrewmateTemplate, {1, 0, -1});
    test.Frames(3);
    ASSERT_EQ(PlayerSensor().NearbyCharacters().size(), 2u);
    auto& announced = Follow(PlayerSensor());
    left.SetAsDead();
    right.SetAsDead();
    test.Frame();
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_FALSE(announced[0].second);
    EXPECT_FALSE(announced[1].second);
    // The order of the two announcements is left open; they only have to name different bodies.
    EXPECT_NE(announced[0].first, announced[1].first);
}

// A body that dies or is walled off is announced as leaving, but a destroyed one just disappears
// from the list. Listeners cannot count on a leaving for every entry.
TEST_F(Sensor, ADestroyedBodyIsDroppedSilently) {
    ReadyLevel(Managers::GameModes::Imposter);
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {1, 0, 0});
    test.Frames(3);
    auto& announced = Follow(PlayerSensor());
    test.world().Destroy(npc.gameObject());
    test.Frames(2);
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(Sensor, NeverListsItsOwnerNorAnotherSensor) {
    ReadyLevel(Managers::GameModes::Imposter);
    // The NPC's sphere (radius 3) reaches the player's body; the player's
    // sphere (2.5) reaches only the NPC's sphere.
    NpcController& npc = SpawnNpc(kCrewmateTemplate, {3.2f, 0, 0});
    // At 3.2 units the two spheres overlap, so each sensor has the other's sphere in reach. The
    // player's list must stay empty, and the NPC's must hold the player alone, without the NPC
    // itself.
    test.Frames(5);
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_EQ(Listed(*npc.NearbyCharacterMonitor()), Bodies{player});
}

// Both sensors list the NPC first, so the later difference comes from its death alone: the filter
// drops the dead body, while the view sensor still holds it three frames later.
TEST_F(Sensor, TheUnfilteredViewSensorKeepsADeadBodyTheFilteredOneDropsIt) {
    ReadyLevel(Managers::GameModes::Crewmate);
    NearbyCharacterMonitor& view = *player->CrewmateVisibilityCharacterMonitor;
    NpcController& near = SpawnNpc(kCrewmateTemplate, {2, 0, 0});
    test.Frames(3);
    ASSERT_EQ(Listed(PlayerSensor()), Bodies{&near});
    ASSERT_EQ(Listed(view), Bodies{&near});
    near.SetAsDead();
    test.Frames(3);
    EXPECT_TRUE(PlayerSensor().NearbyCharacters().empty());
    EXPECT_EQ(Listed(view), Bodies{&near});
}

// The line-of-sight filter: kind, life and a clear line.
enum class Kind { Crewmate, Imposter, NoRole };

struct FilterCase {
    bool allowCrewmate;
    bool allowImposter;
    Kind kind;
    bool passes;
};

// Builds the test name from the row: allowing crewmates only with an imposter body gives
// C__Imposter. GoogleTest needs each name to be unique and made of letters, digits and
// underscores. The kinds array is indexed by the enum value, so it must keep the order of Kind.
std::string CaseName(const FilterCase& c) {
    const char* kinds[] = {"Crewmate", "Imposter", "NoRole"};
    return std::string(c.allowCrewmate ? "C" : "_") + (c.allowImposter ? "I" : "_") + "_" +
           kinds[static_cast<int>(c.kind)];
}

// Calls the filter directly on one body, without going through a sensor, so neither spheres nor
// frames affect the result.
class KindTable : public Sensor, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(KindTable, DecidesByTheRoleKind) {
    const FilterCase& c = GetParam();
    AlivePeopleInLOSFilter& filter =
        test.world().CreateGameObject("Filter").AddComponent<AlivePeopleInLOSFilter>(
            [&c](AlivePeopleInLOSFilter& f) {
                f.m_AllowCrewmate = c.allowCrewmate;
                f.m_AllowImposter = c.allowImposter;
            });
    CharacterController* body = nullptr;
    switch (c.kind) {
        case Kind::Crewmate:
            body = &SpawnNpc(kCrewmateTemplate, {2, 0, 0});
            break;
        case Kind::Imposter:
            body = &SpawnNpc(kImposterTemplate, {2, 0, 0});
            break;
        case Kind::NoRole:
            // A bare controller that gets no role here. It has to fail even when both kinds are
            // allowed.
            body = &test.Create("Body").AddComponent<NpcController>();
            break;
    }
    EXPECT_EQ(filter.PerformFilter(*body), c.passes);
}

// Covers all 2 x 2 x 3 = 12 combinations. A row passes only when the body has a role and the flag
// for that role is on.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTable,
                         ::testing::Values(FilterCase{true, true, Kind::Crewmate, true},
                                           FilterCase{true, true, Kind::Imposter, true},
                                           FilterCase{true, true, Kind::NoRole, false},
                                           FilterCase{true, false, Kind::Crewmate, true},
                                           FilterCase{true, false, Kind::Imposter, false},
                                           FilterCase{true, false, Kind::NoRole, false},
                                           FilterCase{false, true, Kind::Crewmate, false},
                                           FilterCase{false, true, Kind::Imposter, true},
                                           FilterCase{false, true, Kind::NoRole, false},
                                           FilterCase{false, false, Kind::Crewmate, false},
                                           FilterCase{false, false, Kind::Imposter, false},
                                           FilterCase{false, false, Kind::NoRole, false}),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(Sensor, TheFilterFailsADeadBodyAndOneBehindAWall) {
    AlivePeopleInLOSFilter& filter =
        test.world().CreateGameObject("Filter").AddComponent<AlivePeopleInLOSFilter>(
            [](AlivePeopleInLOSFilter& f) { f.m_AllowCrewmate = true; });
    // The two bodies stand on opposite sides, so the wall at x = -1.5 blocks only the first and
    // the other can fail only through its death.
    NpcController& behind = SpawnNpc(kCrewmateTemplate, {-3, 0, 0});
    NpcController& dead = SpawnNpc(kCrewmateTemplate, {3, 0, 0});
    // Both pass before anything changes, which ties the later failures to the wall and the death
    // and not to the setup.
    EXPECT_TRUE(filter.PerformFilter(behind));
    EXPECT_TRUE(filter.PerformFilter(dead));
    AddWall({-1.5f, 1.25f, 0}, {0.2f, 3.5f, 2});
    dead.SetAsDead();
    EXPECT_FALSE(filter.PerformFilter(behind));
    EXPECT_FALSE(filter.PerformFilter(dead));
}

}  // namespace
}  // namespace Corvale::Character::Testing
