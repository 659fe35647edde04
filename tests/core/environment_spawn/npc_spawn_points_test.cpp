// The NPC spawn points: the level gates, the ranged promotion on its seeded
// generator, the NPC imposter's point and the assistant-devil gate.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/random/random.h"
#include "foundation/utilities/seeded_random.h"
#include "tests/core/environment_spawn/spawn_fixture.h"

namespace Corvale::Environment::Testing {
namespace {

using Pellbrook::Utilities::SeededRandom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using NPCSpawnPoints = SpawnFixture;

// Level gates ----------------------------------------------------------------

// One point of each gated kind, each with one task of its own.
struct GatedPoints {
    NPCSpawnPoint* shield;
    NPCSpawnPoint* ranged;
    NPCSpawnPoint* aggro;
    NPCSpawnPoint* twoHits;
    NPCSpawnPoint* caged;
};

class Gates : public SpawnFixture {
protected:
    // The points are built first and the level is set afterwards, so the gates must read the level
    // when the manager prepares its points, not when the points are created.
    GatedPoints Build(int level) {
        auto& manager = MakeManager<NPCSpawnPointsManager>("L" + std::to_string(level));
        engine::Behaviour& task = test.Create("Task").AddComponent<engine::Behaviour>();
        // The task list is filled before `setup` runs, so every kind starts with exactly one entry
        // and any empty list later on was emptied by a gate. The lists share one task object; the
        // tests compare only their sizes.
        auto point = [&](const char* name, auto setup) {
            return &AddPoint<NPCSpawnPoint>(manager, name, [&](NPCSpawnPoint& p) {
                p.NPCTaskList = {&task};
                setup(p);
            });
        };
        GatedPoints points{
            point("Shield", [](NPCSpawnPoint& p) { p.CrewmateType = CrewmateType::Shield; }),
            point("Ranged", [](NPCSpawnPoint& p) { p.CrewmateType = CrewmateType::Ranged; }),
            point("Aggro", [](NPCSpawnPoint& p) { p.CrewmateType = CrewmateType::AlwaysAggro; }),
            point("TwoHits", [](NPCSpawnPoint& p) { p.CrewmateHealth = 2; }),
            point("Caged", [](NPCSpawnPoint& p) { p.IsCaged = true; }),
        };
        GoToLevel(level);
        // The gates change points in place and drop none, so the total is 5 at every level tried.
        EXPECT_EQ(manager.Total(), 5);
        return points;
    }
};

TEST_F(Gates, EachKindNeedsItsLevel) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    // Each threshold is tried together with the level just below it: 19 and 20 for cages, 49 and
    // 50 for Shield, 64 and 65 for two hits, 69 and 70 for Ranged, 89 and 90 for AlwaysAggro.
    // Level 1 stands apart as the exempt one.
    for (int level : {1, 19, 20, 49, 50, 64, 65, 69, 70, 89, 90}) {
        // The message check at the end of the pass looks for text in the log, so a message from a
        // lower level must not survive into this one.
        test.log().Clear();
        const GatedPoints p = Build(level);
        const bool exempt = level == 1;
        const std::string at = "level " + std::to_string(level);
        EXPECT_EQ(p.shield->CrewmateType == CrewmateType::Shield, exempt || level >= 50) << at;
        EXPECT_EQ(p.ranged->CrewmateType == CrewmateType::Ranged, exempt || level >= 70) << at;
        EXPECT_EQ(p.aggro->CrewmateType == CrewmateType::AlwaysAggro, exempt || level >= 90) << at;
        // Losing the AlwaysAggro kind also empties the point's task list, the only gate that
        // touches tasks.
        EXPECT_EQ(p.aggro->NPCTaskList.empty(), !(exempt || level >= 90)) << at;
        EXPECT_EQ(p.twoHits->CrewmateHealth == 2, exempt || level >= 65) << at;
        EXPECT_EQ(p.caged->IsCaged, exempt || level >= 20) << at;
        // Demoted kinds are plain crewmates; other kinds keep their tasks.
        for (NPCSpawnPoint* other : {p.shield, p.ranged, p.twoHits, p.caged}) {
            EXPECT_EQ(other->NPCTaskList.size(), 1u) << at << " " << other->Name();
        }
        // The message must appear exactly when the Ranged gate demotes: at 69 it does, at 70 and
        // on exempt level 1 it does not.
        EXPECT_EQ(test.log().Contains("Setting Ranged as Regular"), !exempt && level < 70) << at;
    }
}

TEST_F(Gates, OnABonusLevelCagedPointsStayCaged) {
    Managers::GameMode::SetMode(GameModes::Imposter);
    // Level 19 is one below the cage gate, so on a regular level the point would be freed. Only
    // the bonus flag, set before the points are built, keeps it caged.
    MakeLevelSpecifics(true);
    const GatedPoints p = Build(19);
    EXPECT_TRUE(p.caged->IsCaged);
    EXPECT_EQ(p.ranged->CrewmateType, CrewmateType::Regular);  // the other gates still apply
}

TEST_F(Gates, WithoutTheNPCUpdateEveryPointIsAPlainCrewmate) {
    config->hasNPCUpdate = false;
    Managers::GameMode::SetMode(GameModes::Imposter);
    // At level 90 every gate is open, so whatever is reset here is reset by the missing update and
    // not by the level.
    const GatedPoints p = Build(90);
    for (NPCSpawnPoint* point : {p.shield, p.ranged, p.aggro, p.twoHits, p.caged}) {
        EXPECT_EQ(point->CrewmateType, CrewmateType::Regular) << point->Name();
        EXPECT_FALSE(point->IsCaged) << point->Name();
        EXPECT_EQ(point->CrewmateHealth, 1) << point->Name();
    }
    EXPECT_THAT(p.aggro->NPCTaskList, IsEmpty());
    EXPECT_EQ(p.shield->NPCTaskList.size(), 1u);
    // The reset without the update takes a different way from the Ranged level gate and does not
    // log that gate's message.
    EXPECT_FALSE(test.log().Contains("Setting Ranged as Regular"));
}

// Ranged promotion -----------------------------------------------------------

TEST(SeededRandomDraws, SeedZeroGivesTheKnownRawDraws) {
    // Pins the raw sequence. Promotion derives its choices from this generator, so a change in its
    // arithmetic would move the promoted point on existing levels.
    SeededRandom random(0);
    EXPECT_EQ(random.Next(), 1559595546);
    EXPECT_EQ(random.Next(), 1755192844);
    EXPECT_EQ(random.Next(), 1649316166);
}

struct PromotionCase {
    int level;
    int a;                 // the first draw of the level's generator
    const char* promoted;  // nullptr: none
    // Expected CrewmateHealth of the promoted point; the others keep 1.
    int hitCount;
};

class Promotion : public SpawnFixture {
protected:
    // Five plain, non-mandatory points P0..P4 on a regular level, the player
    // as the imposter.
    NPCSpawnPointsManager& Level(int level, LevelType type = LevelType::Regular,
                                 GameModes mode = GameModes::Imposter,
                                 const std::function<void(NPCSpawnPoint&, int)>& init = nullptr) {
        // The helper may run several times in one test, so the role left by the previous call is
        // cleared before the new one is set.
        Managers::GameMode::OnStartup();
        Managers::GameMode::SetMode(mode);
        // Level and type are set before InitializeAllPoints, because the promotion reads both
        // while it prepares the points.
        GoToLevel(level, type);
        auto& manager = MakeManager<NPCSpawnPointsManager>("L" + std::to_string(level));
        points = AddNPCPoints(manager, 5, init);
        EXPECT_TRUE(manager.InitializeAllPoints());
        return manager;
    }

