// Parameter name hashing: stable values, equal names equal, distinct names of
// the game's parameters distinct.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(AnimHash, IsFnv1a32AndNeverChanges) {
    // The static_assert also requires the hash to work at compile time. For an empty name FNV-1a
    // returns its starting value unchanged. The expected values do not fit a positive int, hence
    // the casts.
    static_assert(AnimHash("") == static_cast<int>(0x811C9DC5u));
    EXPECT_EQ(AnimHash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_EQ(AnimHash("foobar"), static_cast<int>(0xBF9CF968u));
    // A fixed number guards the run-time function, so a change of algorithm shows up even if both
    // functions change together.
    EXPECT_EQ(Animator::StringToHash("Open"), 1401622761);
}

TEST(AnimHash, SameNameSameHash) {
    // The name is put together at run time so that it sits in another buffer than the literal; the
    // hash must depend on the characters and not on the address.
    const std::string built = std::string("Op") + "en";
    EXPECT_EQ(Animator::StringToHash(built), Animator::StringToHash("Open"));
    // Case and trailing spaces count, so a name has to be spelled exactly as in the controller.
    EXPECT_NE(Animator::StringToHash("open"), Animator::StringToHash("Open"));
    EXPECT_NE(Animator::StringToHash("Open "), Animator::StringToHash("Open"));
}

TEST(AnimHash, TheGamesParameterNamesAreDistinct) {
    const char* names[] = {"LocomotionBlend", "Panic",        "Is Dead",     "Alerted",
                           "Point",           "Talk",         "Tired",       "Punch",
                           "Revived",         "Got Punched",  "Is Chasing",  "Knocked Back",
                           "Parkour",         "Parkour High", "Wave",        "Jump Started",
                           "Jump Landed",     "Sword Attack", "Weapon Type", "Attack",
                           "Weapon Aim",      "Shield Up",    "Open",        "Peaking",
                           "Activate",        "Is Firing"};
    std::set<int> hashes;
    for (const char* name : names) hashes.insert(Animator::StringToHash(name));
    // A set drops repeated values, so its size reaches the 26 names only if no two of them share a
    // hash.
    EXPECT_EQ(hashes.size(), std::size(names));
}

TEST(AnimHash, AControllerRefusesTwoNamesThatShareAHash) {
    // The rest of the test means nothing unless these two names really collide, so it stops here
    // if they do not.
    ASSERT_EQ(AnimHash("costarring"), AnimHash("liquid"));  // a known FNV-1a pair
    testing::TestWorld test;
    Animator& animator = test.Create("Crate").AddComponent<Animator>(
        [](Animator& a) { a.m_Controller = "test-collision"; });
    EXPECT_TRUE(test.log().Contains(
        LogLevel::Error,
        "anim/test-collision.json: parameter 1: 'liquid' has the same hash as 'costarring'"));
    animator.SetBool("costarring", true);
    EXPECT_TRUE(animator.GetBool("liquid"));  // the hash names the one parameter kept
    ASSERT_NE(animator.Controller(), nullptr);
    // Only the first of the two names was kept, which is why the value set through one is read
    // through the other.
    EXPECT_EQ(animator.Controller()->Parameters().size(), 1u);
}

}  // namespace
}  // namespace engine
