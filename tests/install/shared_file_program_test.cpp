// The real program with shared system files in its list: installed unattended from a medium
// folder, an earlier Add/Remove Programs entry replaced, and everything removed again.
#include <gtest/gtest.h>

#include <fstream>

#include "app_key.h"
#include "install_list.h"
#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"
#include "talvek/system.h"
#include "uninstall_log.h"

namespace {

using testing_support::ReadFile;

// Key under HKEY_LOCAL_MACHINE that holds the Add/Remove Programs entries read by EntryValue.
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The SF line sends libstorm.so to the system folder. Both UNINSTALL lines write the same key, and
// the later display name is the one that stays.
const char kFilesIni[] =
    "[Full.FILES]\r\n"
    ", halvard, , halvard.exe,\r\n"
    "system, libstorm.so, , , SF\r\n"
    ", Install.exe, , , IT IS\r\n"
    "[Full.SHORTCUTS]\r\n"
    "halvard.exe, , PROGRAMS, Storm Reach.desktop\r\n"
    "[Full.UNINSTALL]\r\n"
    "Install.exe, #uninstall, Storm Reach (old name)\r\n"
    "Install.exe, #uninstall, Storm Reach\r\n";

// trunc replaces any earlier contents of the file.
void Write(const std::string& path, const std::string& text) {
  plat::fs::CreateDirectoryTree(path.substr(0, path.find_last_of('/')));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int RunProgram(const std::string& commandLine, const std::string& folder) {
  plat::proc::Process process;
  if (plat::proc::CreateProcess(commandLine, folder, process) != ERROR_SUCCESS) return -1;
  return static_cast<int>(process.WaitForExit());
}

std::string EntryValue(const char* keyName, const char* name) {
  HKEY key = vqeRegOpen(vqeRegOpen(HKEY_LOCAL_MACHINE, kUninstallKey, 0), keyName, 0);
  char text[512] = {};
  DWORD size = sizeof text;
  bool found = key != nullptr && vqeRegGetString(key, name, text, &size);
  vqeRegClose(key);
  return found ? text : "<none>";
}

// Opens or creates each level in turn down to the shared-file counts. The caller closes the
// returned handle.
HKEY SharedDlls() {
  HKEY key = HKEY_LOCAL_MACHINE;
  for (const char* level : {"Software", "Microsoft", "Windows", "CurrentVersion", "SharedDLLs"})
    key = vqeRegOpenCreate(key, level);
  return key;
}

TEST(SharedFileProgramTest, AnSfEntryIsInstalledCountedAndRemovedAgain) {
  const std::string root = plat::env::SandboxRoot();
  const std::string medium = root + "/cd/";
  const std::string folder = root + "/home/games/Storm Reach/";
  const std::string library = plat::fs::SystemDirectory() + "/libstorm.so";
  Write(medium + "files.ini", kFilesIni);
  Write(medium + "halvard", "the game");
  Write(medium + "system/libstorm.so", "shared library");
  ASSERT_TRUE(plat::fs::CopyFile(TALVEK_BINARY_DIR "/install/install", medium + "Install.exe", false));
  HKEY shared = SharedDlls();
  // A count of 0 makes the file known to the system. The install raises it to 1, and the uninstall
  // removes both the file and the count.
  vqeRegSetInt(shared, library.c_str(), 0);  // known to the system, used by no one yet

  ASSERT_EQ(RunProgram("\"" + medium + "Install.exe\" --unattended --dir \"" + folder + "\"",
                       medium),
            0);
  EXPECT_EQ(ReadFile(library), "shared library");
  // The file is staged in the game folder first and then moved, so no copy may remain there.
  EXPECT_FALSE(plat::fs::Exists(folder + "libstorm.so"));  // the staged copy is gone
  DWORD count = 0;
  EXPECT_TRUE(vqeRegGetInt(shared, library.c_str(), &count));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(EntryValue("Storm Reach", "DisplayName"), "Storm Reach");

  ASSERT_EQ(RunProgram("\"" + folder + "Install.exe\" #uninstall --unattended", folder), 0);
  EXPECT_FALSE(plat::fs::Exists(library));
  EXPECT_FALSE(vqeRegGetInt(shared, library.c_str(), &count));
  // Nothing else was left in the game folder, so the folder itself is removed.
  EXPECT_FALSE(plat::fs::Exists(folder));
  vqeRegClose(shared);
}

// Calls CreateArpEntries directly after an older entry was made with an extra InstallLocation
// value.
TEST(ArpEntryTest, AnExistingAddRemoveProgramsEntryIsReplaced) {
  const std::string root = plat::env::SandboxRoot();
  // The list in the current folder, with the files it names.
  Write(root + "/files.ini", kFilesIni);
  Write(root + "/halvard", "the game");
  Write(root + "/Install.exe", "the installer");
  Write(root + "/system/libstorm.so", "shared library");
  ASSERT_TRUE(vqeAddAddRemProg("Storm Reach", "An older install", "/elsewhere/uninstall"));
  HKEY old = vqeRegOpen(vqeRegOpen(HKEY_LOCAL_MACHINE, kUninstallKey, 0), "Storm Reach", 1);
  ASSERT_TRUE(vqeRegSetString(old, "InstallLocation", "/elsewhere"));
  vqeRegClose(old);

  InstallList list;
  ASSERT_TRUE(list.Load("files.ini", "Full"));
  UninstallLog log(root + "/uninstal.dat");
  // The UninstallString is built from this folder followed by the list's program and arguments.
  ASSERT_TRUE(list.CreateArpEntries(root + "/games/", "Storm Reach", &log));
  EXPECT_EQ(EntryValue("Storm Reach", "DisplayName"), "Storm Reach");  // the last entry wins
  EXPECT_EQ(EntryValue("Storm Reach", "UninstallString"),
            root + "/games/Install.exe #uninstall");
  // The old value is gone, which shows the entry was replaced rather than updated.
  EXPECT_EQ(EntryValue("Storm Reach", "InstallLocation"), "<none>");  // nothing of the old one
  // One record per entry written, both for the same key.
  std::string bytes = ReadFile(log.Path());
  std::vector<UninstallRecord> records;
  std::string error;
  ASSERT_TRUE(DecodeRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), records,
                            error));
  EXPECT_EQ(records, (std::vector<UninstallRecord>{{0x10, 0, 0, "Storm Reach"},
                                                   {0x10, 0, 0, "Storm Reach"}}));
  // Removes the entry this test created.
  vqeRemoveAddRemProg("Storm Reach");
}

}  // namespace
