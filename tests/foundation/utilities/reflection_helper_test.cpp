// Setting a field by its name through the type registry.
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/reflection_helper.h"

namespace Pellbrook::Utilities {
namespace {

class ProbeBase : public engine::Behaviour {
    ENGINE_TYPE(ProbeBase, engine::Behaviour)
public:
    float m_Speed = 1;
    int m_Shared = 0;
};

class Probe : public ProbeBase {
    ENGINE_TYPE(Probe, ProbeBase)
public:
    std::string m_Label;
    int m_Shared = 0;  // shadows the base's
    int Doubled() const { return 2 * m_Shared; }
};

// Lookup by name sees only what is registered here. Each class registers its own m_Shared, so the
// same name exists at two levels of the hierarchy.
ENGINE_DEFINE_TYPE(ProbeBase, "FoundationReflectionProbeBase") {
    type.Field("m_Speed", &ProbeBase::m_Speed);
    type.Field("m_Shared", &ProbeBase::m_Shared);
}

ENGINE_DEFINE_TYPE(Probe, "FoundationReflectionProbe") {
    type.Field("m_Label", &Probe::m_Label);
    type.Field("m_Shared", &Probe::m_Shared);
    // Registered as a property, this name must stay invisible to the field lookup, which a later
    // test relies on.
    type.Property("Doubled", &Probe::Doubled);
}

struct ReflectionHelperTest : ::testing::Test {
    engine::testing::TestWorld test;
    // The world has to be declared before this reference, since the object is created in it during
    // member initialisation.
    Probe& probe = test.Create("Probe").AddComponent<Probe>();
};

TEST_F(ReflectionHelperTest, SetsAFieldOfTheTypeOrOfABase) {
    ReflectionHelper::SetFieldValue(&probe, "m_Label", engine::Value("fast"));
    // The field is declared on the base, so the search has to climb from Probe to ProbeBase. The
    // double is converted to the float field.
    ReflectionHelper::SetFieldValue(&probe, "m_Speed", engine::Value(4.5));
    EXPECT_EQ(probe.m_Label, "fast");
    EXPECT_FLOAT_EQ(probe.m_Speed, 4.5f);
}

TEST_F(ReflectionHelperTest, TheNearestDeclarationWins) {
    ReflectionHelper::SetFieldValue(&probe, "m_Shared", engine::Value(7));
    EXPECT_EQ(probe.m_Shared, 7);
    // The cast selects the base's hidden field, which must keep its 0 because the search starts at
    // the object's own type and stops at the first match.
    EXPECT_EQ(static_cast<ProbeBase&>(probe).m_Shared, 0);
    // Starting the lookup at the base type is the way to reach the hidden field. The descriptor
    // belongs to the type, so reading a value also needs the object's address.
    const engine::FieldDescriptor* base =
        ReflectionHelper::GetFieldInfo(ProbeBase::StaticType(), "m_Shared");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Get(engine::OwnerAddress(probe)).AsInt(), 0);
}

TEST_F(ReflectionHelperTest, AMissingObjectNamesTheArgument) {
    try {
        // A null object gives invalid_argument, while an unknown field name gives out_of_range, so
        // callers can tell the two apart.
        ReflectionHelper::SetFieldValue(nullptr, "m_Label", engine::Value("x"));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'obj'"));
    }
}

TEST_F(ReflectionHelperTest, AFieldNoTypeDeclaresIsOutOfRange) {
    // A computed property is no field either.
    for (const char* name : {"m_Nothing", "Doubled"}) {
        try {
            ReflectionHelper::SetFieldValue(&probe, name, engine::Value(1));
            FAIL() << "no exception for " << name;
        } catch (const std::out_of_range& error) {
            // The message carries the name the type was registered under, not the C++ class name.
            const std::string expected =
                std::string("Couldn't find field ") + name + " in type FoundationReflectionProbe";
            EXPECT_THAT(error.what(), ::testing::HasSubstr(expected));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("'fieldName'"));
        }
    }
    // The lookup itself reports a missing field with null; only the setter turns that into an
    // exception.
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(Probe::StaticType(), "m_Nothing"), nullptr);
}

TEST_F(ReflectionHelperTest, AValueTheFieldCannotHoldChangesNothing) {
    // 2 differs from the default of 1, so the check afterwards would notice a field that was reset
    // as well as one that was overwritten.
    probe.m_Speed = 2;
    EXPECT_THROW(ReflectionHelper::SetFieldValue(&probe, "m_Speed", engine::Value("fast")),
                 std::invalid_argument);
    EXPECT_FLOAT_EQ(probe.m_Speed, 2);
}

}  // namespace
}  // namespace Pellbrook::Utilities
