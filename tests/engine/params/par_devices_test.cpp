// The single devices: command line, environment and code values.
#include <gtest/gtest.h>

#include <cstdlib>

#include "talvek/params.h"

namespace {

TEST(CommandLineDevice, TokensBecomeSectionKeyAndValue) {
  // Each space-separated token is section\key=value, and quotes keep spaces inside one token.
  vqeCParCmd device(
      "Volume\\Path=data.vol nosound debug=2 \"Game\\Name=Storm Reach\" \\empty=x =skipped "
      "Path\\Dir=C:\\games\\x trailing=");
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // null: absent
  };
  // Sections and keys ignore case, and a null, empty or missing section means "default". A token
  // without "=" or with an empty value reads as "1". Backslashes after the "=" stay in the value,
  // and a token with an empty key is dropped.
  const Case cases[] = {
      {"Volume", "Path", "data.vol"}, {"VOLUME", "PATH", "data.vol"}, {"default", "nosound", "1"},
      {nullptr, "nosound", "1"},      {"", "debug", "2"},             {"Game", "Name", "Storm Reach"},
      {"default", "empty", "x"},      {"Path", "Dir", "C:\\games\\x"}, {"default", "trailing", "1"},
      {"default", "skipped", nullptr}, {"Volume", "Other", nullptr}};
  for (const Case& c : cases) {
    int found = -1;
    CString value = device.GetString(c.section, c.key, "none", &found);
    EXPECT_EQ(found, c.value ? 1 : 0) << c.key;
    EXPECT_STREQ(value, c.value ? c.value : "none") << c.key;
  }
  EXPECT_EQ(device.GetInt("default", "debug", 0, nullptr), 2);
  EXPECT_EQ(device.SetString("a", "b", "c"), 0);  // read only
  EXPECT_FALSE(device.IsWritable());
}

TEST(CommandLineDevice, KeepsAtMost32EntriesOfAtMost1024Characters) {
  std::string arguments;
  for (int i = 0; i < 40; ++i) arguments += "k" + std::to_string(i) + "=" + std::to_string(i) + " ";
  arguments += "long=" + std::string(2000, 'x');
  vqeCParCmd device(arguments.c_str());
  // Entries past the 32nd (k32 to k39 and long) are dropped.
  EXPECT_EQ(device.GetEntryCount(), 32);
  EXPECT_EQ(device.Exists("default", "k31"), 1);
  EXPECT_EQ(device.Exists("default", "k32"), 0);
  vqeCParCmd longOne(("long=" + std::string(2000, 'x')).c_str());
  // The whole token, "long=" included, is cut to 1024 characters, leaving 1019 for the value.
  EXPECT_EQ(longOne.GetString("default", "long", "", nullptr).GetLength(), 1024 - 5);
}

TEST(CommandLineDevice, TheTextAfterTheProgramName) {
  // After a quoted program name the rest comes back with its leading space, and after an unquoted
  // one the separating space is consumed. An unclosed quote leaves nothing.
  EXPECT_EQ(vqeiCommandLineArguments("\"C:\\Program Files\\halvard.exe\" nosound"), " nosound");
  EXPECT_EQ(vqeiCommandLineArguments("halvard.exe Volume\\Path=x.vol"), "Volume\\Path=x.vol");
  EXPECT_EQ(vqeiCommandLineArguments("halvard.exe"), "");
  EXPECT_EQ(vqeiCommandLineArguments("\"unclosed"), "");
}

TEST(EnvironmentDevice, ReadsSectionBackslashKey) {
  // The variable's name is the section and key joined by a backslash, and hex values are read as
  // on the command line.
  setenv("Game\\Speed", "0x10", 1);
  vqeCParEnv device;
  EXPECT_EQ(device.GetInt("Game", "Speed", -1, nullptr), 16);
  EXPECT_EQ(device.Exists("Game", "Speed"), 1);
  EXPECT_EQ(device.Exists("Game", "Other"), 0);
  EXPECT_EQ(device.SetInt("Game", "Speed", 3), 0);
  // The device reads the environment at each query, so the removed variable is no longer found.
  unsetenv("Game\\Speed");
  int found = -1;
  EXPECT_EQ(device.GetInt("Game", "Speed", -1, &found), -1);
  EXPECT_EQ(found, 0);
}

// Each static registers itself at construction; the two Name defaults have the same section and
// key apart from case.
vqeCCodeParameter g_textDefault("CodeTest", "Name", "default text", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_numberDefault("CodeTest", "Ratio", nullptr, 0.25, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_override("CodeTest", "Name", "override text", 0, vqeCCodeParameter::kOverride);
vqeCCodeParameter g_newerDefault("CODETEST", "NAME", "newer default", 0, vqeCCodeParameter::kDefault);

TEST(CodeValues, KindsAreKeptApartAndTheNewestWins) {
  // Each device sees only the values of its own kind.
  vqeCParCode defaults(vqeCCodeParameter::kDefault);
  vqeCParCode overrides(vqeCCodeParameter::kOverride);
  // The newer default comes earlier in the list and so wins.
  EXPECT_STREQ(defaults.GetString("codetest", "name", "", nullptr), "newer default");
  EXPECT_STREQ(overrides.GetString("CodeTest", "Name", "", nullptr), "override text");
  EXPECT_FLOAT_EQ(defaults.GetFloat("CodeTest", "Ratio", 0, nullptr), 0.25f);
  // When no text is given, the value is the number in text form.
  EXPECT_STREQ(g_numberDefault.GetValue(), "0.25");
  EXPECT_EQ(overrides.Exists("CodeTest", "Ratio"), 0);
  EXPECT_EQ(defaults.SetString("CodeTest", "Name", "x"), 0);
  EXPECT_EQ(vqeCCodeParameter::Walk(nullptr), vqeCCodeParameter::m_lpFirst);
  // The list is newest first: the last of this file's statics comes before the first.
  int seen = 0;
  for (vqeCCodeParameter* p = vqeCCodeParameter::Walk(nullptr); p; p = vqeCCodeParameter::Walk(p)) {
    if (p == &g_newerDefault) {
      EXPECT_EQ(seen, 0);
    }
    if (p == &g_textDefault) {
      EXPECT_EQ(seen, 1);
    }
    if (p == &g_newerDefault || p == &g_textDefault) ++seen;
  }
  EXPECT_EQ(seen, 2);
}

TEST(CodeValues, ValidIdentifiers) {
  EXPECT_EQ(vqeCCodeParameter::IsValidIdentifier("Volume_Path2"), 1);
  EXPECT_EQ(vqeCCodeParameter::IsValidIdentifier("Volume\\Path"), 0);
  EXPECT_EQ(vqeCCodeParameter::IsValidIdentifier("a b"), 0);
}

}  // namespace
