/*
 * Exercises the global Random facade: forwarding to the installed generator, swapping and
 * restoring generators, seeding, and sampling points in circles and spheres. The installed
 * generator is process-wide state, so tests replace it through a scope object, or by hand with a
 * matching restore, to keep one test from affecting the next. Scripted generators supply chosen
 * unit values to pin the geometry and the number of draws, and a seeded default generator checks
 * the distribution.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/random/scripted_generator.h"

namespace engine {
namespace {

// Installs a scripted generator for the test and keeps a handle to it.
struct ScriptedScope {
    // Not owned: `scope` receives the generator, so the pointer is good only while this object
    // lives. It must stay declared before `scope`, because members are initialised in declaration
    // order and the raw pointer has to be read before the unique_ptr is moved from.
    ScriptedRandomGenerator* generator;
    ScopedRandomGenerator scope;

    // Strict by default, so a draw the test did not script throws instead of quietly using a
    // fallback. Delegating to the private constructor gives the new generator a name from which
    // both members can be set.
    explicit ScriptedScope(bool strict = true)
        : ScriptedScope(std::make_unique<ScriptedRandomGenerator>(strict)) {}

private:
    explicit ScriptedScope(std::unique_ptr<ScriptedRandomGenerator> owned)
        : generator(owned.get()), scope(std::move(owned)) {}
};

TEST(RandomTest, FacadeDelegatesToTheInstalledGenerator) {
    ScriptedScope s;
    s.generator->PushInts({7});
    s.generator->PushFloats({0.125f});
    s.generator->PushValues({0.5f});
    // The three queues hold different numbers, so a call forwarded to the wrong kind of draw would
    // give a wrong result or throw.
    EXPECT_EQ(Random::Range(0, 10), 7);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.125f);
    EXPECT_EQ(Random::Value(), 0.5f);
    EXPECT_EQ(&Random::Generator(), s.generator);
    EXPECT_EQ(&s.scope.Installed(), s.generator);
}

TEST(RandomTest, ScopedGeneratorRestoresThePreviousOneEvenWhenNested) {
    RandomGenerator* const original = &Random::Generator();
    {
        ScriptedScope outer;
        EXPECT_EQ(&Random::Generator(), outer.generator);
        {
            // Built from a seed, the scope installs a generator of its own. When it ends, the
            // outer scripted one must return, not the generator that was there at the start.
            ScopedRandomGenerator inner(123u);
            EXPECT_NE(&Random::Generator(), outer.generator);
            EXPECT_EQ(&Random::Generator(), &inner.Installed());
        }
        EXPECT_EQ(&Random::Generator(), outer.generator);
    }
    EXPECT_EQ(&Random::Generator(), original);
}

TEST(RandomTest, SeedingTheFacadeIsDeterministic) {
    // Seeding acts on the installed generator, so this scope keeps the calls below away from the
    // process-wide one.
    ScopedRandomGenerator scope(1u);
    Random::Seed(2024);
    float first[8];
    for (float& v : first) v = Random::Value();
    Random::Seed(2024);
    for (float v : first) EXPECT_EQ(Random::Value(), v);

    // A separate generator with the same seed must give the same integers, so the facade neither
    // adds nor drops draws.
    DefaultRandomGenerator reference(2024);
    Random::Seed(2024);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
}

TEST(RandomTest, SetGeneratorReturnsThePreviousAndNullInstallsFreshDefault) {
    auto scripted = std::make_unique<ScriptedRandomGenerator>();
    ScriptedRandomGenerator* raw = scripted.get();
    // The previous generator is handed back with its ownership and has to be kept alive here so it
    // can be reinstalled at the end.
    std::unique_ptr<RandomGenerator> original = Random::SetGenerator(std::move(scripted));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(&Random::Generator(), raw);

    // Passing null hands back the scripted generator and leaves a default one in place. Matching a
    // reference with kDefaultSeed from its first value shows that it is new.
    std::unique_ptr<RandomGenerator> back = Random::SetGenerator(nullptr);
    EXPECT_EQ(back.get(), raw);
    DefaultRandomGenerator reference(Random::kDefaultSeed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Value(), reference.Value());

    Random::SetGenerator(std::move(original));  // leave the process state as we found it
}

TEST(RandomTest, InsideUnitCircleUsesTwoValuesRadiusThenAngle) {
    struct Case {
        float radiusValue, angleValue;
        Vec2 expected;
    };
    // The radius is the square root of the first value and the angle is the second as a fraction
    // of a full turn. So 0.25 turns points along +y, and an angle value of 1 comes back round to
    // +x.
    const Case cases[] = {
        {0.25f, 0.5f, {-0.5f, 0.0f}},  // sqrt(0.25) = 0.5 at half a turn
        {1.0f, 0.0f, {1.0f, 0.0f}},   {1.0f, 0.25f, {0.0f, 1.0f}},
        {0.0f, 0.7f, {0.0f, 0.0f}},   {1.0f, 1.0f, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        ScriptedScope s;
        s.generator->PushValues({c.radiusValue, c.angleValue});
        const Vec2 p = Random::InsideUnitCircle();
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f);
        // The number of draws is part of the contract: one more or fewer would shift the later
        // results of a seeded sequence.
        EXPECT_EQ(s.generator->ValueDraws(), 2);
        EXPECT_EQ(s.generator->IntDraws() + s.generator->FloatDraws(), 0);
    }
}

TEST(RandomTest, SpherePointsFollowTheDocumentedDraws) {
    {
        ScriptedScope s;
        // A first value of 1 gives z = 1 and 0.5 gives z = 0, in line with z = 2v - 1. At the pole
        // the ring around the axis has no radius, so x and y vanish.
        s.generator->PushValues({1.0f, 0.3f});  // z = 1: the pole, whatever the angle
        const Vec3 p = Random::OnUnitSphere();
        EXPECT_NEAR(p.x, 0.0f, 1e-6f);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_EQ(p.z, 1.0f);
        EXPECT_EQ(s.generator->ValueDraws(), 2);
    }
    {
        ScriptedScope s;
        // The third value sets the radius by its cube root: 0.125 gives 0.5, which lies on +y
        // after the quarter turn.
        s.generator->PushValues({0.5f, 0.25f, 0.125f});  // equator, quarter turn, radius 1/2
        const Vec3 p = Random::InsideUnitSphere();
        EXPECT_NEAR(p.x, 0.0f, 1e-6f);
        EXPECT_NEAR(p.y, 0.5f, 1e-6f);
        EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        EXPECT_EQ(s.generator->ValueDraws(), 3);
    }
}

TEST(RandomTest, DiscAndBallSamplesAreInsideAndUniform) {
    ScopedRandomGenerator scope(4242u);
    const int draws = 40000;
    int circleInner = 0, ballInner = 0;
    Vec3 ballSum, sphereSum;
    for (int i = 0; i < draws; ++i) {
        const Vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.Length(), 1.0f + 1e-6f);
        // The comparison adds 0 or 1. A radius taken straight from a uniform value, without the
        // square root, would put about half of the points here instead of a quarter.
        circleInner += c.Length() < 0.5f;

        const Vec3 b = Random::InsideUnitSphere();
        ASSERT_LE(b.Length(), 1.0f + 1e-6f);
        ballInner += b.Length() < 0.5f;
        ballSum += b;

        const Vec3 s = Random::OnUnitSphere();
        ASSERT_NEAR(s.Length(), 1.0f, 1e-5f);
        sphereSum += s;
    }
    // Area / volume shares of the inner half-radius: 1/4 and 1/8.
    EXPECT_NEAR(circleInner / double(draws), 0.25, 0.015);
    EXPECT_NEAR(ballInner / double(draws), 0.125, 0.01);
    // No direction is favoured.
    EXPECT_LT((ballSum / float(draws)).Length(), 0.02f);
    // The mean of 40000 independent unit vectors typically has a length near 1 / sqrt(40000) =
    // 0.005, so 0.02 leaves a fourfold margin.
    EXPECT_LT((sphereSum / float(draws)).Length(), 0.02f);
}

}  // namespace
}  // namespace engine
