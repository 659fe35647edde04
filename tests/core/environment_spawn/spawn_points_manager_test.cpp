// Spawn points: the three filters, initialization once the role is set, and
// the hand-out order (mandatory, then random without repeats, then repeats).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "tests/core/environment_spawn/spawn_fixture.h"

namespace Corvale::Environment::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// One row of the filter table. The filters are plain integers, not the enum types, so a row can
// hold values outside the named ones, such as -1, or a combination such as 5, and the test casts
// them when it sets up the point. The remaining fields describe the game's state and the expected
// verdict.
struct FilterCase {
    int role, levelType, loop;  // the point's filters
    GameModes mode;
    LevelType type;
    bool looped;
    bool passes;
};

// Both numbers are judged against the fixture's 40 levels. GoToLevel expects the loop only above
// kTotalLevels + 1 = 41, so 5 lies in the first pass and 60 in the loop. Changing the world sizes
// in the fixture can move either one to the wrong side.
constexpr int kFirstPassLevel = 5;
constexpr int kLoopedLevel = 60;

using SpawnPoints = SpawnFixture;

// The rows show the filters working as bit sets. A level filter of 5 is 1 + 4, so it takes regular
// (1) and tutorial (4) levels and refuses a bonus level (2). In the same way 3 accepts both roles
// or both passes.
TEST_F(SpawnPoints, FilterTruthTable) {
    constexpr auto Imp = GameModes::Imposter;
    constexpr auto Crew = GameModes::Crewmate;
    constexpr auto Reg = LevelType::Regular;
    constexpr auto Bon = LevelType::Bonus;
    constexpr auto Tut = LevelType::Tutorial;
    constexpr auto Pow = LevelType::PowerUp;
    const std::vector<FilterCase> cases = {
        // Filters of 0 (or below) accept every role, level type and pass.
        {0, 0, 0, Imp, Reg, false, true},
        {0, 0, 0, Crew, Bon, true, true},
        {0, 0, 0, Imp, Tut, true, true},
        {-1, -1, -1, Crew, Pow, false, true},
        // Role.
        {1, 0, 0, Imp, Reg, false, true},
        {1, 0, 0, Crew, Reg, false, false},
        {2, 0, 0, Crew, Reg, false, true},
        {2, 0, 0, Imp, Reg, false, false},
        {3, 0, 0, Crew, Reg, false, true},
        // Level type; a power-up level ignores the filter.
        {0, 1, 0, Imp, Reg, false, true},
        {0, 1, 0, Imp, Bon, false, false},
        {0, 1, 0, Imp, Tut, false, false},
        {0, 2, 0, Imp, Bon, false, true},
        {0, 2, 0, Imp, Reg, false, false},
        {0, 4, 0, Imp, Tut, false, true},
        {0, 4, 0, Imp, Reg, false, false},
        {0, 5, 0, Imp, Tut, false, true},
        {0, 5, 0, Imp, Bon, false, false},
        {0, 2, 0, Imp, Pow, false, true},
        {0, 1, 0, Imp, Pow, true, true},
        // Loop pass.
        {0, 0, 1, Imp, Reg, false, true},
        {0, 0, 1, Imp, Reg, true, false},
        {0, 0, 2, Imp, Reg, true, true},
        {0, 0, 2, Imp, Reg, false, false},
        {0, 0, 3, Crew, Reg, true, true},
        // All three must pass.
        {1, 1, 1, Imp, Reg, false, true},
        {1, 1, 1, Imp, Reg, true, false},
        {1, 1, 1, Crew, Reg, false, false},
        {1, 1, 1, Imp, Bon, false, false},
    };
    // One manager serves the whole table, so points of earlier rows stay among its children. They
    // cannot disturb a later row, because the filter is handed its own list instead of collecting
    // the children.
    auto& manager = MakeManager<SpawnPointsManager>();
    for (size_t i = 0; i < cases.size(); ++i) {
        const FilterCase& c = cases[i];
        auto& point = AddPoint(manager, "Case" + std::to_string(i), [&](SpawnPoint& p) {
            p.m_GameModeFilter = static_cast<GameModeFilter>(c.role);
            p.m_LevelTypeFilter = static_cast<LevelTypeFilter>(c.levelType);
            p.m_LevelLoopFilter = static_cast<LevelLoopFilter>(c.loop);
        });
        Managers::GameMode::SetMode(c.mode);
        // The requested type is written into the current level's entry, so this must come before
        // the filter call, which compares the point with that entry.
        GoToLevel(c.looped ? kLoopedLevel : kFirstPassLevel, c.type);
        // The list holds just this point, so a size of 1 means it passed and 0 means it was
        // refused.
        const auto passed = manager.GetFilteredSpawnPointList({&point});
        EXPECT_EQ(passed.size() == 1, c.passes) << "case " << i;
    }
    EXPECT_FALSE(manager.IsInitialized());  // filtering alone initializes nothing
}

