// The store: precedence across the six devices, writes to every writable device, the registry
// and INI devices, and the default store made at library load.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "talvek/params.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/sys.h"

// The process environment, handed to posix_spawn so the child inherits TALVEK_TEST_PARAMS_CHILD.
extern char** environ;

namespace {

// Code values of the precedence table: k3 to k6 have an override, every key a default.
vqeCCodeParameter g_override1("Prec", "k1", "override", 0, vqeCCodeParameter::kOverride);
vqeCCodeParameter g_override2("Prec", "k2", "override", 0, vqeCCodeParameter::kOverride);
vqeCCodeParameter g_override3("Prec", "k3", "override", 0, vqeCCodeParameter::kOverride);
vqeCCodeParameter g_default1("Prec", "k1", "default", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_default2("Prec", "k2", "default", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_default3("Prec", "k3", "default", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_default4("Prec", "k4", "default", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_default5("Prec", "k5", "default", 0, vqeCCodeParameter::kDefault);
vqeCCodeParameter g_default6("Prec", "k6", "default", 0, vqeCCodeParameter::kDefault);

// The default devices with a command line of the test's choosing.
class StoreWithArguments : public vqeCPar {
 public:
  // The base constructor sets up the default devices; this gives slot 1, the command-line slot, a
  // device that reads the test's text.
  explicit StoreWithArguments(const char* arguments) {
    RegisterDevice(new vqeCParCmd(arguments), 1, kCommandLineName);
  }
};

// The store's registry root: each section is a subkey below it, so the root moves with the
// application name and sub-name.
std::string RegistryKey() {
  return "Software\\velmora\\" + std::string(vqeCPar::GetApplicationName()) + "\\" +
         std::string(vqeCPar::GetApplicationSubName());
}

void SetRegistryString(const char* section, const char* name, const std::string& value) {
  HKEY key = nullptr;
  std::string path = RegistryKey() + "\\" + section;
  ASSERT_EQ(plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // REG_SZ, with the terminating zero counted in the size.
  plat::reg::RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
  plat::reg::RegCloseKey(key);
}

// "<sub-name>\<name>.ini" below the current folder.
std::string IniPath() {
  return std::string(vqeCPar::GetApplicationSubName()) + "/" +
         std::string(vqeCPar::GetApplicationName()) + ".ini";
}

void WriteIni(const std::string& text) {
  // The sub-name folder must exist before the file can be written.
  plat::fs::CreateDirectoryTree(std::string(vqeCPar::GetApplicationSubName()));
  std::ofstream(IniPath()) << text;
}

std::string ReadIni() {
  std::ifstream in(IniPath());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ParameterStore : public testing::Test {
 protected:
  // Each test works in its own folder under the sandbox, so INI files don't carry over, and starts
  // with the application's registry key deleted.
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = plat::env::SandboxRoot() + "/" + test->name();
    ASSERT_TRUE(plat::fs::CreateDirectoryTree(folder));
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(folder));
    HKEY base = nullptr;
    if (plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, RegistryKey().c_str(), 0, KEY_ALL_ACCESS, &base) ==
        ERROR_SUCCESS) {
      plat::reg::RegDeleteKey(base, "");
      plat::reg::RegCloseKey(base);
    }
  }
  // Restores the shared environment and the current folder for the tests that follow.
  void TearDown() override {
    unsetenv("Prec\\k1");
    unsetenv("Prec\\k2");
    plat::fs::SetCurrentDirectory(plat::env::SandboxRoot());
  }
};

TEST_F(ParameterStore, TheFirstDeviceInOrderThatHasTheValueWins) {
  setenv("Prec\\k1", "environment", 1);
  setenv("Prec\\k2", "environment", 1);
  for (const char* key : {"k1", "k2", "k3", "k4"}) SetRegistryString("Prec", key, "registry");
  WriteIni("[Prec]\nk1=ini\nk2=ini\nk3=ini\nk4=ini\nk5=ini\n");
  StoreWithArguments store("Prec\\k1=command");

  struct Row {
    const char* key;
    const char* value;
    const char* device;
  };
  // Precedence from the top: command line, environment, code overrides, registry, INI file, code
  // defaults. Each key is set in its own row's device and every device below it, so that device
  // answers.
  const Row rows[] = {{"k1", "command", "Command line\n"},   {"k2", "environment", "Envirnoment\n"},
                      {"k3", "override", "Code overrides\n"}, {"k4", "registry", "Registry\n"},
                      {"k5", "ini", "INI file\n"},            {"k6", "default", "Code defaults\n"},
                      {"k7", "", "NO DEVICE"}};
  for (const Row& row : rows) {
    int found = -1;
    EXPECT_STREQ(store.GetString("Prec", row.key, "", &found), row.value) << row.key;
    // Only k7 is missing everywhere: found is 0 and the device list reads "NO DEVICE".
    EXPECT_EQ(found, row.key[1] != '7' ? 1 : 0) << row.key;
    EXPECT_STREQ(store.GetLastOperDevices(), row.device) << row.key;
    EXPECT_EQ(store.Exists("Prec", row.key), row.key[1] != '7' ? 1 : 0) << row.key;
  }
  EXPECT_STREQ(store.GetString("prec", "K5"), "ini");  // sections and keys ignore case
  EXPECT_STREQ(store.GetString("Prec", "missing"), "");
  EXPECT_EQ(store.GetInt("Prec", "missing"), 0);
}

TEST_F(ParameterStore, WritesGoToTheRegistryAndTheIniFile) {
  WriteIni("[Other]\nx=1\n");
  vqeCPar store;
  // A write goes to every writable device, and both names are listed.
  EXPECT_EQ(store.SetInt("Game", "Level", 3), 1);
  EXPECT_STREQ(store.GetLastOperDevices(), "Registry\nINI file\n");
  EXPECT_NE(ReadIni().find("Level=3"), std::string::npos);
  // A read stops at the first device that has the value, here the registry.
  EXPECT_EQ(store.GetInt("Game", "Level"), 3);
  EXPECT_STREQ(store.GetLastOperDevices(), "Registry\n");

  const unsigned char bytes[] = {0x01, 0xFF};
  EXPECT_EQ(store.SetBinary("Game", "Keys", bytes, 2), 1);
  // The INI file holds bytes in the same text form that BinaryToAuxFormat makes.
  EXPECT_NE(ReadIni().find("Keys=0x01 0xff"), std::string::npos);
  unsigned char back[4] = {};
  DWORD length = sizeof back;
  EXPECT_EQ(store.GetBinary("Game", "Keys", back, &length), 2);
  EXPECT_EQ(back[1], 0xFF);

  EXPECT_EQ(store.SetFloat("Game", "Speed", 1.5f), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("Game", "Speed"), 1.5f);
  EXPECT_EQ(store.SetString("Game", "Name", "Storm Reach"), 1);
  EXPECT_STREQ(store.GetString("Game", "Name"), "Storm Reach");
}

TEST_F(ParameterStore, WithoutAnIniFileOnlyTheRegistryStoresANumberValue) {
  vqeCPar store;
  // With no INI file when the store is built, only the registry is written and no file is created.
  EXPECT_EQ(store.SetInt("Game", "Level", 3), 1);
  EXPECT_STREQ(store.GetLastOperDevices(), "Registry\n");
  EXPECT_FALSE(plat::fs::Exists(IniPath()));
  HKEY key = nullptr;
  ASSERT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, (RegistryKey() + "\\Game").c_str(), 0,
                                    KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 4;
  BYTE data[4] = {};
  EXPECT_EQ(plat::reg::RegQueryValueEx(key, "Level", nullptr, &type, data, &size), ERROR_SUCCESS);
  plat::reg::RegCloseKey(key);
  // Integers are stored as 4-byte DWORD values.
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data[0], 3);
}

TEST_F(ParameterStore, AnIniFileCreatedLaterIsNotSeenByThatStore) {
  vqeCPar store;
  WriteIni("[Game]\nLevel=9\n");
  int found = -1;
  // The INI device fixes its file when the store is built, so the new file is read only by a store
  // made afterwards.
  store.GetInt("Game", "Level", 0, &found);
  EXPECT_EQ(found, 0);
  vqeCPar later;
  EXPECT_EQ(later.GetInt("Game", "Level"), 9);
}

TEST_F(ParameterStore, RegistryStringsOver4095BytesAreNotRead) {
  SetRegistryString("Big", "text", std::string(5000, 'r'));
  SetRegistryString("Big", "small", "fits");
  WriteIni("[Big]\ntext=from the ini file\n");
  vqeCPar store;
  // The 5000-byte registry string is skipped and the read falls through to the INI file, while a
  // short string in the same section is still found.
  EXPECT_STREQ(store.GetString("Big", "text"), "from the ini file");
  EXPECT_STREQ(store.GetLastOperDevices(), "INI file\n");
  EXPECT_STREQ(store.GetString("Big", "small"), "fits");
}

TEST_F(ParameterStore, RegistryTypesMustMatch) {
  vqeCParReg registry(HKEY_CURRENT_USER, RegistryKey().c_str());
  EXPECT_EQ(registry.SetString("Types", "text", "12"), 1);
  EXPECT_EQ(registry.SetInt("Types", "number", 12), 1);
  int found = -1;
  // GetInt does not find a REG_SZ value, even when its text is a number.
  registry.GetInt("Types", "text", 0, &found);
  EXPECT_EQ(found, 0);  // a string is not a number value
  EXPECT_EQ(registry.GetInt("Types", "number", 0, &found), 12);
  unsigned char bytes[2] = {};
  DWORD length = sizeof bytes;
  EXPECT_EQ(registry.SetBinary("Types", "bytes", reinterpret_cast<const unsigned char*>("abc"), 3), 1);
  EXPECT_EQ(registry.GetBinary("Types", "bytes", bytes, &length), 0);  // does not fit
  // Exists tests for a key section\key, not for a value.
  EXPECT_EQ(registry.Exists("Types", "number"), 0);
  // A null key asks only whether the section's subkey is there.
  EXPECT_EQ(registry.Exists("Types", nullptr), 1);
  EXPECT_EQ(registry.Delete("Types", "number"), 1);
  registry.GetInt("Types", "number", 0, &found);
  EXPECT_EQ(found, 0);
  // Deleting a section removes its subkey, and a second delete of it returns 0.
  EXPECT_EQ(registry.Delete("Types", nullptr), 1);
  EXPECT_EQ(registry.Exists("Types", nullptr), 0);
  EXPECT_EQ(registry.Delete("Types", nullptr), 0);
}

TEST_F(ParameterStore, IniDeviceDeletesKeysAndSections) {
  WriteIni("[A]\nx=1\ny=2\n[B]\nz=3\n");
  vqeCParIni ini((std::string(vqeCPar::GetApplicationSubName()) + "\\" +
                  std::string(vqeCPar::GetApplicationName()) + ".ini")
                     .c_str());
  // The backslash path is accepted and resolved to the existing file.
  EXPECT_NE(std::string(ini.GetReadPath()), "");
  EXPECT_EQ(ini.Delete("A", "x"), 1);
  EXPECT_EQ(ini.Exists("A", "x"), 0);
  EXPECT_EQ(ini.Exists("A", "y"), 1);
  EXPECT_EQ(ini.Delete("B", nullptr), 1);
  EXPECT_EQ(ini.Exists("B", "z"), 0);
  // A null section is refused.
  EXPECT_EQ(ini.Delete(nullptr, nullptr), 0);
  // For a missing file the read path is empty, writes return 0 and no file is created.
  vqeCParIni missing("default\\nothing.ini");
  EXPECT_STREQ(missing.GetReadPath(), "");
  EXPECT_EQ(missing.SetString("A", "x", "1"), 0);
  EXPECT_FALSE(plat::fs::Exists("default/nothing.ini"));
}

TEST_F(ParameterStore, TheDefaultStoreKnowsTheVolumePath) {
  ASSERT_NE(vqeCPar::Default(), nullptr);
  // With nothing else set, the built-in code default answers.
  EXPECT_STREQ(vqeCPar::DefaultGetString("Volume", "Path"), "*.vol;*.exe");
  EXPECT_STREQ(vqeCPar::Default()->GetLastOperDevices(), "Code defaults\n");
  setenv("Volume\\Path", "env.vol", 1);
  EXPECT_STREQ(vqeCPar::DefaultGetString("Volume", "Path"), "env.vol");
  EXPECT_STREQ(vqeCPar::Default()->GetLastOperDevices(), "Envirnoment\n");
  unsetenv("Volume\\Path");
  // Slots 1 to 6 hold the devices in precedence order; slots 0 and 7 are empty.
  const char* names[] = {nullptr, "Command line", "Envirnoment", "Code overrides",
                         "Registry", "INI file", "Code defaults", nullptr};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(vqeCPar::Default()->GetDevice(i) != nullptr, names[i] != nullptr) << i;
    if (names[i]) {
      EXPECT_STREQ(vqeCPar::Default()->GetDeviceName(i), names[i]);
    }
  }
}

TEST_F(ParameterStore, IdentityComesFromTheVersionInformationAndCanBeReplaced) {
  // This program's "InternalName" is "Param tests\unit".
  EXPECT_STREQ(vqeCPar::GetApplicationName(), "Param tests");
  EXPECT_STREQ(vqeCPar::GetApplicationSubName(), "unit");
  std::string name(vqeCPar::GetApplicationName());
  // Changes the identity for the whole process, and the registry root of new stores moves with it.
  // The last line sets it back for the tests after this one.
  vqeCPar::Reinitialize("Storm Reach", "test");
  EXPECT_STREQ(vqeCPar::GetApplicationName(), "Storm Reach");
  vqeCPar store;
  EXPECT_EQ(store.SetInt("Game", "Level", 4), 1);
  HKEY key = nullptr;
  EXPECT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\velmora\\Storm Reach\\test\\Game",
                                    0, KEY_READ, &key),
            ERROR_SUCCESS);
  plat::reg::RegCloseKey(key);
  vqeCPar::Reinitialize(name.c_str(), "unit");
}