    std::vector<std::string> Ranged() const {
        std::vector<std::string> names;
        for (NPCSpawnPoint* p : points) {
            if (p->CrewmateType == CrewmateType::Ranged) names.push_back(p->Name());
        }
        return names;
    }

    // Replaced by each call of Level, so Ranged() reports on the latest manager only.
    std::vector<NPCSpawnPoint*> points;
};

TEST_F(Promotion, TheLevelNumberDecidesWhetherAndWhichPoint) {
    // The first draw a promotes when a / 100 is at most p. Level 70 draws 47, and 0.47 exceeds
    // 0.2, so nothing happens; level 73 draws 4, and 0.04 is within 0.23. Level 116 draws exactly
    // 50 against 0.5, which pins the comparison as inclusive.
    const std::vector<PromotionCase> cases = {
        {70, 47, nullptr, 1},  // p = 0.2
        {73, 4, "P2", 1},      // p = 0.23
        {116, 50, "P1", 1},    // p = 0.5 from level 100 on; a / 100 == p promotes
        {150, 26, "P0", 1},    // the third draw, 2, keeps one hit
        {152, 31, "P3", 2},    // the third draw, 6, gives two hits
    };
    for (const PromotionCase& c : cases) {
        const std::string at = "level " + std::to_string(c.level);
        // Repeats the seed the manager uses, the level number plus 8, so level 73 gives seed 81.
        // This checks the table's first draw on its own before the manager's result is judged by
        // it.
        SeededRandom draws(c.level + 8);
        ASSERT_EQ(draws.Next(0, 100), c.a) << at;
        test.log().Clear();
        NPCSpawnPointsManager& manager = Level(c.level);
        if (!c.promoted) {
            EXPECT_THAT(Ranged(), IsEmpty()) << at;
            EXPECT_THAT(Names(manager.MandatoryList()), IsEmpty()) << at;
            continue;
        }
        EXPECT_THAT(Ranged(), ElementsAre(c.promoted)) << at;
        // Moved from the random list to the mandatory list: it is sure to be used.
        EXPECT_THAT(Names(manager.MandatoryList()), ElementsAre(c.promoted)) << at;
        // Four of the five points stay in the random list and one moves over, so the total does
        // not change.
        EXPECT_EQ(manager.RandomList().size(), 4u) << at;
        EXPECT_EQ(manager.Total(), 5) << at;
        EXPECT_TRUE(test.log().Contains(std::string(c.promoted) + " is now ranged NPC")) << at;
        for (NPCSpawnPoint* p : points) {
            EXPECT_EQ(p->CrewmateHealth, p->Name() == c.promoted ? c.hitCount : 1) << at;
        }
        // Mandatory points are handed out before random ones, and the promoted point is the only
        // mandatory one, so the first hand-out is certain.
        EXPECT_EQ(manager.GetRandomSpawnPoint()->Name(), c.promoted) << at;
    }
}

TEST_F(Promotion, TheSamePointOnEveryPlayWhateverTheSharedGenerator) {
    std::vector<std::string> promoted;
    // Two different seeds of the shared generator must give the same point, which holds only while
    // the promotion draws from its own generator.
    for (uint32_t seed : {11u, 4242u}) {
        engine::Random::Seed(seed);
        Level(73);
        // The placeholder keeps front() from being called on an empty vector and makes a missing
        // promotion readable in the failure text.
        promoted.push_back(Ranged().empty() ? "(none)" : Ranged().front());
    }
    EXPECT_THAT(promoted, ElementsAre("P2", "P2"));
}

TEST_F(Promotion, NotWithASpecialPointNorInCrewmateModeNorOnBonusLevels) {
    // Level 73 promotes P2 under plain conditions, so in each part below an empty result comes
    // from the one condition that was changed.
    Level(73, LevelType::Regular, GameModes::Imposter, [](NPCSpawnPoint& p, int i) {
        if (i == 4) p.CrewmateType = CrewmateType::Shield;
    });
    EXPECT_THAT(Ranged(), IsEmpty()) << "a Shield point";
    EXPECT_EQ(points[4]->CrewmateType, CrewmateType::Shield);

    Level(73, LevelType::Regular, GameModes::Crewmate);
    EXPECT_THAT(Ranged(), IsEmpty()) << "crewmate mode";

    Level(73, LevelType::Bonus);
    EXPECT_THAT(Ranged(), IsEmpty()) << "bonus level";

    // Last in the test because the flag stays off from here on and would hide the effect of the
    // other conditions.
    config->hasNPCUpdate = false;
    Level(73);
    EXPECT_THAT(Ranged(), IsEmpty()) << "without the NPC update";
}

TEST_F(Promotion, AMandatoryPointIsPickedInPlace) {
    NPCSpawnPointsManager& manager =
        Level(73, LevelType::Regular, GameModes::Imposter,
              [](NPCSpawnPoint& p, int i) { p.m_IsMandatory = i == 1 || i == 3; });
    // Replays the manager's draws in order: seed 81, then the promotion draw, then the index.
    // Leaving out the first draw would shift the sequence and predict the wrong point.
    SeededRandom draws(73 + 8);
    draws.Next(0, 100);                  // a
    const int index = draws.Next(0, 2);  // among the two mandatory points
    const std::string expected = index == 0 ? "P1" : "P3";
    EXPECT_THAT(Ranged(), ElementsAre(expected));
    // With mandatory points present, the choice falls among those alone and nothing moves between
    // the lists, unlike the case with only random points.
    EXPECT_THAT(Names(manager.MandatoryList()), ElementsAre("P1", "P3"));
    EXPECT_THAT(Names(manager.RandomList()), ElementsAre("P0", "P2", "P4"));
}

// The NPC imposter's point -----------------------------------------------------

class DevilPoint : public SpawnFixture {
protected:
    // The NPC imposter exists only when the player is a crewmate. Level 30 is past the cage gate
    // at 20, so points marked as caged in these tests stay caged.
    DevilPoint() {
        Managers::GameMode::SetMode(GameModes::Crewmate);
        GoToLevel(30);
    }

