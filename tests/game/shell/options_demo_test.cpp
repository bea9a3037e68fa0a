// The command line and the demo file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/demo.h"
#include "shell/options.h"

namespace {

// Expects parsing to succeed and prints the parser's error text if it does not. The options are
// returned either way.
Options Parse(std::vector<std::string> arguments) {
  Options options;
  std::string error;
  EXPECT_TRUE(ParseOptions(arguments, options, error)) << error;
  return options;
}

// With no arguments the parser starts at the title, uses no fixed seed, keeps the window, never
// takes a screenshot, and neither records nor plays a demo.
TEST(Options, DefaultsKeepTheOrdinaryGame) {
  Options options = Parse({});
  EXPECT_EQ(options.warp, 0) << "the title, not a level";
  EXPECT_FALSE(options.seedGiven);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.screenshotAt, -1);
  EXPECT_TRUE(options.recordFile.empty() && options.playDemoFile.empty() && options.timeDemoFile.empty());
}

// The seed 4294967295 is the largest uint32_t value, so the whole unsigned 32-bit range is
// accepted. --help on its own only sets the help flag.
TEST(Options, EveryExtraIsRead) {
  Options options = Parse({"--warp", "4", "--seed", "4294967295", "--data", "dane", "--headless", "--screenshot-at",
                           "48", "--timedemo", "a.demo"});
  EXPECT_EQ(options.warp, 4);
  EXPECT_TRUE(options.seedGiven);
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.dataFolder, "dane");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.screenshotAt, 48);
  EXPECT_EQ(options.timeDemoFile, "a.demo");
  EXPECT_TRUE(Parse({"--help"}).help);
}

// A game started without arguments (by the logo player) still finds the options kept in its
// parameters; quoted words stay whole.
TEST(Options, StoredOptionsAreReadFromTheParameters) {
  // Must run before setenv, since it relies on the variable being unset to begin with.
  EXPECT_TRUE(StoredOptions().empty());
  setenv("Game\\Options", "--timedemo \"my runs/a.demo\" --headless", 1);
  std::vector<std::string> stored = StoredOptions();
  // Unset straight after reading, so no later test starts with stored options.
  unsetenv("Game\\Options");
  EXPECT_EQ(stored, (std::vector<std::string>{"--timedemo", "my runs/a.demo", "--headless"}));
  Options options = Parse(stored);
  EXPECT_EQ(options.timeDemoFile, "my runs/a.demo");
  EXPECT_TRUE(options.headless);
}

// The display fields stay empty unless given, which lets the display keep its own defaults. The
// key name is matched regardless of case and stored in its table spelling. --window after
// --fullscreen turns full screen off.
TEST(Options, TheDisplayExtrasAreReadAndLeftUnsetWhenNotGiven) {
  Options plain = Parse({});
  EXPECT_FALSE(plain.display.scale || plain.display.fullScreen || plain.display.screenshotKey);
  Options options = Parse({"--scale", "aspect", "--fullscreen", "--screenshot-key", "print screen"});
  EXPECT_EQ(options.display.scale, pendra::ScaleMode::Aspect43);
  EXPECT_EQ(options.display.fullScreen, true);
  EXPECT_EQ(options.display.screenshotKey, "Print Screen") << "the label as the table spells it";
  EXPECT_EQ(Parse({"--fullscreen", "--window"}).display.fullScreen, false) << "the last one counts";
}

// Arguments that must be refused, and a piece of text the error message has to contain.
struct BadCase {
  std::vector<std::string> arguments;
  const char* mentions;
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
  Options options;
  std::string error;
  EXPECT_FALSE(ParseOptions(GetParam().arguments, options, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Refused inputs: warp 0, a non-number (quoted in the error), a flag with no value, a negative
// seed, "1e3" as a frame number, an unknown flag, a scale name outside the three listed, an
// unknown key name (quoted), and --record together with --playdemo.
INSTANTIATE_TEST_SUITE_P(Table, BadOptions,
                         testing::Values(BadCase{{"--warp", "0"}, "--warp"}, BadCase{{"--warp", "x"}, "\"x\""},
                                         BadCase{{"--warp"}, "needs a value"}, BadCase{{"--seed", "-1"}, "--seed"},
                                         BadCase{{"--screenshot-at", "1e3"}, "--screenshot-at"},
                                         BadCase{{"--frobnicate"}, "unknown option"},
                                         BadCase{{"--scale", "stretch"}, "integer, aspect or fit"},
                                         BadCase{{"--screenshot-key", "F13"}, "\"F13\""},
                                         BadCase{{"--record", "a", "--playdemo", "b"}, "exclude"}));

// Writing a demo as text and parsing it back must give an equal Demo, including the unsigned seed
// above INT32_MAX and a tick with no events.
TEST(DemoFile, TextRoundTrips) {
  Demo demo;
  demo.level = 3;
  demo.seed = 4000000000u;
  demo.ticks = {{0, {}}, {2, {"kd:113:64", "mm:10:20"}}, {3, {"ku:113:0"}}};
  Demo back;
  std::string error;
  ASSERT_TRUE(ParseDemo(DemoText(demo), back, error)) << error;
  EXPECT_EQ(back, demo);
}

// Demo text that must be refused, and the "line N" its error has to name.
struct BadDemo {
  const char* text;
  const char* mentions;
};

class BadDemos : public testing::TestWithParam<BadDemo> {};

TEST_P(BadDemos, AreRefusedNamingTheLine) {
  Demo demo;
  std::string error;
  EXPECT_FALSE(ParseDemo(GetParam().text, demo, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, BadDemos,
                         testing::Values(BadDemo{"", "line 1"}, BadDemo{"HALVARD-DEMO 2\n", "line 1"},
                                         BadDemo{"HALVARD-DEMO 1\nlevel 27\nseed 1\n", "line 2"},
                                         BadDemo{"HALVARD-DEMO 1\nlevel 1\nseed x\n", "line 3"},
                                         BadDemo{"HALVARD-DEMO 1\nlevel 1\nseed 1\nt 1\nt -2\n", "line 5"},
                                         BadDemo{"HALVARD-DEMO 1\nlevel 1\nseed 1\nx 1\n", "line 4"}));

// A file that cannot be read is refused with an error that contains its path.
TEST(DemoFile, AFileThatCannotBeReadIsNamed) {
  Demo demo;
  std::string error;
  EXPECT_FALSE(ReadDemoFile("no/such.demo", demo, error));
  EXPECT_NE(error.find("no/such.demo"), std::string::npos);
}

}  // namespace
