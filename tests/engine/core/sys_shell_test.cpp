/*
 * Checks the shell helpers that make desktop shortcuts and uninstall entries inside the sandbox
 * root. Shortcuts become desktop entry files, and the tests compare their text, file mode and name
 * encoding exactly. Writing outside the shortcut folders is refused. Uninstall registration writes
 * a key under the machine store's Uninstall path and, unless switched off, a matching menu entry;
 * removal clears both. Tests build the install folder with MakeFile before registering, because
 * the uninstall command is resolved against the files that exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "sandbox.h"
#include "talvek.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/shell.h"

namespace {

using testing_support::ReadFile;

std::string Root() { return plat::env::SandboxRoot(); }
std::string Applications() { return Root() + "/home/.local/share/applications"; }
std::string InstallFolder() { return Root() + "/home/.local/share/Storm Reach"; }

// Creates the folders leading to path, then writes one byte, so the file exists for the helpers to
// find.
void MakeFile(const std::string& path) {
  vqeCreateDestinationFolder(path.c_str(), nullptr, 0);
  std::ofstream(path) << "x";
}

TEST(Shortcuts, ProgramsEntryNamesTargetArgumentsAndFolder) {
  MakeFile(InstallFolder() + "/halvard.exe");
  MakeFile(InstallFolder() + "/halvard.png");
  std::string link = Applications() + "/Storm Reach/Storm Reach.desktop";
  vqeCreateDestinationFolder(link.c_str(), nullptr, 0);
  // A backslash path: the Exec line below shows it turned into a quoted path with forward slashes.
  std::string target = InstallFolder() + "\\halvard.exe";
  ASSERT_EQ(vqeCreateLink(link.c_str(), target.c_str(), "--warp 3 \"two words\" a$b",
                          InstallFolder().c_str()),
            1);
  // Name is the link's file name without ".desktop", Path is the folder argument and Icon is the
  // .png beside the program. The plain arguments pass unchanged, while a$b is quoted with its
  // dollar sign escaped.
  EXPECT_EQ(ReadFile(link),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Storm Reach\n"
            "Exec=\"" + InstallFolder() + "/halvard.exe\" --warp 3 \"two words\" \"a\\\\$b\"\n"
            "Path=" + InstallFolder() + "\n"
            "Terminal=false\n"
            "Icon=" + InstallFolder() + "/halvard.png\n");
  // Entries under the programs folder get mode 0644 and are not executable, unlike the desktop
  // entry in the next test.
  struct stat info {};
  stat(link.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(Shortcuts, DesktopEntryIsExecutableAndTextsBecomeUtf8) {
  char desktop[MAX_PATH];
  ASSERT_EQ(vqeGetSystemFolder(5, desktop), 1);
  std::string link = std::string(desktop) + "/Gra \xBF\xF3\xB3w.desktop";  // CP1250 "żółw"
  // A null argument text and a null folder still give a valid entry. The name is converted to
  // UTF-8 in both the file name and the Name line.
  ASSERT_EQ(vqeCreateLink(link.c_str(), "/opt/x/run", nullptr, nullptr), 1);
  std::string utf8 = std::string(desktop) + "/Gra \xC5\xBC\xC3\xB3\xC5\x82w.desktop";
  struct stat info {};
  ASSERT_EQ(stat(utf8.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_NE(ReadFile(utf8).find("Name=Gra \xC5\xBC\xC3\xB3\xC5\x82w\n"), std::string::npos);
  EXPECT_NE(ReadFile(utf8).find("Exec=/opt/x/run\n"), std::string::npos);
}

// Paths outside the shortcut folders, paths that leave them through "..", and a null link all
// return 0 and write nothing.
TEST(Shortcuts, OnlyInTheShortcutFolders) {
  std::string outside = Root() + "/tmp/evil.desktop";
  EXPECT_EQ(vqeCreateLink(outside.c_str(), "/bin/true", nullptr, nullptr), 0);
  EXPECT_FALSE(plat::fs::Exists(outside));
  std::string escape = Applications() + "/../evil.desktop";
  EXPECT_EQ(vqeCreateLink(escape.c_str(), "/bin/true", nullptr, nullptr), 0);
  EXPECT_EQ(vqeCreateLink(nullptr, "/bin/true", nullptr, nullptr), 0);
}

TEST(AddRemovePrograms, EntryInTheMachineStoreAndTheMenu) {
  const char* key = "Storm Reach";
  MakeFile(InstallFolder() + "/Install");  // only the name without ".exe" exists
  std::string command = InstallFolder() + "\\Install.exe #uninstall";
  // Before registration the key is unknown, and removal fails because the Uninstall key itself is
  // missing.
  EXPECT_EQ(vqeIsAddRemProg(key), 0);
  EXPECT_EQ(vqeRemoveAddRemProg(key), 0);  // no Uninstall key at all yet

  ASSERT_EQ(vqeAddAddRemProg(key, "Storm Reach", command.c_str()), 1);
  EXPECT_EQ(vqeIsAddRemProg(key), 1);
  HKEY entry = vqeRegOpen(HKEY_LOCAL_MACHINE,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Storm Reach", 0);
  ASSERT_NE(entry, nullptr);
  // A null buffer asks only for the size, which counts the terminating zero.
  DWORD size = 0;
  plat::reg::RegQueryValueEx(entry, "UninstallString", nullptr, nullptr, nullptr, &size);
  EXPECT_EQ(size, command.size() + 1);  // stored with its terminator
  char text[MAX_PATH];
  size = sizeof text;
  EXPECT_EQ(vqeRegGetString(entry, "DisplayName", text, &size), 1);
  EXPECT_STREQ(text, "Storm Reach");
  vqeRegClose(entry);

  // The menu entry's name is talvek-arp- followed by the key, with its space turned into an
  // underscore.
  std::string menu = Applications() + "/talvek-arp-Storm_Reach.desktop";
  EXPECT_EQ(plat::shell::UninstallEntryPath(key), menu);
  std::string content = ReadFile(menu);
  EXPECT_NE(content.find("Name=Storm Reach \xE2\x80\x94 odinstaluj\n"), std::string::npos) << content;
  // The ".exe" is dropped because only "Install" exists on disk, and the "#uninstall" argument is
  // quoted.
  EXPECT_NE(content.find("Exec=\"" + InstallFolder() + "/Install\" \"#uninstall\"\n"), std::string::npos)
      << content;

  EXPECT_EQ(vqeRemoveAddRemProg(key), 1);
  EXPECT_EQ(vqeIsAddRemProg(key), 0);
  EXPECT_FALSE(plat::fs::Exists(menu));
  // Once the Uninstall key exists, removing an absent entry still returns 1.
  EXPECT_EQ(vqeRemoveAddRemProg(key), 1);  // nothing left to remove
}

TEST(AddRemovePrograms, MenuEntryCanBeSwitchedOff) {
  // A global switch; it is turned back on before the test ends so later tests create menu entries
  // again.
  plat::shell::EnableUninstallEntries(false);
  ASSERT_EQ(vqeAddAddRemProg("Other", "Other", "/x/uninstall"), 1);
  EXPECT_FALSE(plat::fs::Exists(plat::shell::UninstallEntryPath("Other")));
  plat::shell::EnableUninstallEntries(true);
  EXPECT_EQ(vqeRemoveAddRemProg("Other"), 1);
}

}  // namespace