    // Collecting into a set hides repeats, so callers compare which points can come out, not how
    // often. Each hand-out is dereferenced, so the manager must still have a point to give.
    std::set<std::string> HandOuts(SpawnPointsManager& manager, int count) {
        std::set<std::string> names;
        for (int i = 0; i < count; ++i) names.insert(manager.GetRandomSpawnPoint()->Name());
        return names;
    }
};

TEST_F(DevilPoint, TheImposterTakesAnUncagedMarkedPoint) {
    // The imposter's point is drawn at random where several qualify, so several seeds are tried to
    // show that the result here does not depend on luck.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Seed(seed);
        auto& manager = MakeManager<NPCSpawnPointsManager>();
        AddNPCPoints(manager, 5, [](NPCSpawnPoint& p, int i) {
            // Of the two marked points only P1 is uncaged, so it is the sole candidate. P4 is
            // caged but unmarked and stays available to ordinary NPCs.
            p.ForDevil = i <= 1;  // P0 (caged) and P1
            p.IsCaged = i == 0 || i == 4;
            p.m_IsMandatory = i == 1;
        });
        manager.SeparateDevilSpawnPoint();
        ASSERT_NE(manager.SpawnPointForDevil(), nullptr);
        EXPECT_EQ(manager.SpawnPointForDevil()->Name(), "P1");
        EXPECT_THAT(Names(manager.SpawnPoints()), ElementsAre("P0", "P2", "P3", "P4"));
        // P1 was also mandatory. It must leave that list too, or it would be handed to an ordinary
        // NPC while the imposter stands on it.
        EXPECT_THAT(Names(manager.MandatoryList()), IsEmpty());
        EXPECT_EQ(HandOuts(manager, 12), (std::set<std::string>{"P0", "P2", "P3", "P4"}));
    }
}

