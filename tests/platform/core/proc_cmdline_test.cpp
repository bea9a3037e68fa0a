#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talvek/plat/proc.h"

namespace {

using plat::proc::JoinCommandLine;
using plat::proc::SplitCommandLine;
using Arguments = std::vector<std::string>;

struct RoundTrip {
  Arguments arguments;
  std::string text;
};

// Arguments and the command line they make; each text splits back into its arguments.
const RoundTrip kRoundTrips[] = {
    {{"Install.exe", "#uninstall"}, "Install.exe #uninstall"},
    {{"folder\\start.exe", "File\\SearchPath=*.VOL;*.upd"},
     "folder\\start.exe File\\SearchPath=*.VOL;*.upd"},
    {{"/home/u/.local/share/Storm Reach/halvard.exe", "nosound"},
     "\"/home/u/.local/share/Storm Reach/halvard.exe\" nosound"},
    {{"a b", "tab\there"}, "\"a b\" \"tab\there\""},
    {{"say \"hi\" now"}, "\"say \"\"hi\"\" now\""},
    {{"mode\\run=\"uninstall\""}, "mode\\run=\"\"uninstall\"\""},
    {{"\"x y\""}, "\"\"\"x y\"\"\""},
    {{"\" \""}, "\"\"\" \"\"\""},
    {{"\"", "\"\""}, "\"\" \"\"\"\""},
    {{"Za\xBF\xF3\xB3\xE6", "g\xEA\x9Cl\xB9 ja\x9F\xF1"}, "Za\xBF\xF3\xB3\xE6 \"g\xEA\x9Cl\xB9 ja\x9F\xF1\""},
    {{}, ""},
};

class CommandLineRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CommandLineRoundTrip, ArgumentsMakeTheTextAndTheTextSplitsBack) {
  const RoundTrip& trip = GetParam();
  EXPECT_EQ(JoinCommandLine(trip.arguments), trip.text);
  EXPECT_EQ(SplitCommandLine(trip.text), trip.arguments);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineRoundTrip, ::testing::ValuesIn(kRoundTrips));

struct Split {
  std::string text;
  Arguments arguments;
};

// Texts written by hand (not by JoinCommandLine) and how the tokenizer's rules read them.
const Split kSplits[] = {
    {"  a \t  b  ", {"a", "b"}},
    {"ab\"c d\"e", {"abc de"}},
    {"x \"unclosed quote", {"x", "unclosed quote"}},
    {"x a\"\"b", {"x", "a\"b"}},
    {"mode\\run=\"uninstall\"", {"mode\\run=uninstall"}},
    {"folder\\start.exe \"File\\SearchPath=*.VOL\"", {"folder\\start.exe", "File\\SearchPath=*.VOL"}},
    {"x \"", {"x", ""}},
    {"   ", {}},
    {std::string("a\0b", 3), {"a"}},
};

class CommandLineSplit : public ::testing::TestWithParam<Split> {};

TEST_P(CommandLineSplit, FollowsTheTokenizerRules) {
  EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineSplit, ::testing::ValuesIn(kSplits));

TEST(CommandLine, AnEmptyArgumentIsWrittenAsTwoQuotesAndReadsBackAsOneQuote) {
  // The tokenizer never yields an empty token between blanks, so an empty argument cannot
  // survive the text; it is written the way the old platform writes it.
  EXPECT_EQ(JoinCommandLine({"x", "", "y"}), "x \"\" y");
  EXPECT_EQ(SplitCommandLine("x \"\" y"), (Arguments{"x", "\"", "y"}));
}

TEST(CommandLine, OwnCommandLineStartsWithTheProgramAndSplitsIntoTheArguments) {
  std::vector<std::string> own = SplitCommandLine(plat::proc::GetCommandLine());
  ASSERT_FALSE(own.empty());
  EXPECT_NE(own[0].find("test_platform_core"), std::string::npos);
}

}  // namespace
