// Gems in a level: the scatter's hop and flight into the player, what each
// arrival gives, the level flags, a gem the level places, level loads, and a
// missing player.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "gem_fixture.h"

namespace Corvale::Environment::Testing {
namespace {

using GemLevel = GemFixture;

// Steps gems through a simulated level and checks where they fly, when they count and when they go
// back to the pool. The tests build the wallet first and the level second, release gems, then
// advance scaled time past the hop, the arrival and the return. What an arrival gives is read from
// the wallet's count, its event, the sound plays and the vibrations. Later tests interrupt that
// path with a level load, an immediate reuse of the same gem or a player who is gone.
const engine::Vec3 kFrom{4, 1, -2};
const engine::Vec3 kPlayerAt{4, 0, 6};

// The angle is measured from the z axis towards x, so an offset of {3, 0, 0} gives 90. Results run
// from -180 to 180, and callers must handle the wrap themselves.
float HeadingOf(engine::Vec3 offset) {
    return std::atan2(offset.x, offset.z) * engine::kRad2Deg;
}

TEST_F(GemLevel, AScatterOfFiveHopsEvenlyThenCountsItsValueOnce) {
    BuildWallet();
    BuildLevel(kPlayerAt);
    CountEvents();
    const double spawnedAt = test.clock().Time();
    Wallet().SpawnGems(kFrom, 5, 15);
    std::vector<Gem*> gems = ActiveGems();
    ASSERT_EQ(gems.size(), 5u);
    std::vector<int> values;
    for (const Gem* gem : gems) values.push_back(gem->GemValue());
    // The first gem carries the whole value and the others carry 0, so the sum is right however
    // many gems are scattered.
    EXPECT_EQ(values, (std::vector<int>{15, 0, 0, 0, 0}));

    // The hop rises about 2 above the point and comes down 3 units out.
    float highest = -1000;
    // The peak is sampled on every frame because it falls somewhere inside the hop. It can land
    // between two frames, hence the wider tolerance below.
    while (test.clock().Time() - spawnedAt < Gem::kHopDuration) {
        test.Frame();
        for (const Gem* gem : gems) highest = std::max(highest, gem->transform().Position().y);
    }
    EXPECT_NEAR(highest, kFrom.y + Gem::kHopHeight, 0.05f);
    // A tenth of a second past the hop the gems must still be where they landed, which is what
    // lets the offsets below be measured exactly.
    test.StepScaledSeconds(0.1);
    std::vector<float> headings;
    for (const Gem* gem : gems) {
        const engine::Vec3 offset = gem->transform().Position() - kFrom;
        EXPECT_NEAR(offset.y, 0, 1e-4f);
        EXPECT_NEAR(std::hypot(offset.x, offset.z), Gem::MOVE_DISTANCE, 1e-4f);
        headings.push_back(HeadingOf(offset));
    }
    for (size_t i = 1; i < headings.size(); ++i) {
        // Adding 720 keeps the argument of fmod positive across the wrap. From 144 to -144 the
        // difference is -288, which becomes 432 and then 72, a fifth of a circle.
        const float step = std::fmod(headings[i] - headings[i - 1] + 720.0f, 360.0f);
        EXPECT_NEAR(step, 72.0f, 0.01f) << "gem " << i;
    }
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);

    // Within a second every gem has flown into the player.
    test.StepScaledSeconds(spawnedAt + 1.0 - test.clock().Time());
    EXPECT_EQ(Wallet().CollectedGemCount(), 15);
    // Gems worth 0 still raise the event and play the sound, while the five arrivals together
    // leave a single selection vibration.
    EXPECT_EQ(events, 5);
    EXPECT_EQ(Plays(kCollectSound), 5);
    EXPECT_EQ(Plays(kSingleCollectSound), 0);
    EXPECT_EQ(SelectionVibrations(), 1);
    for (const Gem* gem : gems) {
        // On arrival only the first child, the visible mesh, is switched off. The gem itself stays
        // active at the player until its return, so its position can still be read here.
        EXPECT_FALSE(gem->transform().GetChild(0)->gameObject().ActiveSelf());
        EXPECT_NEAR((gem->transform().Position() - (kPlayerAt + engine::Vec3{0, 1.2f, 0})).Length(),
                    0, 1e-3f);
    }
    // Half a second after arriving they are back in the pool.
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(ActiveGems().empty());
    EXPECT_EQ(FreeGems(), 30);