// The real command line of a program: this test program started again with an argument.
TEST(ProcessCommandLine, AnArgumentSetsTheVolumePath) {
  // In the child started below, this branch checks what the default store read from its real
  // arguments.
  if (std::getenv("TALVEK_TEST_PARAMS_CHILD")) {
    EXPECT_STREQ(vqeCPar::DefaultGetString("Volume", "Path"), "x.vol");
    EXPECT_STREQ(vqeCPar::Default()->GetLastOperDevices(), "Command line\n");
    EXPECT_STREQ(vqeCPar::DefaultGetString("default", "nosound"), "1");
    return;
  }
  std::string self = plat::sys::ExecutablePath();
  std::string filter = "--gtest_filter=ProcessCommandLine.AnArgumentSetsTheVolumePath";
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                  const_cast<char*>("Volume\\Path=x.vol"), const_cast<char*>("nosound"), nullptr};
  // Set only around the spawn, so the child inherits it and the parent's later tests do not see
  // it.
  setenv("TALVEK_TEST_PARAMS_CHILD", "1", 1);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ), 0);
  unsetenv("TALVEK_TEST_PARAMS_CHILD");
  int status = 0;
  waitpid(pid, &status, 0);
  // The child exits with 0 only when its expectations pass, since Google Test reports failures
  // through the exit status.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
