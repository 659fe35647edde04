// Field descriptors, enums, records and references through the type registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "tests/engine/core/reflection_fixture.h"

namespace engine {
namespace {

using fixture::Holder;
using fixture::LoudHolder;
using fixture::Mood;
using fixture::Stats;
using testing::TestWorld;

TEST(Enums, NamesBothWays) {
    EXPECT_EQ(EnumName(Mood::Angry), "Angry");
    // A value without a name is written as its number, so nothing is lost in the text.
    EXPECT_EQ(EnumName(static_cast<Mood>(42)), "42");
    EXPECT_EQ(EnumParse<Mood>("Sleepy"), Mood::Sleepy);
    // Parsing is case-sensitive, and a miss gives an empty result, not a default value.
    EXPECT_EQ(EnumParse<Mood>("sleepy"), std::nullopt);
    const EnumInfo* info = EnumRegistry::Find("Mood");
    ASSERT_NE(info, nullptr);
    // The untyped view gives the underlying number 5, not Angry's position, which would be 1.
    EXPECT_EQ(info->ValueOf("Angry"), 5);
    EXPECT_EQ(info->Entries().size(), 3u);
}

TEST(Registry, FindsTypesByNameWithBaseFieldsFirst) {
    const TypeInfo* loud = TypeRegistry::Instance().Find("LoudHolder");
    ASSERT_NE(loud, nullptr);
    EXPECT_TRUE(loud->IsA(Holder::StaticType()));
    EXPECT_TRUE(loud->IsA(Behaviour::StaticType()));
    // The relation runs one way: a derived type is its base, but not the reverse.
    EXPECT_FALSE(Holder::StaticType().IsA(*loud));
    // Inherited fields come first, so the type's own field is the last.
    EXPECT_EQ(loud->Fields().back().Name(), "m_Volume");
    EXPECT_NE(loud->FindField("m_Stats"), nullptr);
    EXPECT_NE(loud->FindMethod("Poke"), nullptr);
    ASSERT_TRUE(loud->CanCreate());
    // The cast proves that creating by name gives the derived class itself, not a Holder. The new
    // object lives only until the end of this statement.
    EXPECT_NE(dynamic_cast<LoudHolder*>(loud->Create().get()), nullptr);
    EXPECT_TRUE(Stats::StaticType().IsRecord());
    EXPECT_EQ(TypeRegistry::Instance().Find("NoSuchType"), nullptr);
}

TEST(Fields, ReadAndWriteEveryKindByName) {
    TestWorld test;
    auto& holder = test.Create("H").AddComponent<Holder>();
    const TypeInfo& type = holder.GetType();
    // Comparing addresses checks that there is one description per type, reached equally from an
    // object and from its class.
    ASSERT_EQ(&type, &Holder::StaticType());

    struct Case {
        const char* field;
        Value value;
    };
    const Case cases[] = {
        {"m_Offset", Value(Vec3{1, 2, 3})},
        {"m_Tint", Value(Color{1, 0, 0, 1})},
        {"m_Mask", Value(LayerMask::FromLayers({3, 9}))},
        {"m_Falloff", Value(Curve::Linear(0, 0, 1, 2))},
        {"m_Small", Value(200)},
    };
    // Each value must read back equal to what was set. For m_Small this means that an int stored
    // in a single byte still compares equal to the original int.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(type.Set(holder, c.field, c.value, &error)) << c.field << ": " << error;
        EXPECT_EQ(type.Get(holder, c.field), c.value) << c.field;
    }
    // The curve rises from 0 at time 0 to 2 at time 1, so halfway it gives 1. This checks that the
    // curve itself arrived, not just an equal value.
    EXPECT_FLOAT_EQ(holder.m_Falloff.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(holder.m_Small, 200);
}

TEST(Fields, MismatchesChangeNothingAndSayWhy) {
    TestWorld test;
    auto& holder = test.Create("H").AddComponent<Holder>();
    const TypeInfo& type = holder.GetType();
    struct Case {
        const char* field;
        Value value;
        const char* message;
    };
    // The two number cases differ: 300 has the right kind but exceeds the byte's 255, while 1.5
    // has the wrong kind and is refused instead of being cut to 1.
    const Case cases[] = {
        {"m_Offset", Value("up"), "expected Vec3, got string"},
        {"m_Small", Value(300), "out of range"},
        {"m_Small", Value(1.5), "expected uint, got float"},
        {"m_Stats", Value(3), "expected Stats, got int"},
        {"IsAngry", Value(true), "read-only"},
        {"m_Missing", Value(1), "has no field 'm_Missing'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(type.Set(holder, c.field, c.value, &error)) << c.field;
        EXPECT_THAT(error, ::testing::HasSubstr(c.message)) << c.field;
    }
    // Both fields still hold their initial values, so no refused write left a wrapped or partial
    // result.
    EXPECT_EQ(holder.m_Small, 0);
    EXPECT_EQ(holder.m_Offset, Vec3{});
}

TEST(Fields, EnumsAcceptValuesNumbersAndNames) {
    Stats stats;
    const FieldDescriptor* mood = Stats::StaticType().FindField("mood");
    ASSERT_NE(mood, nullptr);
    // A descriptor works on a plain pointer to the record, so no world or component is needed
    // here.
    EXPECT_TRUE(mood->Set(&stats, Value("Angry")));
    EXPECT_EQ(stats.mood, Mood::Angry);
    // The number is the underlying value: 6 is Sleepy, which is only third in the list.
    EXPECT_TRUE(mood->Set(&stats, Value(6)));
    EXPECT_EQ(stats.mood, Mood::Sleepy);
    std::string error;
    EXPECT_FALSE(mood->Set(&stats, Value("Furious"), &error));
    EXPECT_EQ(error, "'Furious' is not a value of Mood");
    // Reading gives an enum value whichever form was written, which is why it prints as a name
    // although a number was set.
    Value read = mood->Get(&stats);
    ASSERT_EQ(read.Kind(), ValueKind::Enum);
    EXPECT_EQ(read.ToString(), "Sleepy");
}

TEST(Fields, RecordsRoundTripAndPartialRecordsKeepTheRest) {
    TestWorld test;
    auto& holder = test.Create("H").AddComponent<Holder>();
    // The initial values follow the declaration order, and the text below lists the fields in
    // their registered order; the two agree.
    holder.m_Stats = {7, 2.5f, "boss", Mood::Angry, {1, 2}};
    Value stats = holder.GetType().Get(holder, "m_Stats");
    ASSERT_EQ(stats.Kind(), ValueKind::Record);
    EXPECT_EQ(stats.ToString(),
              "Stats { hp: 7, speed: 2.5, title: boss, mood: Angry, numbers: [1, 2] }");
    EXPECT_TRUE(holder.IsAngry());
    EXPECT_EQ(holder.GetType().Get(holder, "IsAngry"), Value(true));

    // Only hp and title given: the other fields stay as they are.
    RecordValue partial{&Stats::StaticType(), {Value(9), Value(), Value("minion")}};
    // The values stand in field order: 9 for hp, an empty one for speed, "minion" for title. Both
    // the empty slot and the fields past the end of the list are skipped, so speed stays 2.5 and
    // numbers stays [1, 2].
    ASSERT_TRUE(holder.GetType().Set(holder, "m_Stats", Value(partial)));
    EXPECT_EQ(holder.m_Stats.hp, 9);
    EXPECT_EQ(holder.m_Stats.title, "minion");
    EXPECT_FLOAT_EQ(holder.m_Stats.speed, 2.5f);
    EXPECT_EQ(holder.m_Stats.numbers, (std::vector<int>{1, 2}));

    // A bad element anywhere leaves the whole list untouched.
    holder.m_History = {Stats{}};
    // Element 0 is valid and element 1 is an int where a record is wanted. The list must keep its
    // single old entry instead of ending up with the valid half, and the error names the position.
    Value history(std::vector<Value>{Value(partial), Value(3)});
    std::string error;
    EXPECT_FALSE(holder.GetType().Set(holder, "m_History", history, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("element 1"));
    EXPECT_EQ(holder.m_History.size(), 1u);
}

TEST(Fields, ReferencesResolveComponentsAndRejectWrongTypes) {
    TestWorld test;
    auto& holder = test.Create("H").AddComponent<Holder>();
    GameObject& target = test.Create("Target");
    auto& other = test.Create("Other").AddComponent<Holder>();
    const TypeInfo& type = holder.GetType();

    // A game object where a component is wanted gives its component.
    ASSERT_TRUE(type.Set(holder, "m_Anchor", Value(Ref<Object>(&target))));
    EXPECT_EQ(holder.m_Anchor.Get(), &target.transform());
    // The same conversion applies inside a list: the element is a game object, and its Holder is
    // what gets stored.
    ASSERT_TRUE(type.Set(holder, "m_Friends",
                         Value(std::vector<Value>{Value(Ref<Object>(&other.gameObject()))})));
    ASSERT_EQ(holder.m_Friends.size(), 1u);
    EXPECT_EQ(holder.m_Friends[0].Get(), &other);

    std::string error;
    // Target has a transform but no Holder, so there is nothing to convert to, and the message
    // names the object.
    EXPECT_FALSE(type.Set(holder, "m_Friends",
                          Value(std::vector<Value>{Value(Ref<Object>(&target))}), &error));
    EXPECT_THAT(error, ::testing::HasSubstr("'Target' is not a Holder"));
    // For a reference, an empty value means none and is written; in a partial record it means
    // leave alone.
    EXPECT_TRUE(type.Set(holder, "m_Target", Value()));  // none clears
    EXPECT_FALSE(holder.m_Target);
}

TEST(Methods, InvokeByNameWithConvertedArguments) {
    TestWorld test;
    auto& holder = test.Create("H").AddComponent<Holder>();
    const TypeInfo& type = holder.GetType();
    EXPECT_TRUE(type.Invoke(holder, "Poke"));
    // The int 2 is converted to the float parameter and arrives as 2.0.
    EXPECT_TRUE(type.Invoke(holder, "SetScale", Value(2)));
    EXPECT_EQ(holder.pokes, 1);
    EXPECT_FLOAT_EQ(holder.lastScale, 2.0f);
    std::string error;
    // An unknown name is an ordinary failure, reported by the result and the error text. A known
    // method with an argument that can't be converted throws instead, so callers must handle both.
    EXPECT_FALSE(type.Invoke(holder, "Explode", {}, &error));
    EXPECT_EQ(error, "type Holder has no operation 'Explode'");
    EXPECT_THROW(type.Invoke(holder, "SetScale", Value("big")), std::invalid_argument);
}

TEST(Fields, AttributesAreKept) {
    const FieldDescriptor* hp = Stats::StaticType().FindField("hp");
    ASSERT_NE(hp, nullptr);
    ASSERT_TRUE(hp->Attributes().range.has_value());
    // The range is a pair of lowest and highest value, so the second part is the 100 given at
    // registration.
    EXPECT_EQ(hp->Attributes().range->second, 100);
    EXPECT_EQ(Holder::StaticType().FindField("m_Offset")->Attributes().category, "Placement");
    // The name is built from the inside out, from the element type through the reference to the
    // list.
    EXPECT_EQ(DisplayName(Holder::StaticType().FindField("m_Friends")->Type()),
              "List<Ref<Holder>>");
}

}  // namespace
}  // namespace engine