    // Banking adds the 15 to the starting 100 and reports the balance from before the credit. It
    // empties the level count without raising the count event, so the total stays at 5.
    Wallet().AddCollectedGemToAccount();
    EXPECT_EQ(StoredBalance(), 115);
    EXPECT_EQ(Reports("SoftCurrencyIncome"), (std::vector<Report>{{15, 100, "level_earn"}}));
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);
    EXPECT_EQ(events, 5);
}

// The counted field is the level total expected from two gems worth 6 together. Nonzero also
// implies two events, two sounds and one vibration, while 0 implies none of them.
struct FlagCase {
    const char* name;
    bool started;
    bool completed;
    int counted;
};

class GemLevelFlags : public GemFixture, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(GemLevelFlags, AScatteredGemCountsOnlyOnceTheLevelHasStarted) {
    const FlagCase& c = GetParam();
    BuildWallet();
    BuildLevel(kPlayerAt, true, c.started);
    Managers::LevelController::Instance()->SetIsCompleted(c.completed);
    CountEvents();
    Wallet().SpawnGems(kFrom, 2, 6);
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(Wallet().CollectedGemCount(), c.counted);
    EXPECT_EQ(events, c.counted ? 2 : 0);
    EXPECT_EQ(Plays(kCollectSound), c.counted ? 2 : 0);
    EXPECT_EQ(SelectionVibrations(), c.counted ? 1 : 0);
    // Counted or not, the gems must go back to the pool, so a scatter before the start does not
    // drain it.
    test.StepScaledSeconds(0.5);
    EXPECT_TRUE(ActiveGems().empty());
    EXPECT_EQ(FreeGems(), 30);
}

// Completion does not stop the counting: with the level started, a completed one still yields 6.
INSTANTIATE_TEST_SUITE_P(Gems, GemLevelFlags,
                         ::testing::Values(FlagCase{"BeforeTheStartItVanishes", false, false, 0},
                                           FlagCase{"DuringTheLevel", true, false, 6},
                                           FlagCase{"AfterTheEnd", true, true, 6}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GemLevel, ASingleGemCurvesIntoThePlayerWorthOne) {
    BuildWallet();
    BuildLevel(kPlayerAt);
    CountEvents();
    const double spawnedAt = test.clock().Time();
    // The 0 passed here still ends as a count of 1 on arrival.
    Wallet().SpawnGem(kFrom, 0);
    ASSERT_EQ(ActiveGems().size(), 1u);
    Gem& gem = *ActiveGems().front();
    // The straight line from the start (at the player's aim height) to the aim.
    const engine::Vec3 aim = kPlayerAt + engine::Vec3{0, Gem::kTargetHeight, 0};
    const engine::Vec3 start{kFrom.x, aim.y, kFrom.z};
    float widest = 0;
    // Sampling stops 0.05 seconds short of the flight's end, so the count must still be 0. The
    // extra 0.1 seconds afterwards carries the gem over the end.
    while (test.clock().Time() - spawnedAt < Gem::kCurvedFlightDuration - 0.05) {
        test.Frame();
        const engine::Vec3 p = gem.transform().Position();
        const engine::Vec3 along = (aim - start).Normalized();
        // Taking away the part along the straight line leaves only the sideways distance. Here the
        // line runs along z, so any offset in x or y counts as bend.
        const engine::Vec3 off = (p - start) - along * engine::Dot(p - start, along);
        widest = std::max(widest, off.Length());
    }
    EXPECT_GT(widest, 1.0f);  // it bends well away from the straight line
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);
    test.StepScaledSeconds(0.1);
    EXPECT_EQ(Wallet().CollectedGemCount(), 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Plays(kSingleCollectSound), 1);
    EXPECT_EQ(Plays(kCollectSound), 0);
}

