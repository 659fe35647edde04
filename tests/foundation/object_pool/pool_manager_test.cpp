// Object pools: filling, hand-out, freeing by deactivation, growth and the
// recycling of a flagged pool.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"
#include "foundation/object_pool/pool_manager.h"
#include "foundation/object_pool/poolable_object.h"

namespace Pellbrook::ObjectPool {
namespace {

using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pooled kind that counts its activations.
class Gem : public PoolableObject {
    ENGINE_TYPE(Gem, PoolableObject)
public:
    int shown = 0;
    // Runs on each activation. A pool hand-out by itself does not call it, so the counter tells
    // activation and hand-out apart.
    void OnBeingVisible() override { ++shown; }
};

// A pool kind that notes when its start step has filled it.
class GemPool : public PoolManager {
    ENGINE_TYPE(GemPool, PoolManager)
public:
    // Minus one means the hook has not run, which keeps it distinct from a pool that was filled
    // with zero objects.
    int filledWith = -1;
    void AfterCreatingAll() override { filledWith = static_cast<int>(AllObject().size()); }
};

ENGINE_DEFINE_TYPE(Gem, "FoundationPoolTestGem") {}
ENGINE_DEFINE_TYPE(GemPool, "FoundationPoolTestGemPool") {}

std::vector<std::string> Names(const std::vector<Ref<PoolableObject>>& list) {
    std::vector<std::string> names;
    // An empty reference becomes a visible placeholder, so a list that still holds a destroyed
    // object fails the comparison instead of being dereferenced.
    for (const Ref<PoolableObject>& obj : list) names.push_back(obj ? obj->Name() : "(none)");
    return names;
}

struct Pools : ::testing::Test {
    engine::testing::TestWorld test;
    // Its initialiser creates an object in the world, so it must stay declared after `test`.
    Gem& gemTemplate = MakeTemplate();

    Gem& MakeTemplate() {
        engine::GameObject& object = test.Create("Gem");
        // The object is switched off before the component is added. Adding a Gem to an active
        // object counts as an activation, and the template should not have one.
        object.SetActive(false);
        return object.AddComponent<Gem>();
    }

    // A pool of `count` gems that fills itself in the next frame.
    GemPool& Pool(int count, bool flagged) {
        // The settings are made in the callback, ahead of the frame below in which the start step
        // reads them. Without that frame the pool would be returned unfilled.
        GemPool& pool = test.Create("GemPool").AddComponent<GemPool>([&](GemPool& p) {
            p.templateObject = &gemTemplate;
            p.initializedObject = count;
            p.disableCreatingMore = flagged;
        });
        test.Frame();
        return pool;
    }