// Covers one full initialization: collecting children at depth, filtering, splitting into the two
// lists and deactivating what was kept. Of six points, CrewOnly fails the role filter and Hidden
// is left out, leaving two mandatory and two random points, a total of 4.
TEST_F(SpawnPoints, InitializationFiltersSplitsAndDeactivatesThePassingPoints) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>();
    auto& m0 = AddPoint(manager, "M0", [](SpawnPoint& p) { p.m_IsMandatory = true; });
    auto& r0 = AddPoint(manager, "R0");
    auto& crewOnly = AddPoint(manager, "CrewOnly",
                              [](SpawnPoint& p) { p.m_GameModeFilter = GameModeFilter::Crewmate; });
    // A grandchild of the manager. It is expected straight after its parent R0 and before M1, so
    // the search goes down into each child before moving to the next; a level-by-level search
    // would put it last.
    auto& nested = AddPoint(manager, "Nested", nullptr, &r0.transform());
    auto& m1 = AddPoint(manager, "M1", [](SpawnPoint& p) { p.m_IsMandatory = true; });
    auto& hidden = AddPoint(manager, "Hidden");
    // Its filters would accept it, so being inactive before initialization is the only reason it
    // is missing from the lists.
    hidden.gameObject().SetActive(false);

    EXPECT_TRUE(manager.InitializeAllPoints());
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_THAT(Names(manager.SpawnPoints()), ElementsAre("M0", "R0", "Nested", "M1"));
    EXPECT_THAT(Names(manager.MandatoryList()), ElementsAre("M0", "M1"));
    EXPECT_THAT(Names(manager.RandomList()), ElementsAre("R0", "Nested"));
    EXPECT_EQ(manager.Total(), 4);
    for (SpawnPoint* p : {&m0, &r0, &nested, &m1}) {
        EXPECT_FALSE(p->gameObject().ActiveSelf()) << p->Name() << " is a pose now";
    }
    EXPECT_TRUE(crewOnly.gameObject().ActiveSelf()) << "a point that fails is left as it is";
    // The kept points are inactive by now, so a second collection would find none of them. The
    // total staying at 4 shows that the repeated call returns true without collecting again.
    EXPECT_TRUE(manager.InitializeAllPoints());  // once only
    EXPECT_EQ(manager.Total(), 4);
}

// The level is in place and the point has no filter, so the unset role is the only thing holding
// initialization back. The manager must stay ready to try again, because the role can arrive after
// the first request.
TEST_F(SpawnPoints, AnUnsetRoleGivesNothingAndLeavesTheManagerUninitialized) {
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>();
    auto& point = AddPoint(manager, "P0");
    EXPECT_FALSE(manager.InitializeAllPoints());
    EXPECT_EQ(manager.Total(), 0);
    EXPECT_EQ(manager.GetRandomSpawnPoint(), nullptr);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_TRUE(point.gameObject().ActiveSelf());
    EXPECT_THAT(Names(manager.SpawnPoints()), IsEmpty());
    // An unset role is a state to wait out, so a null result here logs no error, unlike a manager
    // whose points were all filtered out.
    EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "SpawnPoints"));

    Managers::GameMode::SetMode(GameModes::Crewmate);
    // No explicit initialization follows the role change: asking for the total is enough to run
    // it.
    EXPECT_EQ(manager.Total(), 1);
    EXPECT_EQ(manager.GetRandomSpawnPoint(), &point);
}

TEST_F(SpawnPoints, TheFilterIsNeverRunAgain) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>();
    AddPoint(manager, "ImpOnly",
             [](SpawnPoint& p) { p.m_GameModeFilter = GameModeFilter::Imposter; });
    AddPoint(manager, "CrewOnly",
             [](SpawnPoint& p) { p.m_GameModeFilter = GameModeFilter::Crewmate; });
    // This call does the initialization, under the imposter role. It has to come before the role
    // change, or the filter would run for the crewmate and keep the other point.
    EXPECT_EQ(manager.Total(), 1);
    Managers::GameMode::SetMode(GameModes::Crewmate);
    EXPECT_EQ(manager.Total(), 1);
    // A second filter run would have given CrewOnly, and the total alone could not tell the two
    // apart, since it would be 1 either way.
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "ImpOnly");
}

TEST_F(SpawnPoints, MandatoryPointsComeFirstInChildOrder) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>();
    // Added first on purpose: by child order alone it would be handed out before the mandatory
    // points, yet it is expected last.
    AddPoint(manager, "Plain");
    for (const char* name : {"M0", "M1", "M2"}) {
        AddPoint(manager, name, [](SpawnPoint& p) { p.m_IsMandatory = true; });
    }
    // Two NPCs stand on the first two mandatory points.
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "M0");
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "M1");
    // Handing out a mandatory point takes it off the list, so the list shows what is still owed.
    EXPECT_THAT(Names(manager.MandatoryList()), ElementsAre("M2"));
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "M2");
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "Plain");
}

