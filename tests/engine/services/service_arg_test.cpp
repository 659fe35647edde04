// Typed service values and their readable texts.
#include <gtest/gtest.h>

#include "engine/services/service_arg.h"

namespace engine {
namespace {

// The kind is checked along with the text because the text alone doesn't carry everything:
// Object(0) reads "null" and still has to report the Object kind.
TEST(ServiceArgTest, KindsStayApartAndReadAsText) {
    struct Case {
        ServiceArg arg;
        ArgKind kind;
        std::string text;
    };
    const Case cases[] = {
        {ServiceArg(), ArgKind::None, "none"},
        {ServiceArg(true), ArgKind::Bool, "true"},
        {ServiceArg(int32_t{5}), ArgKind::Int, "5"},
        {ServiceArg(int64_t{5}), ArgKind::Long, "5L"},
        {ServiceArg(0.5f), ArgKind::Float, "0.5"},
        {ServiceArg("say \"hi\"\n"), ArgKind::Text, "\"say \\\"hi\\\"\\n\""},
        {ServiceArg(std::vector<int32_t>{1, 2}), ArgKind::IntArray, "int[1, 2]"},
        {ServiceArg(std::vector<int64_t>{0, 30}), ArgKind::LongArray, "long[0, 30]"},
        {ServiceArg::Object(3), ArgKind::Object, "@3"},
        {ServiceArg::Object(0), ArgKind::Object, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.arg.Kind(), c.kind) << c.text;
        EXPECT_EQ(c.arg.Text(), c.text);
    }
    // Equality takes the kind into account, so the same number 5 held in two widths compares
    // unequal.
    EXPECT_NE(ServiceArg(int32_t{5}), ServiceArg(int64_t{5}));
    // The C++ type of an element picks its kind: the literal 1 becomes an Int, while int64_t{2}
    // becomes a Long and gains the L suffix.
    EXPECT_EQ(JoinArgs({"a", 1, int64_t{2}}), "\"a\", 1, 2L");
}

}  // namespace
}  // namespace engine