    // Hands an instance out and activates it, as a caller does.
    static Gem& Out(PoolManager& pool) {
        PoolableObject* obj = pool.RetrieveObject();
        EXPECT_NE(obj, nullptr);
        obj->gameObject().SetActive(true);
        // The cast holds because the pools passed in here copy the Gem template.
        return static_cast<Gem&>(*obj);
    }
};

TEST_F(Pools, TheStartStepCreatesInactiveNamedChildrenThenCallsTheHook) {
    GemPool& pool = Pool(3, false);
    EXPECT_EQ(pool.filledWith, 3);
    EXPECT_THAT(Names(pool.AllObject()), ElementsAre("Gem 0", "Gem 1", "Gem 2"));
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 0", "Gem 1", "Gem 2"));
    EXPECT_THAT(pool.UnpooledObjects(), IsEmpty());
    for (const auto& obj : pool.AllObject()) {
        EXPECT_FALSE(obj->gameObject().ActiveSelf());
        EXPECT_EQ(obj->transform().Parent(), &pool.transform());
        // This link is what lets a deactivated instance find its way back to the pool.
        EXPECT_EQ(obj->poolManager.Get(), &pool);
    }
}

TEST_F(Pools, AHandOutIsNotActivatedAndActivationShowsIt) {
    GemPool& pool = Pool(2, false);
    PoolableObject* obj = pool.RetrieveObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_FALSE(obj->gameObject().ActiveSelf());
    obj->gameObject().SetActive(true);
    // A count of exactly one shows that neither creating the instance nor handing it out activated
    // it.
    EXPECT_EQ(static_cast<Gem*>(obj)->shown, 1);
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 0"));
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 1"));
}

TEST_F(Pools, DeactivationFreesOnceAndFreedOrderIsKept) {
    GemPool& pool = Pool(3, false);
    Gem& a = Out(pool);
    Gem& b = Out(pool);
    // Hand-outs come from the front of the free list and freed objects join its back. With Gem 2
    // left, freeing b and then a gives 2, 1, 0. The repeated deactivation adds nothing, and the
    // recall later finds nothing to move.
    b.gameObject().SetActive(false);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(false);
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 2", "Gem 1", "Gem 0"));
    pool.RecallAll();
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 2", "Gem 1", "Gem 0"));
}

TEST_F(Pools, WithNothingFreeAnUnflaggedPoolGrowsWithTheNextIndex) {
    GemPool& pool = Pool(2, false);
    Out(pool);
    Out(pool);
    // Indices go on from the number of instances, so the third object of a pool filled with 0 and
    // 1 is named Gem 2.
    Gem& third = Out(pool);
    EXPECT_EQ(third.Name(), "Gem 2");
    EXPECT_THAT(Names(pool.AllObject()), ElementsAre("Gem 0", "Gem 1", "Gem 2"));
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 0", "Gem 1", "Gem 2"));
}

TEST_F(Pools, AFlaggedPoolRecyclesTheEarliestFirstHandOutAsItIs) {
    GemPool& pool = Pool(2, true);
    Gem& a = Out(pool);
    Gem& b = Out(pool);
    a.gameObject().SetActive(false);  // free A
    EXPECT_EQ(&Out(pool), &a);        // out A again: it keeps its first place
    // The order follows the first hand-out, not the latest. Although a was freed and handed out
    // again after b, it is still the next one to be recycled.
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 0", "Gem 1"));

    // Nothing free: the head of the hand-outs comes back, still active.
    PoolableObject* recycled = pool.RetrieveObject();
    EXPECT_EQ(recycled, &a);
    EXPECT_TRUE(a.gameObject().ActiveSelf());
    EXPECT_EQ(a.shown, 2);  // not reset or re-shown by the pool
    // A recycled object moves to the back of the hand-outs: 0, 1 becomes 1, 0. Repeated requests
    // therefore go round all instances in turn, and the next one returns b.
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 1", "Gem 0"));
    EXPECT_THAT(pool.PooledObjects(), IsEmpty());

    EXPECT_EQ(pool.RetrieveObject(), &b);
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 0", "Gem 1"));
    EXPECT_EQ(pool.AllObject().size(), 2u);
}

// The flag forbids growth only while there is something to recycle. An empty pool would otherwise
// never hand anything out.
TEST_F(Pools, AFlaggedPoolWithoutInstancesCreatesOne) {
    GemPool& pool = Pool(0, true);
    EXPECT_EQ(pool.filledWith, 0);
    Gem& first = Out(pool);
    EXPECT_EQ(first.Name(), "Gem 0");
    EXPECT_EQ(pool.RetrieveObject(), &first);  // from then on it recycles
    EXPECT_EQ(pool.AllObject().size(), 1u);
}

TEST_F(Pools, RecallAllFreesAndDeactivatesEveryInstance) {
    GemPool& pool = Pool(3, true);
    Gem& a = Out(pool);
    Gem& b = Out(pool);
    pool.RecallAll();
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    // Gem 2 was never out and stays in front; the recalled ones follow in the order they were
    // handed out.
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 2", "Gem 0", "Gem 1"));
}

TEST_F(Pools, DestroyedInstancesAreDroppedFromEveryList) {
    GemPool& pool = Pool(3, true);
    Gem& a = Out(pool);
    Out(pool);
    test.world().Destroy(a.gameObject());
    // Index 2 is Gem 2, the only free instance. Together with a, this removes the head of the
    // hand-outs and the whole free list, leaving Gem 1, which is out.
    test.world().Destroy(pool.AllObject()[2]->gameObject());
    test.Frame();
    Gem& next = Out(pool);  // nothing free: recycles Gem 1, never the destroyed head
    EXPECT_EQ(next.Name(), "Gem 1");
    EXPECT_THAT(Names(pool.AllObject()), ElementsAre("Gem 1"));
    EXPECT_THAT(Names(pool.UnpooledObjects()), ElementsAre("Gem 1"));
    pool.RecallAll();
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 1"));
}

TEST_F(Pools, APoolWithoutTemplateReportsAndHandsOutNothing) {
    // One instance is requested so that the start step has a reason to need the missing template.
    PoolManager& pool = test.Create("Empty").AddComponent<PoolManager>(
        [](PoolManager& p) { p.initializedObject = 1; });
    test.Frame();
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "no template"));
    EXPECT_EQ(pool.RetrieveObject(), nullptr);
}

TEST_F(Pools, AnObjectPlacedWithoutAPoolReturnsNowhere) {
    Gem& loose = test.Create("Loose").AddComponent<Gem>();
    loose.gameObject().SetActive(false);
    EXPECT_TRUE(loose.poolManager.IsNone());
    // The single count comes from adding the component to an active object; switching it off adds
    // none.
    EXPECT_EQ(loose.shown, 1);
}

TEST_F(Pools, GivenInstancesAreListedButNeitherFreedNorBound) {
    GemPool& pool = Pool(1, false);
    Gem& given = test.Create("Given").AddComponent<Gem>();
    pool.AddExistingAsNew(given);
    // A given object appears only in the full list. It is not offered for hand-out, and without a
    // link to the pool its deactivation has nowhere to report.
    EXPECT_THAT(Names(pool.AllObject()), ElementsAre("Gem 0", "Given"));
    EXPECT_THAT(Names(pool.PooledObjects()), ElementsAre("Gem 0"));
    EXPECT_TRUE(given.poolManager.IsNone());
}

TEST_F(Pools, SetActivePlacesUnderTheParentAndShows) {
    GemPool& pool = Pool(1, false);
    engine::GameObject& holder = test.Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    Gem& gem = static_cast<Gem&>(*pool.RetrieveObject());
    gem.transform().SetLocalPosition({1, 2, 3});
    gem.SetActive(&holder.transform());
    EXPECT_TRUE(gem.gameObject().ActiveSelf());
    EXPECT_EQ(gem.transform().Parent(), &holder.transform());
    // The local position survives the change of parent, not the world position, so the gem moves
    // along with its new holder.
    EXPECT_EQ(gem.transform().LocalPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(gem.shown, 1);
}

}  // namespace
}  // namespace Pellbrook::ObjectPool
