// Composite formatting: placeholders, number formats, rounding and errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/text/format.h"

namespace engine {
namespace {

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and names a failing case by its
// pattern instead of dumping the bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.pattern;
}

class Composite : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Composite, Formats) {
    const FormatCase& c = GetParam();
    std::string problems;
    EXPECT_EQ(FormatCompositeList(c.pattern, c.args, &problems), c.expected) << c.pattern;
    // The right text isn't enough: a pattern that formats correctly must not report a problem
    // either.
    EXPECT_EQ(problems, "") << c.pattern;
}

// Halves round away from zero: 2.5 gives 03 and -2.5 gives -03. A value that rounds to zero loses
// its sign, so -0.4 gives 00. D2 pads the digits and not the sign, as D3 shows with -007. In {0,4}
// a positive width aligns right and in {1,-3} a negative one aligns left. A number format on a
// text argument is ignored, so "x" with D2 stays x.
INSTANTIATE_TEST_SUITE_P(
    Format, Composite,
    ::testing::Values(
        FormatCase{"{0}", {7}, "7"}, FormatCase{"{0} of {1}", {std::string("a"), "b"}, "a of b"},
        FormatCase{"{1}{0}{1}", {1, 2}, "212"}, FormatCase{"{0}", {2.5}, "2.5"},
        FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {true}, "True"},
        FormatCase{"{{{0}}}", {3}, "{3}"}, FormatCase{"{0:D2}", {7}, "07"},
        FormatCase{"{0:D2}", {123}, "123"}, FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{0:D}", {42u}, "42"}, FormatCase{"{0:00}", {2.5}, "03"},
        FormatCase{"{0:00}", {-2.5}, "-03"}, FormatCase{"{0:00}", {2.4f}, "02"},
        FormatCase{"{0:00}", {7}, "07"}, FormatCase{"{0:00}", {-0.4}, "00"},
        FormatCase{"{0:00}", {59.5f}, "60"}, FormatCase{"{0:0.0}", {0.05}, "0.1"},
        FormatCase{"{0:0.##}", {2.25}, "2.25"}, FormatCase{"{0:0.#}", {2.25}, "2.3"},
        FormatCase{"{0:0.#}", {2.0}, "2"}, FormatCase{"{0:#,0}", {1234567}, "1,234,567"},
        // 2.675 is 2.67499999... in binary; at 15 digits it is 2.675.
        FormatCase{"{0:F2}", {2.675}, "2.68"}, FormatCase{"{0:F0}", {0.5}, "1"},
        FormatCase{"{0:F}", {3}, "3.00"}, FormatCase{"{0:N1}", {-12345.67}, "-12,345.7"},
        FormatCase{"{0,4}|{1,-3}|", {7, "a"}, "   7|a  |"}, FormatCase{"{0:D2}s", {"x"}, "xs"}));

// The expected text must match exactly, while the problem is searched for as a part of the
// reported message.
struct ProblemCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
    const char* problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.pattern;
}

class Problems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, GiveClearTextNeverACrash) {
    const ProblemCase& c = GetParam();
    std::string problems;
    EXPECT_EQ(FormatCompositeList(c.pattern, c.args, &problems), c.expected) << c.pattern;
    EXPECT_THAT(problems, ::testing::HasSubstr(c.problem)) << c.pattern;
}

// A bad placeholder is replaced by a bracketed note and the text around it survives. Positions
// count from 0: in "tail {0" the brace stands at 5, the note takes the place of the brace alone,
// and the 0 after it is kept. A stray closing brace stays in the text and is just reported.
INSTANTIATE_TEST_SUITE_P(
    Format, Problems,
    ::testing::Values(
        ProblemCase{"{1}", {5}, "[no argument 1]", "'{1}' has no argument (1 given)"},
        ProblemCase{"a{0}b", {}, "a[no argument 0]b", "'{0}' has no argument (0 given)"},
        ProblemCase{"{x}", {5}, "[bad placeholder {x}]", "'{x}' is not a placeholder"},
        ProblemCase{"{-1}", {5}, "[bad placeholder {-1}]", "'{-1}' is not a placeholder"},
        ProblemCase{"{0:D2}", {2.5}, "[bad format D2]", "format 'D2' does not apply to 2.5"},
        ProblemCase{"{0:Q}", {1}, "[bad format Q]", "format 'Q' does not apply to 1"},
        ProblemCase{"{0:%s%n}", {1}, "[bad format %s%n]", "format '%s%n' does not apply"},
        ProblemCase{"tail {0", {1}, "tail [unclosed '{']0", "a '{' without its '}' at 5"},
        ProblemCase{"a}b", {}, "a}b", "a '}' without its '{' at 1"}));

// Unlike the list form, which hands its problems to the caller, this form writes them to the log.
TEST(Format, VariadicFormLogsProblemsNamingThePattern) {
    LogCapture log;
    // One pattern mixes a good and a bad placeholder, to show that the good one is still filled
    // in.
    EXPECT_EQ(FormatComposite("{0:D2} / {1}", 7), "07 / [no argument 1]");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "FormatComposite \"{0:D2} / {1}\": '{1}' has no argument (1 given)"));
    EXPECT_EQ(FormatComposite("{0}{1}", std::string("x"), 2.5f), "x2.5");
    // The count is still 1 after the second call, so a pattern without problems logs no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