TEST_F(GemLevel, APlacedGemWaitsWhileThePlayerIsInAVent) {
    BuildWallet();
    BuildLevel({0, 0, 0});
    // This gem comes straight from the template instead of the wallet's pool, as one placed in a
    // level would.
    engine::GameObject* placed =
        test.world().System<engine::TemplateStore>().Instantiate("templates/Gem.json");
    ASSERT_NE(placed, nullptr);
    placed->transform().SetPosition({2.5f, 0, 0});
    Gem& gem = *placed->GetComponent<Gem>();
    test.Frames(10);
    EXPECT_FALSE(gem.IsBeingCollected());  // 2.5 units away

    player->SetIsVenting(true);
    // The player is now 1.5 units away, inside the template's collection distance of 2, so only
    // the venting state holds the gem back.
    player->transform().SetPosition({1, 0, 0});
    test.Frames(10);
    EXPECT_FALSE(gem.IsBeingCollected());

    player->SetIsVenting(false);
    test.Frame();
    EXPECT_TRUE(gem.IsBeingCollected());
    test.StepScaledSeconds(Gem::kStraightFlightDuration + 0.05);
    EXPECT_EQ(Wallet().CollectedGemCount(), 1);
    EXPECT_EQ(Plays(kSingleCollectSound), 1);
    test.StepScaledSeconds(Gem::kReturnDelay + 0.05);
    EXPECT_FALSE(placed->ActiveSelf());
}

TEST_F(GemLevel, ALevelLoadRecallsEveryGemAndZeroesTheCount) {
    BuildWallet();
    BuildLevel(kPlayerAt);
    Wallet().AddGemToCollection(7);
    // This is added before event counting begins, so the zero events expected at the end speak
    // only for the recalled gems.
    CountEvents();
    Wallet().SpawnGems(kFrom, 5, 15);
    test.StepScaledSeconds(0.6);  // hopped, now flying
    ASSERT_EQ(ActiveGems().size(), 5u);
    ASSERT_TRUE(ActiveGems().front()->IsBeingCollected());

    // The level scene goes, the next one comes and its referee announces it.
    engine::World& world = test.world();
    const int oldLevel = world.ActiveScene();
    const int nextLevel = world.CreateScene("NextLevel");
    world.NotifySceneChange();
    world.UnloadScene(oldLevel);
    // The new scene must be active before BuildLevel, which builds into the active scene. The load
    // is announced last, once the new level stands.
    world.SetActiveScene(nextLevel);
    BuildLevel(kPlayerAt);
    Managers::GameController::Instance()->LevelGotLoaded();

    ASSERT_EQ(GemManager::Instance(), &Wallet());
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);
    EXPECT_TRUE(ActiveGems().empty());
    EXPECT_EQ(FreeGems(), 30);
    // The 7 collected gems were never banked, so they are lost with the old level and the balance
    // stays at 100.
    EXPECT_EQ(Wallet().TotalGem(), 100);
    // This waits past the moment the recalled gems would have arrived, to show that their old
    // flights no longer count.
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Plays(kCollectSound), 0);

    // The kept pool serves the new level.
    Wallet().SpawnGems(kFrom, 3, 9);
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(Wallet().CollectedGemCount(), 9);
}

