// talvek-reg run as a program on the hives of a fresh root per test.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/reg.h"

// posix_spawn passes this environment on, so the tool sees the TALVEK_ROOT the fixture sets.
extern char** environ;

namespace {

// Path of the built tool; every Run spawns it as a separate process.
const std::string kTool = std::string(TALVEK_BINARY_DIR) + "/tools/talvek-reg/talvek-reg";

using testing_support::ReadFile;

// Binary mode keeps text such as \r\n line endings byte for byte.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Outcome of one tool run; status stays −1 when the spawn fails or the child ends without a normal
// exit.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test a root of its own and points both the spawned tool and this process's store at
// it, then restores the previous root.
class TalvekReg : public ::testing::Test {
 protected:
  // The root is <base>/<suite>.<test>, where base is the previous TALVEK_ROOT, or /tmp when that
  // is unset. Parameterised names carry '/', as in Table/TalvekRegBadImport, so each '/' becomes
  // '_' to keep a single directory level, since mkdir here is not recursive.
  void SetUp() override {
    previous_ = plat::env::Variable("TALVEK_ROOT");
    std::string base = previous_.empty() ? std::string("/tmp") : previous_;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    UseRoot(base + "/" + name);
  }

  // Restores or unsets TALVEK_ROOT, then reloads the environment and closes the hives so later
  // tests do not keep this test's store open.
  void TearDown() override {
    if (previous_.empty()) unsetenv("TALVEK_ROOT");
    else setenv("TALVEK_ROOT", previous_.c_str(), 1);
    plat::env::Reload();
    plat::reg::CloseHives();
  }

  // The order matters: the variable is set, the environment reloaded and the hives closed, so the
  // next store call in this process reopens them under the new root. A directory that already
  // exists is reused as it is.
  void UseRoot(const std::string& root) {
    root_ = root;
    mkdir(root_.c_str(), 0755);
    setenv("TALVEK_ROOT", root_.c_str(), 1);
    plat::env::Reload();
    plat::reg::CloseHives();
  }

  // Redirects stdout and stderr to tool.out and tool.err in the root, truncating them on each run,
  // and blocks until the tool ends. argv keeps the strings alive while pointers refers to their
  // buffers, and the list ends with the null entry argv needs. Both files are read even when the
  // spawn fails.
  ToolRun Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {kTool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    std::string outPath = root_ + "/tool.out", errPath = root_ + "/tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ToolRun run;
    if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
  }

  std::string root_;