TEST_F(SpawnPoints, RandomPointsDoNotRepeatUntilTheListsAreUsedUp) {
    // Five points and seven NPCs, over several shared seeds.
    for (uint32_t seed : {1u, 2u, 3u, 77u}) {
        // The generator is shared, so seeding it at the start of each round makes the draws of
        // that round repeatable.
        engine::Random::Seed(seed);
        Managers::GameMode::OnStartup();
        Managers::GameMode::SetMode(GameModes::Imposter);
        GoToLevel(kFirstPassLevel);
        auto& manager = MakeManager<SpawnPointsManager>("Seed" + std::to_string(seed));
        std::set<std::string> all;
        for (int i = 0; i < 5; ++i) {
            all.insert(AddPoint(manager, "P" + std::to_string(i)).Name());
        }
        std::vector<std::string> handed;
        // Seven requests against five points: requests 0 to 4 must give each point once, in an
        // order left to the seed, and requests 5 and 6 must fall back to repeats.
        for (int i = 0; i < 7; ++i) handed.push_back(manager.GetRandomSpawnPoint()->Name());
        const std::set<std::string> firstFive(handed.begin(), handed.begin() + 5);
        EXPECT_EQ(firstFive, all) << "seed " << seed;
        EXPECT_TRUE(all.count(handed[5]) && all.count(handed[6])) << "seed " << seed;
        // The total counts the points that passed the filter, not those still to be handed out, so
        // seven requests leave it at 5.
        EXPECT_EQ(manager.Total(), 5);
    }
}

// With the role set, an empty result is final, so the request returns null and also logs an error
// carrying the manager's object name, which tells several managers in a level apart.
TEST_F(SpawnPoints, NoFilteredPointGivesNoneAndNamesTheManager) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>("EmptyPoints");
    AddPoint(manager, "CrewOnly",
             [](SpawnPoint& p) { p.m_GameModeFilter = GameModeFilter::Crewmate; });
    EXPECT_EQ(manager.Total(), 0);
    EXPECT_EQ(manager.GetRandomSpawnPoint(), nullptr);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error,
                                    "SpawnPointsManager 'EmptyPoints': no spawn point"));
}

TEST_F(SpawnPoints, ADestroyedPointIsSkipped) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<SpawnPointsManager>();
    auto& gone = AddPoint(manager, "Gone", [](SpawnPoint& p) { p.m_IsMandatory = true; });
    AddPoint(manager, "Kept", [](SpawnPoint& p) { p.m_IsMandatory = true; });
    // Asking for the total initializes the manager, so Gone is already in its mandatory list when
    // it is destroyed. Without this line the point would simply not be collected, and the skipping
    // would go untested.
    ASSERT_EQ(manager.Total(), 2);
    test.world().Destroy(gone.gameObject());
    test.Frame();
    // The first request has to pass over Gone to reach Kept. The other two come after the
    // mandatory list is used up, so they show that repeats leave out the destroyed point too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "Kept");
}

TEST_F(SpawnPoints, WithoutACurrentLevelPointsFilterAsOnARegularLevel) {
    // GoToLevel cannot be used here, since it needs a level entry to write to. Emptying the
    // collections and initializing again leaves CurrentLevelData null.
    levels->m_LevelCollections.clear();  // nothing to play: no current entry
    levels->Initialize();
    ASSERT_EQ(levels->CurrentLevelData(), nullptr);
    Managers::GameMode::SetMode(GameModes::Imposter);
    auto& manager = MakeManager<SpawnPointsManager>("Points");
    AddPoint(manager, "Regular",
             [](SpawnPoint& p) { p.m_LevelTypeFilter = LevelTypeFilter::REGULAR; });
    AddPoint(manager, "Bonus", [](SpawnPoint& p) { p.m_LevelTypeFilter = LevelTypeFilter::BONUS; });
    EXPECT_EQ(manager.Total(), 1);
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "Regular");
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error,
                                    "SpawnPointsManager 'Points': no current level"));
}

// The filters of both points accept the level, so the component type alone decides. The plain
// point is dropped from the total and reported by name as an error, while the NPC point is still
// handed out.
TEST_F(SpawnPoints, AnNPCManagerIgnoresPlainPoints) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    GoToLevel(kFirstPassLevel);
    auto& manager = MakeManager<NPCSpawnPointsManager>("NPCPoints");
    AddPoint(manager, "Plain");
    AddPoint<NPCSpawnPoint>(manager, "Npc");
    EXPECT_EQ(manager.Total(), 1);
    EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), "Npc");
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "'Plain' is a SpawnPoint"));
}

}  // namespace
}  // namespace Corvale::Environment::Testing
