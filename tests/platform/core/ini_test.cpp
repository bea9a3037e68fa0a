/*
 * Checks GetPrivateProfileString, GetPrivateProfileInt and WritePrivateProfileString against files
 * written and read directly on disk. Most tests are tables where each row gets a fresh ScratchDir,
 * writes its content, makes one call and compares the result or the whole file. Reads report a
 * miss through GetLastError rather than their return value, which ReadValue turns into a flag.
 * Write tests also list the folder, so a leftover helper file fails the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ini.h"

namespace {

using fs_test::ScratchDir;
using fs_test::ScopedEnv;
namespace ini = plat::ini;
using plat::err::GetLastError;

constexpr DWORD kBuffer = 65535;

struct Read {
  bool found;
  std::string value;
};

// The return value is the copied length without the terminator, so substr drops the unused zeros.
// found is true only when the call leaves ERROR_SUCCESS; a miss also shows as "<default>".
Read ReadValue(const std::string& file, const char* section, const char* key) {
  std::string buffer(kBuffer, '\0');
  DWORD n = ini::GetPrivateProfileString(section, key, "<default>", buffer.data(), kBuffer, file.c_str());
  return Read{GetLastError() == ERROR_SUCCESS, buffer.substr(0, n)};
}

// Names match without regard to case and lose surrounding blanks. One pair of matching quotes is
// stripped. A line starting with ";" is skipped, but a ";" inside a value is kept.
TEST(IniRead, FollowsTheOldRules) {
  struct Case {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    bool found;
    std::string value;
  } cases[] = {
      {"plain", "[S]\nk=v\n", "S", "k", true, "v"},
      {"case", "[Sec]\nKey=v\n", "SEC", "kEY", true, "v"},
      {"blanks", "  [ S ]  \n  k  =  v v  \n", "S", "k", true, "v v"},
      {"double quotes", "[S]\nk=\"  a b  \"\n", "S", "k", true, "  a b  "},
      {"single quotes", "[S]\nk='x'\n", "S", "k", true, "x"},
      {"unmatched quotes", "[S]\nk=\"x'\n", "S", "k", true, "\"x'"},
      {"one pair only", "[S]\nk=\"\"x\"\"\n", "S", "k", true, "\"x\""},
      {"comment line", "[S]\n;k=c\nk=v\n", "S", "k", true, "v"},
      {"semicolon in value", "[S]\nk=v ; not a comment\n", "S", "k", true, "v ; not a comment"},
      {"first key wins", "[S]\nk=1\nK=2\n", "S", "k", true, "1"},
      {"first section wins", "[S]\nk=1\n[s]\nk=2\n", "S", "k", true, "1"},
      {"crlf", "[S]\r\nk=v\r\n", "S", "k", true, "v"},
      {"no final line end", "[S]\nk=v", "S", "k", true, "v"},
      {"empty value", "[S]\nk=\n", "S", "k", true, ""},
      {"line without equals", "[S]\nk\n", "S", "k", false, "<default>"},
      {"other section", "[A]\nk=v\n[B]\n", "B", "k", false, "<default>"},
      {"key before any section", "k=v\n[S]\n", "S", "k", false, "<default>"},
      {"polish names", "[\xA3\xD3" "D\x8F]\n\xAF\xD3\xA3W=x\n", "\xB3\xF3" "d\x9F", "\xBF\xF3\xB3w", true, "x"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("t.ini", c.content);
    Read got = ReadValue(dir.Path("t.ini"), c.section, c.key);
    EXPECT_EQ(got.found, c.found) << c.name;
    EXPECT_EQ(got.value, c.value) << c.name;
  }
}

TEST(IniRead, DefaultsAndTruncation) {
  ScratchDir dir;
  dir.Write("t.ini", "[S]\nk=abcdef\n");
  const std::string file = dir.Path("t.ini");
  char buffer[8];
  // A buffer of 4 holds three characters plus the terminator, so 3 comes back.
  EXPECT_EQ(ini::GetPrivateProfileString("S", "k", "", buffer, 4, file.c_str()), 3u);
  EXPECT_STREQ(buffer, "abc");
  // For a missing key the default is copied with its trailing blanks removed, so 4 comes back.
  // ERROR_FILE_NOT_FOUND is set even though the file exists.
  EXPECT_EQ(ini::GetPrivateProfileString("S", "x", "dflt  ", buffer, 8, file.c_str()), 4u);
  EXPECT_STREQ(buffer, "dflt");  // trailing blanks of the default dropped
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ini::GetPrivateProfileString("S", "x", nullptr, buffer, 8, file.c_str()), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(ini::GetPrivateProfileString("S", "k", "d", buffer, 8, dir.Path("none.ini").c_str()), 1u);
  EXPECT_STREQ(buffer, "d");
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(IniRead, ListsSectionAndKeyNames) {
  ScratchDir dir;
  dir.Write("t.ini", "[One]\na=1\nb=2\nA=3\n;c=4\n[Two]\n[one]\nz=9\n");
  const std::string file = dir.Path("t.ini");
  char buffer[64];
  // Names come back separated by zeros and closed by one extra zero. n excludes that final zero,
  // hence n + 1. The later "[one]" is not listed again.
  DWORD n = ini::GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0Two\0\0", 9));
  // Keys come only from the first section of that name. "A" repeats "a", ";c" is a comment line,
  // and "z" under "[one]" is left out.
  n = ini::GetPrivateProfileString("ONE", nullptr, nullptr, buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0b\0\0", 5));
  // Too small: the list is cut and closed with two zeros; size - 2 comes back.
  n = ini::GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, 6, file.c_str());
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buffer, 6), std::string("One\0\0\0", 6));
  n = ini::GetPrivateProfileString("Three", nullptr, nullptr, buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(IniRead, IntegersParseLikeTheOldPlatform) {
  ScratchDir dir;
  dir.Write("t.ini", "[S]\na=12\nb=-3\nc=0x1F\nd=7abc\ne=abc\nf=\ng= 42 \nh=\"5\"\n");
  const std::string file = dir.Path("t.ini");
  struct Case {
    const char* key;
    UINT value;
  } cases[] = {{"a", 12}, {"b", static_cast<UINT>(-3)}, {"c", 31}, {"d", 7}, {"e", 0},
               {"f", 77}, {"g", 42}, {"h", 5}, {"missing", 77}};
  for (const Case& c : cases)
    EXPECT_EQ(ini::GetPrivateProfileInt("S", c.key, 77, file.c_str()), c.value) << c.key;
}

// A new key goes after the section's last entry and before its blank line, and a new section gets
// a blank line before it. Line ends follow the file's style. A found key keeps its stored spelling
// but loses the blanks around "=". Deleting a section also drops its trailing blank line.
TEST(IniWrite, EditsKeepEverythingElse) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"replace, crlf kept", "; top\r\n[S]\r\nk=1\r\n; c\r\nx=2\r\n", "S", "k", "9",
       "; top\r\n[S]\r\nk=9\r\n; c\r\nx=2\r\n"},
      {"add to a section", "[A]\na=1\n\n[B]\nb=1\n", "a", "n", "2", "[A]\na=1\nn=2\n\n[B]\nb=1\n"},
      {"new section", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
      {"no final line end", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n"},
      {"crlf, no final line end", "[A]\r\na=1", "B", "x", "y", "[A]\r\na=1\r\n\r\n[B]\r\nx=y\r\n"},
      {"delete key", "[A]\na=1\nb=2\n", "A", "A", nullptr, "[A]\nb=2\n"},
      {"delete section", "; c\n[A]\na=1\n\n[B]\nb=2\n", "a", nullptr, nullptr, "; c\n[B]\nb=2\n"},
      {"spelling kept", "[Sec]\n  Key = 1\n", "SEC", "KEY", "2", "[Sec]\nKey=2\n"},
      {"first of two", "[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\nk=2\n"},
      {"line gets a value", "[A]\nflag\n", "A", "flag", "1", "[A]\nflag=1\n"},
      {"delete missing key", "[A]\na=1\n", "A", "zz", nullptr, "[A]\na=1\n"},
      {"binary text", "[P]\n", "P", "b", "0x01 0xff ", "[P]\nb=0x01 0xff \n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("t.ini", c.before);
    // The name T.INI must resolve to t.ini, and the listing proves no second or temporary file
    // stayed behind.
    EXPECT_TRUE(ini::WritePrivateProfileString(c.section, c.key, c.value, dir.Path("T.INI").c_str()))
        << c.name;
    EXPECT_EQ(dir.Read("t.ini"), c.after) << c.name;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"t.ini"}) << c.name;
  }
}

TEST(IniWrite, CreatesMissingFilesButNotForDeletions) {
  ScratchDir dir;
  // Deleting from a file that does not exist succeeds without creating it.
  EXPECT_TRUE(ini::WritePrivateProfileString("S", "k", nullptr, dir.Path("new.ini").c_str()));
  EXPECT_TRUE(ini::WritePrivateProfileString("S", nullptr, nullptr, dir.Path("new.ini").c_str()));
  EXPECT_FALSE(dir.Has("new.ini"));
  EXPECT_TRUE(ini::WritePrivateProfileString("S", "k", "v", dir.Path("new.ini").c_str()));
  EXPECT_EQ(dir.Read("new.ini"), "[S]\nk=v\n");
  EXPECT_FALSE(ini::WritePrivateProfileString("S", "k", "v", dir.Path("none/new.ini").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(ini::WritePrivateProfileString(nullptr, "k", "v", dir.Path("new.ini").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(IniWrite, FindsTheFileWhateverItsCase) {
  ScratchDir dir;
  dir.Write("Default/Storm Reach.ini", "[Volume]\nPath=*.vol\n");
  std::string before = plat::fs::GetCurrentDirectory();
  ASSERT_TRUE(plat::fs::SetCurrentDirectory(dir.Path()));
  // Relative names with backslashes resolve against the current folder, one component at a time.
  // The folder is restored before the on-disk checks.
  EXPECT_EQ(ReadValue("DEFAULT\\storm reach.INI", "volume", "path").value, "*.vol");
  EXPECT_TRUE(ini::WritePrivateProfileString("Volume", "Path", "x.vol", "default\\STORM REACH.ini"));
  ASSERT_TRUE(plat::fs::SetCurrentDirectory(before));
  EXPECT_EQ(dir.List("Default"), std::vector<std::string>{"Storm Reach.ini"});
  EXPECT_EQ(dir.Read("Default/Storm Reach.ini"), "[Volume]\nPath=x.vol\n");
}

TEST(IniWrite, BareNamesLiveInTheWindowsFolder) {
  // A bare name goes to WindowsDirectory(), and reads find it there whatever its case.
  EXPECT_TRUE(ini::WritePrivateProfileString("Rename", "NUL", "x", "talvek-test.ini"));
  EXPECT_EQ(ScratchDir::ReadFile(plat::fs::WindowsDirectory() + "/talvek-test.ini"), "[Rename]\nNUL=x\n");
  EXPECT_EQ(ReadValue("TALVEK-TEST.INI", "rename", "nul").value, "x");
}

TEST(IniWrite, RefusalsAndFailuresKeepTheFile) {
  struct Case {
    const char* name;
    DWORD error;
  } cases[] = {{"read-only", ERROR_ACCESS_DENIED},
               {"open elsewhere", ERROR_SHARING_VIOLATION},
               {"write fails", ERROR_DISK_FULL}};
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("t.ini", "[S]\nk=1\n");
    std::string name = c.name;
    plat::fs::File holder;
    // Each row sets up one obstacle: a read-only attribute, a second handle denying writes, or
    // TALVEK_FAIL=write. ScopedEnv unsets TALVEK_FAIL for the first two rows.
    if (name == "read-only") {
      ASSERT_TRUE(plat::fs::SetAttributes(dir.Path("t.ini"), FILE_ATTRIBUTE_READONLY));
    }
    if (name == "open elsewhere") {
      ASSERT_TRUE(holder.Open(dir.Path("t.ini"), {.share = plat::fs::Share::DenyWrite}));
    }
    ScopedEnv fault("TALVEK_FAIL", name == "write fails" ? "write" : nullptr);
    EXPECT_FALSE(ini::WritePrivateProfileString("S", "k", "2", dir.Path("t.ini").c_str())) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    EXPECT_EQ(dir.Read("t.ini"), "[S]\nk=1\n") << c.name;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"t.ini"}) << c.name;
  }
}

TEST(IniWrite, ALinkedFileStaysALink) {
  ScratchDir dir;
  dir.Write("real.ini", "[S]\nk=1\n");
  ASSERT_EQ(symlink("real.ini", dir.Path("link.ini").c_str()), 0);
  // The write goes through the link. lstat shows the link is still a symlink, and the target holds
  // the new value.
  ASSERT_TRUE(ini::WritePrivateProfileString("S", "k", "2", dir.Path("link.ini").c_str()));
  struct stat st {};
  ASSERT_EQ(lstat(dir.Path("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("real.ini"), "[S]\nk=2\n");
}

}  // namespace