 private:
  std::string previous_;
};

TEST_F(TalvekReg, ExportAfterSetIsASortedStableText) {
  const std::string key = "HKCU\\Software\\Korvel\\Storm Reach";
  // Each set names a type and then a value. dword takes decimal or 0x hex, hex takes
  // comma-separated bytes, and multi takes one argument per string. An empty name sets the key's
  // default value, exported as @.
  const std::vector<std::vector<std::string>> sets = {
      {key + "\\global data", "sound_volume", "dword", "100"},
      {key + "\\global data", "interlaced", "dword", "0"},
      {key + "\\global data", "keyboard_state", "hex", "ff,ff,ff,ff,00"},
      {key + "\\Install", "Path", "sz", "/home/gracz/.local/share/Storm Reach/"},
      {key + "\\Install", "Mode", "dword", "0x2"},
      {key + "\\Install", "Complete", "dword", "1"},
      {key + "\\Install", "Tytu\xC5\x82", "unterminated", "Gra \"Storm Reach\""},
      {key + "\\Install", "", "multi", "a", "b c"},
  };
  for (const auto& set : sets) {
    std::vector<std::string> arguments = {"set"};
    arguments.insert(arguments.end(), set.begin(), set.end());
    ToolRun run = Run(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  ToolRun run = Run({"export", "HKCU"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Export lists every key under HKCU, parents included as empty sections, ordered by name without
  // regard to case, so global data precedes Install although 'I' sorts before 'g' bytewise. 100
  // prints as dword:00000064 and 0x2 as 00000002. The unterminated form is quoted like sz, with
  // inner quotes escaped.
  EXPECT_EQ(run.out,
            "; talvek-reg export\n"
            "[HKCU]\n\n"
            "[HKCU\\Software]\n\n"
            "[HKCU\\Software\\Korvel]\n\n"
            "[HKCU\\Software\\Korvel\\Storm Reach]\n\n"
            "[HKCU\\Software\\Korvel\\Storm Reach\\global data]\n"
            "\"interlaced\"=dword:00000000\n"
            "\"keyboard_state\"=hex:ff,ff,ff,ff,00\n"
            "\"sound_volume\"=dword:00000064\n\n"
            "[HKCU\\Software\\Korvel\\Storm Reach\\Install]\n"
            "@=multi:\"a\",\"b c\"\n"
            "\"Complete\"=dword:00000001\n"
            "\"Mode\"=dword:00000002\n"
            "\"Path\"=\"/home/gracz/.local/share/Storm Reach/\"\n"
            "\"Tytu\xC5\x82\"=unterminated:\"Gra \\\"Storm Reach\\\"\"\n\n");
  // The store holds the exact bytes the text describes.
  HKEY install = nullptr;
  // The value name was given to the tool in a two-byte spelling and is looked up here in a
  // one-byte spelling, and both must reach the same value. It is stored as REG_SZ of 17 bytes,
  // exactly the length of Gra "Storm Reach".
  ASSERT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\Install",
                                    0, KEY_READ, &install),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(plat::reg::RegQueryValueEx(install, "Tytu\xB3", nullptr, &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 17u) << "no terminator";
  plat::reg::RegCloseKey(install);
  // One key alone, and one value.
  run = Run({"export", "HKCU", "software\\korvel\\storm reach\\GLOBAL DATA"});
  // Key path and value name match whatever their case, while the output keeps the stored spelling;
  // taking the text from the first '[' drops the header line.
  EXPECT_EQ(run.out.substr(run.out.find('[')),
            "[HKCU\\Software\\Korvel\\Storm Reach\\global data]\n"
            "\"interlaced\"=dword:00000000\n"
            "\"keyboard_state\"=hex:ff,ff,ff,ff,00\n"
            "\"sound_volume\"=dword:00000064\n\n");
  run = Run({"query", key + "\\Install", "MODE"});
  EXPECT_EQ(run.out, "\"Mode\"=dword:00000002\n");
}

// Values of every form, written through the store, survive export and import into another root.
TEST_F(TalvekReg, ImportOfAnExportRebuildsTheSameHives) {
  // Seeds go straight into the store so the export meets forms that set cannot write: REG_SZ
  // without a terminator, a two-byte dword, an empty binary, an unknown type number, control bytes
  // and quotes in names, and bytes above 0x7F in key and value names. A null name creates only the
  // key.
  struct Seed {
    const char* key;
    const char* name;
    DWORD type;
    std::string data;
  };
  const Seed seeds[] = {
      {"Software\\Korvel\\Storm Reach\\global data", "keyboard_state", REG_BINARY,
       std::string(276, '\0') + "\x01"},
      {"Software\\Korvel\\Storm Reach\\Install", "Path", REG_SZ, std::string("/gry/\0", 6)},
      {"Software\\Korvel\\Storm Reach\\Install", "raw", REG_SZ, "no terminator"},
      {"Software\\Korvel\\Storm Reach\\Install", "C:\\WINDOWS\\SYSTEM\\MFC42.DLL", REG_DWORD,
       std::string("\x02\0\0\0", 4)},
      {"Software\\Korvel\\Odd", "short dword", REG_DWORD, "\x01\x02"},
      {"Software\\Korvel\\Odd", "empty", REG_BINARY, ""},
      {"Software\\Korvel\\Odd", "empty text", REG_SZ, std::string("\0", 1)},
      {"Software\\Korvel\\Odd", "zero inside", REG_SZ, std::string("a\0b\0", 4)},
      {"Software\\Korvel\\Odd", "list", REG_MULTI_SZ, std::string("x\0y z\0\0", 7)},
      {"Software\\Korvel\\Odd", "bad list", REG_MULTI_SZ, std::string("\0\0", 2)},
      {"Software\\Korvel\\Odd", "other type", 0x12345, "\xFF"},
      {"Software\\Korvel\\Odd", "controls\t\"\\\x81", REG_SZ, std::string("\x01\r\n\x7F\0", 5)},
      {"Software\\Korvel\\Odd", "", REG_SZ, std::string("\xA3\xF3\x64\xBF\0", 5)},
      {"Software\\Korvel\\100% \x8C\x01]", "x", REG_DWORD, std::string(4, '\0')},
      {"Software\\Korvel\\Empty", nullptr, 0, ""},
  };
  for (const Seed& seed : seeds) {
    HKEY key = nullptr;
    ASSERT_EQ(plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, seed.key, 0, nullptr, 0,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (seed.name) {
      ASSERT_EQ(plat::reg::RegSetValueEx(key, seed.name, 0, seed.type,
                                         reinterpret_cast<const BYTE*>(seed.data.data()),
                                         static_cast<DWORD>(seed.data.size())),
                ERROR_SUCCESS);
    }
    plat::reg::RegCloseKey(key);
  }
  ToolRun first = Run({"export", "HKCU"});
  ASSERT_EQ(first.status, 0) << first.err;
  std::string file = root_ + "/hkcu.txt";
  WriteFile(file, first.out);

  // The second root lies inside the first and starts empty, so only the import fills it; both
  // exports must then be identical.
  UseRoot(root_ + "/second");
  ToolRun imported = Run({"import", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ToolRun second = Run({"export", "HKCU"});
  EXPECT_EQ(second.out, first.out);
  for (const Seed& seed : seeds) {
    if (!seed.name) continue;
    HKEY key = nullptr;
    ASSERT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, seed.key, 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << seed.key;
    // The buffer is 8 bytes longer than the seed and filled with '#', so a value read back with
    // extra or missing bytes shows as a size or content mismatch.
    std::string data(seed.data.size() + 8, '#');
    DWORD type = 0, size = static_cast<DWORD>(data.size());
    EXPECT_EQ(plat::reg::RegQueryValueEx(key, seed.name, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, seed.type) << seed.name;
    EXPECT_EQ(data.substr(0, size), seed.data) << seed.name;
    plat::reg::RegCloseKey(key);
  }
}

TEST_F(TalvekReg, ImportDeletesKeysAndValuesMarkedWithAMinus) {
  ASSERT_EQ(Run({"set", "HKCU\\Software\\Korvel\\A\\B", "v", "dword", "1"}).status, 0);
  ASSERT_EQ(Run({"set", "HKCU\\Software\\Korvel\\C", "keep", "dword", "1"}).status, 0);
  ASSERT_EQ(Run({"set", "HKCU\\Software\\Korvel\\C", "drop", "dword", "1"}).status, 0);
  // The change file uses \r\n endings. A [-key] line deletes that key with its subkeys, deleting a
  // key that never existed is not an error, and "DROP"=- removes the value stored as drop.
  WriteFile(root_ + "/changes.txt",
            "; remove A with B, and one value of C\r\n"
            "[-HKCU\\Software\\Korvel\\A]\r\n"
            "[-HKCU\\Software\\Korvel\\Never there]\r\n"
            "\r\n"
            "[HKCU\\Software\\Korvel\\C]\r\n"
            "\"DROP\"=-\r\n");
  ToolRun run = Run({"import", root_ + "/changes.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Exporting a subpath prints only that key and what lies under it, so A is gone and C keeps one
  // value.
  run = Run({"export", "HKCU\\Software\\Korvel"});
  EXPECT_EQ(run.out,
            "; talvek-reg export\n"
            "[HKCU\\Software\\Korvel]\n\n"
            "[HKCU\\Software\\Korvel\\C]\n"
            "\"keep\"=dword:00000001\n\n");
}

struct BadImport {
  const char* label;
  const char* text;
  // message begins with :N, where N is the line within text.
  const char* message;  // expected in the error, after the file name and line
};

const BadImport kBadImports[] = {
    {"ValueAfterADeletedKey", "[-HKCU\\Software\\Korvel\\Gone]\n\"a\"=dword:1\n",
     ":2: a value line needs a [KEY] line above it"},
    {"UnknownHive", "[HKXX\\Software]\n", ":1: \"HKXX\\Software\" does not start with HKCU or HKLM"},
    {"UnknownForm", "[HKCU\\k]\n\"a\"=word:1\n", ":2: unknown value form"},
    {"UnclosedQuote", "[HKCU\\k]\n\"a\"=\"text\n", ":2: a text has no closing double quote"},
    {"BadEscape", "[HKCU\\k]\n\"a\"=\"\\q\"\n", ":2: unknown escape \\q"},
    {"BadBytes", "[HKCU\\k]\n\"a\"=hex:1,zz\n", ":2: bytes are written as hexadecimal pairs"},
    {"LongDword", "[HKCU\\k]\n\"a\"=dword:123456789\n", ":2: dword: takes 1 to 8"},
    {"NotInCodePage", "[HKCU\\k]\n\"a\"=\"\xE2\x98\x83\"\n", ":2: \"\xE2\x98\x83\" holds a character"},
    {"BadPercent", "[HKCU\\a%zz]\n", ":1: % in a key path needs two hexadecimal digits"},
    {"NoEquals", "[HKCU\\k]\n\"a\" dword:1\n", ":2: expected = after the value name"},
};

class TalvekRegBadImport : public TalvekReg, public ::testing::WithParamInterface<BadImport> {};

TEST_P(TalvekRegBadImport, NamesTheLineAndChangesNothing) {
  std::string file = root_ + "/bad.txt";
  // A good change comes first: it must not be applied either.
  WriteFile(file, std::string("[HKCU\\Software\\Korvel\\Fine]\n\"x\"=dword:1\n") +
                      GetParam().text);
  ToolRun run = Run({"import", file});
  EXPECT_EQ(run.status, 1);
  size_t lines = 2;
  std::string message = GetParam().message;
  // colon is the second ':', so the digits between the first and second colon give the line within
  // text.
  size_t colon = message.find(':', 1);
  std::string line = std::to_string(lines + std::stoul(message.substr(1, colon - 1)));
  EXPECT_NE(run.err.find(file + ":" + line + message.substr(colon)), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nothing was changed"), std::string::npos);
  HKEY key = nullptr;
  EXPECT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Fine", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
}

INSTANTIATE_TEST_SUITE_P(Table, TalvekRegBadImport, ::testing::ValuesIn(kBadImports),
                         [](const auto& info) { return std::string(info.param.label); });

struct BadCall {
  const char* label;
  std::vector<std::string> arguments;
  int status;
  const char* message;
};

// Status 2 marks a bad command line; status 1 marks a failure on the store or on files.
const BadCall kBadCalls[] = {
    {"NoCommand", {}, 2, "no command given"},
    {"UnknownCommand", {"list"}, 2, "unknown command \"list\""},
    {"ExportTooMany", {"export", "HKCU", "a", "b"}, 2, "export takes at most"},
    {"ExportUnknownHive", {"export", "HKCR"}, 2, "\"HKCR\" does not start with HKCU or HKLM"},
    {"ExportMissingKey", {"export", "HKCU", "Software\\Nobody"}, 1, "HKCU\\Software\\Nobody: not found"},
    {"ImportMissingFile", {"import", "/nonexistent/x.txt"}, 1, "/nonexistent/x.txt: cannot read"},
    {"ImportFolder", {"import", "/"}, 1, "/: not a file"},
    {"SetUnknownType", {"set", "HKCU\\k", "n", "qword", "1"}, 2, "unknown type \"qword\""},
    {"SetNumberTooBig", {"set", "HKCU\\k", "n", "dword", "4294967296"}, 2, "not a number in range"},
    {"SetMissingValue", {"set", "HKCU\\k", "n", "sz"}, 2, "type sz takes exactly one value"},
    {"QueryMissingKey", {"query", "HKLM\\Software\\Nobody"}, 1, "HKLM\\Software\\Nobody: not found"},
    {"QueryMissingValue", {"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion", "nope"}, 1,
     "value \"nope\": not found"},
    {"DeleteRoot", {"delete", "HKLM"}, 1, "HKLM: refused"},
    {"DeleteMaker", {"delete", "HKLM\\software\\microsoft"}, 1, "refused"},
};

class TalvekRegBadCall : public TalvekReg, public ::testing::WithParamInterface<BadCall> {};

// Every failure begins stderr with "talvek-reg: " and writes nothing to stdout.
TEST_P(TalvekRegBadCall, FailsWithAClearMessage) {
  ToolRun run = Run(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err.rfind("talvek-reg: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Table, TalvekRegBadCall, ::testing::ValuesIn(kBadCalls),
                         [](const auto& info) { return std::string(info.param.label); });

// Deleting a value matches its name without regard to case. A query of a key prints its header and
// values, and deleting a key takes its subkeys with it.
TEST_F(TalvekReg, DeleteRemovesAValueOrAWholeKey) {
  ASSERT_EQ(Run({"set", "HKCU\\Software\\Korvel\\Storm Reach\\Install", "Mode", "dword", "2"}).status, 0);
  ASSERT_EQ(Run({"set", "HKCU\\Software\\Korvel\\Storm Reach\\Install", "Path", "sz", "/g/"}).status, 0);
  EXPECT_EQ(Run({"delete", "HKCU\\Software\\Korvel\\Storm Reach\\Install", "mode"}).status, 0);
  EXPECT_EQ(Run({"query", "HKCU\\Software\\Korvel\\Storm Reach\\Install"}).out,
            "[HKCU\\Software\\Korvel\\Storm Reach\\Install]\n\"Path\"=\"/g/\"\n");
  EXPECT_EQ(Run({"delete", "HKCU\\Software\\Korvel\\Storm Reach"}).status, 0);
  EXPECT_EQ(Run({"query", "HKCU\\Software\\Korvel"}).out, "[HKCU\\Software\\Korvel]\n");
}

// Checks only that each command and two value forms are named in the help written to stdout.
TEST_F(TalvekReg, HelpDescribesTheCommands) {
  ToolRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"export", "import", "query", "set", "delete", "unterminated", "dword"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