TEST_F(DevilPoint, WithoutMarkedPointsTheCagedPointsLeaveOnlyTheFilteredList) {
    std::set<std::string> imposterPoints;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::Random::Seed(seed);
        auto& manager = MakeManager<NPCSpawnPointsManager>();
        // P1 and P2 are the free points. With nothing marked, the imposter takes one of them and
        // the other is what remains in the filtered list.
        AddNPCPoints(manager, 4, [](NPCSpawnPoint& p, int i) { p.IsCaged = i == 0 || i == 3; });
        manager.SeparateDevilSpawnPoint();
        ASSERT_NE(manager.SpawnPointForDevil(), nullptr);
        const std::string imposter = manager.SpawnPointForDevil()->Name();
        imposterPoints.insert(imposter);
        const std::string other = imposter == "P1" ? "P2" : "P1";
        EXPECT_THAT(Names(manager.SpawnPoints()), ElementsAre(other));
        // The hand-out lists still hold the caged points, then only the one
        // uncaged point that is left repeats.
        std::set<std::string> first;
        // The first three hand-outs use up the lists without repeats: both caged points and the
        // free one that is left. After that, repeats are drawn from the filtered list, which holds
        // a single point.
        for (int i = 0; i < 3; ++i) first.insert(manager.GetRandomSpawnPoint()->Name());
        EXPECT_EQ(first, (std::set<std::string>{"P0", other, "P3"}));
        EXPECT_EQ(HandOuts(manager, 10), std::set<std::string>{other});
    }
    // Over eight seeds both free points must have been chosen, which shows a real draw rather than
    // a fixed pick.
    EXPECT_EQ(imposterPoints, (std::set<std::string>{"P1", "P2"}));
}

