// Data assets: shared instances, folders, resources and bad files.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/asset.h"
#include "engine/testing/test_world.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

using scenefixture::Door;
using scenefixture::Tuning;
using testing::TestWorld;

// Members are built from top to bottom and destroyed in reverse, so the content root is in place
// before the world exists and outlasts it. assets comes last because it is taken out of that
// world.
struct AssetTest : ::testing::Test {
    ScopedContentRoot root{scenefixture::FixtureRoot()};
    TestWorld test;
    AssetStore& assets = test.world().System<AssetStore>();
};

TEST_F(AssetTest, EveryLoaderSharesOneInstanceAndItsPatches) {
    Tuning* fast = assets.Load<Tuning>("tuning/Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->Name(), "Fast");
    EXPECT_EQ(fast->Path(), "tuning/Fast");
    EXPECT_EQ(fast->loadedCalls, 1);
    // The write goes through the pointer that Load returned. The next Load of the same path can
    // show 99 only if the store hands back this same instance instead of a fresh copy of the file.
    fast->m_Speed = 99;  // an in-memory patch
    EXPECT_FLOAT_EQ(assets.Load<Tuning>("tuning/Fast")->m_Speed, 99);
    // Assets may refer to each other, in a cycle too.
    ASSERT_TRUE(fast->m_Next);
    EXPECT_EQ(fast->m_Next->m_Next.Get(), fast);
    // Three Load calls and a reference cycle have reached Fast by now, yet OnLoaded has run once:
    // it belongs to the instance, not to each request.
    EXPECT_EQ(assets.Load<Tuning>("tuning/Fast")->loadedCalls, 1);
}

TEST_F(AssetTest, FoldersAndResourceFolders) {
    auto all = assets.LoadAll<Tuning>("tuning");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Fast");
    EXPECT_EQ(all[1]->Name(), "Slow");
    Tuning* settings = Resources::Load<Tuning>("Singletons/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->m_Speed, 3);
}

TEST_F(AssetTest, BadAssetsAreRefusedWithAClearLine) {
    struct Case {
        const char* path;
        const char* error;
    };
    for (const Case& c :
         {Case{"tuning/None", "tuning/None.json: file not found"},
          Case{"bad/wrong_asset", "bad/wrong_asset.json: /type: 'Door' is not an asset type"},
          Case{"bad/malformed", "bad/malformed.json: malformed JSON"}}) {
        // Cleared for each case, so that a line logged by an earlier case cannot satisfy the check
        // below.
        test.log().Clear();
        EXPECT_EQ(assets.Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, c.error)) << c.path;
    }
    test.log().Clear();
    // This path loads as a Tuning in the test above. Asked for as another type it gives null, not
    // a wrongly typed pointer.
    EXPECT_EQ(Resources::Load<Door>("Singletons/Settings"), nullptr);  // not a Door
    EXPECT_EQ(assets.LoadAll("nowhere").size(), 0u);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "nowhere: no such content folder"));
}

}  // namespace
}  // namespace engine
