// The whole program: a staged game packed into a volume appended to Install.exe, installed with
// no window into the sandbox, then removed with no window by the installed copy.
#include <gtest/gtest.h>

#include <fstream>

#include "app_key.h"
#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/shell.h"
#include "talvek/system.h"
#include "talvek/volume.h"

namespace {

// The expectations below fix these lines' effects: halvard is installed as halvard.exe, the NI
// line keeps skip.me out, missing.* matches no file without failing the run, and Install.exe is
// copied into the game folder.
const char kFilesIni[] =
    "; the test medium\r\n"
    "[Full.FILES]\r\n"
    ", halvard, , halvard.exe,\r\n"
    "data, *.txt, data, , IT\r\n"
    "data\\sub, b.bin, data\\sub, ,\r\n"
    ", Install.exe, , , IT IS\r\n"
    ", missing.*, , ,\r\n"
    "data, skip.me, data, , NI\r\n"
    "\r\n"
    "[Full.SHORTCUTS]\r\n"
    "halvard.exe, --warp 2, DESKTOP, Storm Reach.desktop\r\n"
    "halvard.exe, , PROGRAMS, Storm Reach.desktop\r\n"
    "halvard.exe, , , incomplete.desktop\r\n"
    "[Full.UNINSTALL]\r\n"
    "Install.exe, #uninstall, Storm Reach\r\n";

// Each game file with its exact contents. The empty file and the bytes with zeros check that
// copying keeps every byte.
const std::vector<std::pair<std::string, std::string>> kGameFiles = {
    {"halvard", "the game program"},
    {"data/a.txt", "first text"},
    {"data/z.TXT", std::string(130000, 'z')},  // more than two copy chunks
    {"data/empty.txt", ""},
    {"data/skip.me", "left out"},
    {"data/sub/b.bin", std::string("\0\1\2", 3)},
};

// Everything the install writes into the game folder, including uninstal.dat. Each of these must
// be gone after the uninstall.
const char* kInstalled[] = {"halvard.exe", "data/a.txt", "data/z.TXT", "data/empty.txt",
                            "data/sub/b.bin", "Install.exe", "uninstal.dat"};

// Creates the parent folders, then writes the text in binary mode so the contents are kept byte
// for byte.
void Write(const std::string& path, const std::string& text) {
  plat::fs::CreateDirectoryTree(path.substr(0, path.find_last_of('/')));
  std::ofstream(path, std::ios::binary) << text;
}

// Returns the process's exit code after it ends, or -1 when it cannot be started.
int RunProgram(const std::string& commandLine, const std::string& folder) {
  plat::proc::Process process;
  if (plat::proc::CreateProcess(commandLine, folder, process) != ERROR_SUCCESS) return -1;
  return static_cast<int>(process.WaitForExit());
}

// The medium: Install.exe with the game packed into its appended volume, files.ini inside too.
std::string StageMedium(const std::string& root) {
  std::string medium = root + "/cd";
  std::string program = medium + "/Install.exe";
  plat::fs::CreateDirectoryTree(medium);
  // The built installer becomes Install.exe on the medium, and the volume opened on it below is
  // added to that same file.
  EXPECT_TRUE(plat::fs::CopyFile(TALVEK_BINARY_DIR "/install/install", program, false));
  std::string staged = root + "/staged";
  for (const auto& [name, text] : kGameFiles) Write(staged + "/" + name, text);
  Write(staged + "/files.ini", kFilesIni);
  vqeCVolume volume;
  volume.Open(program.c_str(), 2, 2);
  // Each game file and files.ini are packed under their relative names, so the medium is the
  // single Install.exe.
  for (const auto& [name, text] : kGameFiles)
    volume.FilePack(name.c_str(), (staged + "/" + name).c_str(), nullptr, 0, -1);
  volume.FilePack("files.ini", (staged + "/files.ini").c_str(), nullptr, 0, -1);
  volume.Close();
  return program;
}

// group is a folder prefix inside the special folder, for example "Storm Reach/" for the programs
// menu, and is empty for the desktop.
std::string ShortcutPath(int folderId, const std::string& group) {
  std::string folder;
  plat::shell::SpecialFolder(folderId, folder);
  return folder + "/" + group + "Storm Reach.desktop";
}

TEST(RoundTripTest, InstallsEverythingAndRemovesItAgain) {
  std::string root = plat::env::SandboxRoot();
  std::string program = StageMedium(root);
  std::string folder = root + "/home/games/Storm Reach/";
  // The folder is passed without its trailing '/', while the stored Path must end with "\\".
  std::string given = folder.substr(0, folder.size() - 1);
  // This file sits beside the install folder and must survive the removal.
  Write(root + "/home/games/keep.txt", "beside the install folder");

  ASSERT_EQ(RunProgram("\"" + program + "\" --unattended --dir \"" + given + "\"", root), 0);

  for (const auto& [name, text] : kGameFiles) {
    // halvard is compared under the name the list renames it to.
    std::string target = folder + (name == "halvard" ? "halvard.exe" : name);
    if (name == "data/skip.me") {
      EXPECT_FALSE(plat::fs::Exists(target));
    } else {
      EXPECT_EQ(testing_support::ReadFile(target), text) << name;
    }
  }
  auto key = OpenAppKey();
  // The stored folder ends with a separator, as the old system's did.
  EXPECT_EQ(std::string(key->GetString(kInstallSection, "Path", "", nullptr)), given + "\\");
  EXPECT_EQ(key->GetInt(kInstallSection, "Mode", 0, nullptr), 2);
  EXPECT_EQ(key->GetInt(kInstallSection, "Complete", 0, nullptr), 1);
  std::string desktop = ShortcutPath(plat::shell::kDesktop, "");
  std::string programs = ShortcutPath(plat::shell::kPrograms, "Storm Reach/");
  EXPECT_NE(testing_support::ReadFile(desktop).find("--warp"), std::string::npos);
  EXPECT_TRUE(plat::fs::Exists(programs));
  EXPECT_TRUE(vqeIsAddRemProg("Storm Reach"));
  // A file the player added to the game folder must survive the uninstall, so only the installed
  // files and the emptied data folder go.
  Write(folder + "my notes.txt", "the player's own file");

  // The uninstall is run from the installed copy, with the game folder as its working folder.
  ASSERT_EQ(RunProgram("\"" + folder + "Install.exe\" #uninstall --unattended", folder), 0);

  for (const char* name : kInstalled) EXPECT_FALSE(plat::fs::Exists(folder + name)) << name;
  EXPECT_FALSE(plat::fs::Exists(folder + "data"));
  EXPECT_EQ(testing_support::ReadFile(folder + "my notes.txt"), "the player's own file");
  EXPECT_EQ(testing_support::ReadFile(root + "/home/games/keep.txt"), "beside the install folder");
  EXPECT_FALSE(plat::fs::Exists(desktop));
  EXPECT_FALSE(plat::fs::Exists(programs));
  EXPECT_FALSE(vqeIsAddRemProg("Storm Reach"));
  // The copies it ran from in the temporary folder are gone too, and nothing waits for a restart.
  EXPECT_FALSE(plat::fs::Exists(plat::env::RootPath(plat::env::Root::Temp) + "/rruninst.exe"));
  EXPECT_FALSE(plat::fs::Exists(plat::env::RootPath(plat::env::Root::Temp) + "/uninstal.dat"));
  EXPECT_FALSE(plat::fs::Exists(plat::fs::WindowsDirectory() + "/WININIT.INI"));
  EXPECT_TRUE(std::string(OpenAppKey()->GetString(kInstallSection, "Path", "", nullptr)).empty());
}

// With nothing installed, the uninstall must exit with a nonzero code.
TEST(RoundTripTest, UninstallWithoutAnInstallFails) {
  std::string root = plat::env::SandboxRoot();
  std::string program = StageMedium(root);
  EXPECT_NE(RunProgram("\"" + program + "\" #uninstall --unattended", root), 0);
}

}  // namespace