TEST_F(DevilPoint, EveryCandidateCagedGivesNoPointAndNamesTheManager) {
    auto& marked = MakeManager<NPCSpawnPointsManager>("MarkedNPCs");
    // P2 is unmarked and uncaged, yet it is not used as a substitute: once marked points exist,
    // only they are candidates. The failure leaves all three points in the total.
    AddNPCPoints(marked, 3, [](NPCSpawnPoint& p, int i) {
        p.ForDevil = i < 2;
        p.IsCaged = i < 2;
    });
    marked.SeparateDevilSpawnPoint();
    EXPECT_EQ(marked.SpawnPointForDevil(), nullptr);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error,
                                    "NPCSpawnPointsManager 'MarkedNPCs': no uncaged spawn point"));
    EXPECT_EQ(marked.Total(), 3);

    auto& unmarked = MakeManager<NPCSpawnPointsManager>("CagedNPCs");
    AddNPCPoints(unmarked, 2, [](NPCSpawnPoint& p, int) { p.IsCaged = true; });
    unmarked.SeparateDevilSpawnPoint();
    EXPECT_EQ(unmarked.SpawnPointForDevil(), nullptr);
    // With no marks the caged points are filtered out before the choice, so the total falls to 0
    // even though no imposter point was found.
    EXPECT_EQ(unmarked.Total(), 0);
    EXPECT_NE(unmarked.GetRandomSpawnPoint(), nullptr);  // the hand-out lists remain
    EXPECT_NE(unmarked.GetRandomSpawnPoint(), nullptr);
    // Both points have been handed out and the filtered list is empty, so there is nothing to
    // repeat and the answer is null.
    EXPECT_EQ(unmarked.GetRandomSpawnPoint(), nullptr);  // never from an empty list
}

TEST_F(DevilPoint, NothingHappensWhileTheRoleIsUnset) {
    // Undoes the crewmate mode set in the constructor. With no role the call returns before it
    // initialises the points, so a later call with a role can still do the full work.
    Managers::GameMode::OnStartup();
    auto& manager = MakeManager<NPCSpawnPointsManager>();
    AddNPCPoints(manager, 2);
    manager.SeparateDevilSpawnPoint();
    EXPECT_EQ(manager.SpawnPointForDevil(), nullptr);
    EXPECT_FALSE(manager.IsInitialized());
}

TEST_F(NPCSpawnPoints, BothNPCManagersPublishTheLatestInstance) {
    auto& first = MakeManager<NPCSpawnPointsManager>("First");
    auto& latest = MakeManager<NPCSpawnPointsManager>("Latest");
    EXPECT_EQ(NPCSpawnPointsManager::Instance(), &latest);
    EXPECT_NE(NPCSpawnPointsManager::Instance(), &first);
    // Each manager class keeps an instance of its own, so the two ordinary managers above do not
    // fill this one.
    EXPECT_EQ(NPCAssistantDevilSpawnPointManager::Instance(), nullptr);  // optional
    auto& assistants = MakeManager<NPCAssistantDevilSpawnPointManager>("Assistants");
    EXPECT_EQ(NPCAssistantDevilSpawnPointManager::Instance(), &assistants);
}

// Assistant devils -------------------------------------------------------------

TEST_F(NPCSpawnPoints, AssistantDevilsOnlyOnLevelOneAndFromLevel35) {
    Managers::GameMode::SetMode(GameModes::Crewmate);
    // 34 and 35 are the two sides of the gate and 1 is the exception below it. The gate acts on
    // the total alone: at 34 it is 0 while the random list still holds both points.
    for (auto [level, total] : {std::pair{1, 2}, {34, 0}, {35, 2}}) {
        GoToLevel(level);
        auto& manager = MakeManager<NPCAssistantDevilSpawnPointManager>();
        AddPoint<NPCAssistantDevilSpawnPoint>(manager, "A0", [](NPCAssistantDevilSpawnPoint& p) {
            // Ranged at 34 and 35 lies below the ordinary gate of 70, so a demotion would show
            // here if the level gates applied to assistant devils.
            p.CrewmateType = CrewmateType::Ranged;
        });
        AddPoint<NPCAssistantDevilSpawnPoint>(manager, "A1");
        EXPECT_EQ(manager.Total(), total) << "level " << level;
        // No level gate touches them.
        ASSERT_EQ(manager.RandomList().size(), 2u);
        EXPECT_EQ(static_cast<NPCSpawnPoint&>(*manager.RandomList()[0]).CrewmateType,
                  CrewmateType::Ranged)
            << "level " << level;
    }
}

}  // namespace
}  // namespace Corvale::Environment::Testing