TEST_F(GemLevel, ARecalledGemNeitherArrivesNorReturnsDuringItsNextUse) {
    BuildWallet(1);  // one gem, used again each time
    BuildLevel(kPlayerAt);
    // Recalled during its flight, then scattered again at once.
    Wallet().SpawnGems(kFrom, 1, 5);
    test.StepScaledSeconds(0.6);
    ASSERT_TRUE(ActiveGems().front()->IsBeingCollected());
    Managers::GameController::Instance()->LevelGotLoaded();
    CountEvents();
    Wallet().SpawnGems(kFrom, 1, 3);
    test.StepScaledSeconds(1.0);
    // Only the new scatter's 3 counts. If the recalled flight still arrived, its 5 would show up
    // as well.
    EXPECT_EQ(Wallet().CollectedGemCount(), 3);
    EXPECT_EQ(events, 1);

    // Recalled just after arriving, then scattered again: its old return
    // does not cut the new hop short.
    test.StepScaledSeconds(0.5);
    Wallet().SpawnGems(kFrom, 1, 5);
    // At 0.9 seconds the gem has arrived, making 3 + 5 = 8, but its delayed return is still
    // pending. The recall has to cancel exactly that return.
    test.StepScaledSeconds(0.9);
    ASSERT_EQ(Wallet().CollectedGemCount(), 8);
    Managers::GameController::Instance()->LevelGotLoaded();
    Wallet().SpawnGems(kFrom, 1, 2);
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(Wallet().CollectedGemCount(), 2);
    // The pool has not grown, so one and the same gem served every scatter, as the test needs.
    EXPECT_EQ(Wallet().AllObject().size(), 1u);
}

TEST_F(GemLevel, AScatterBelowOneGemStillSpawnsOneWithTheWholeValue) {
    BuildWallet();
    BuildLevel(kPlayerAt);
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        // The level count carries over between rounds, so it is cleared to let each round expect
        // exactly 8. The 1.5 seconds below cover the return too, leaving no active gem for the
        // next round.
        Wallet().ClearCollectedGem();
        Wallet().SpawnGems(kFrom, count, 8);
        EXPECT_EQ(ActiveGems().size(), 1u);
        test.StepScaledSeconds(1.5);
        EXPECT_EQ(Wallet().CollectedGemCount(), 8);
        EXPECT_TRUE(ActiveGems().empty());
    }
}

TEST_F(GemLevel, WithoutAPlayerNothingIsPickedUpAndAFlightEndsUncounted) {
    BuildWallet();
    BuildLevel(kPlayerAt, false);
    CountEvents();
    // No player at all: scattered gems fly nowhere; a placed one waits.
    Wallet().SpawnGems(kFrom, 3, 9);
    engine::GameObject* placed =
        test.world().System<engine::TemplateStore>().Instantiate("templates/Gem.json");
    ASSERT_NE(placed, nullptr);
    // The gem lies exactly where the player would have stood, so distance cannot be the reason it
    // is left alone.
    placed->transform().SetPosition(kPlayerAt);
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(FreeGems(), 30);
    EXPECT_FALSE(placed->GetComponent<Gem>()->IsBeingCollected());

    // A player who leaves during the flight takes no gems with them.
    test.Build([](engine::World& w) {
        w.CreateGameObject("Player").AddComponent<Character::Controllers::PlayerController>();
    });
    Wallet().SpawnGems(kFrom, 3, 9);
    test.StepScaledSeconds(0.6);
    // The placed gem does not belong to the wallet, so only the three scattered ones are listed.
    ASSERT_EQ(ActiveGems().size(), 3u);
    // Removing the player in mid-flight must still let the gems return to the pool, with no count,
    // event, sound or vibration.
    test.world().Destroy(Character::Controllers::PlayerController::Instance()->gameObject());
    test.StepScaledSeconds(1.0);
    EXPECT_EQ(FreeGems(), 30);
    EXPECT_EQ(Wallet().CollectedGemCount(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Plays(kCollectSound), 0);
    EXPECT_EQ(SelectionVibrations(), 0);
}

}  // namespace
}  // namespace Corvale::Environment::Testing
