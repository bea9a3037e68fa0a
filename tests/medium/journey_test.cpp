// The whole journey over the staged medium (`make cd`), as a player makes it: the start menu's
// install command runs Install.exe from the medium, its play command runs the installed logo
// player, which shows the video and starts the game, and the uninstall command removes it all
// again. The menu runs in this process (Qt offscreen); everything else is the real programs.
//
// The installer and the uninstaller are told to work without a window (--unattended); the game
// is told to replay a recorded run of the first level through its "Game\Options" parameter, the
// one way to reach a game that the logo player starts without arguments.
#include <QApplication>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "autorun_app.h"
#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/shell.h"
#include "talvek/system.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

const std::string kMedium = TALVEK_BINARY_DIR "/stage/medium";
const std::string kRegistryTool = TALVEK_BINARY_DIR "/tools/talvek-reg/talvek-reg";
const std::string kDemo = TALVEK_FIXTURES_DIR "/demos/level01_exit.demo";

QApplication& Application() {
  static int argc = 1;
  static char name[] = "test_medium";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

// Standard output of this process and of every program it starts goes to a file for the time
// of the journey, so that what the installer and the game print can be read back.
class OutputCapture {
 public:
  explicit OutputCapture(const std::string& path) : path_(path) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), STDOUT_FILENO);
    std::fclose(file);
  }
  ~OutputCapture() { Stop(); }
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stdout);
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
      saved_ = -1;
    }
    return ReadFile(path_);
  }

 private:
  std::string path_;
  int saved_ = -1;
};

std::string ProgramOutput(const std::string& commandLine) {
  std::string path = plat::env::SandboxRoot() + "/tool-output.txt";
  std::string output;
  {
    OutputCapture capture(path);
    plat::proc::Process process;
    if (plat::proc::CreateProcess(commandLine, "", process) == ERROR_SUCCESS) process.WaitForExit();
    output = capture.Stop();
  }
  fs::remove(path);
  return output;
}

// Everything the root holds: every folder and file, and every registry key and value (both
// hives, as the registry tool exports them; the registry's own database files are left out of
// the files). Kept apart: the programs' logs in the temporary folder and the single-instance locks
// in the runtime folder, which a run is meant to leave (the runtime folder is emptied when the
// session ends).
struct RootListing {
  std::set<std::string> entries;
  std::set<std::string> runTraces;
};

RootListing ListRoot(const std::set<std::string>& ignored) {
  RootListing listing;
  std::string root = plat::env::SandboxRoot();
  fs::path temp = plat::env::RootPath(plat::env::Root::Temp);
  fs::path runtime = plat::env::RootPath(plat::env::Root::Runtime);
  fs::path registry = fs::path(plat::reg::HivePath(HKEY_CURRENT_USER)).parent_path();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().string().substr(root.size() + 1);
    if (ignored.count(name) || entry.path().parent_path() == registry) continue;
    bool trace = (entry.path().parent_path() == temp && entry.path().extension() == ".log") ||
                 entry.path().parent_path() == runtime;
    (trace ? listing.runTraces : listing.entries).insert((entry.is_directory() ? "folder   " : "file     ") + name);
  }
  for (const std::string& line : testing_support::Lines(ProgramOutput(kRegistryTool + " export")))
    if (!line.empty() && line[0] != ';') listing.entries.insert("registry " + line);
  return listing;
}

void PrintListing(const char* title, const RootListing& listing) {
  std::printf("%s: %zu entries, and %zu logs and locks\n", title, listing.entries.size(),
              listing.runTraces.size());
  for (const std::string& entry : listing.entries) std::printf("  %s\n", entry.c_str());
  for (const std::string& trace : listing.runTraces) std::printf("  %s (log or lock)\n", trace.c_str());
}

// The root as the account of a player who has used the desktop before: the standard folders
// (desktop, the applications menu, the system folders, a games folder) and the standard registry
// keys exist. What the journey adds must be gone again at its end.
void FurnishAccount(const std::string& gamesFolder) {
  std::string desktop, programs;
  plat::shell::SpecialFolder(plat::shell::kDesktop, desktop);
  plat::shell::SpecialFolder(plat::shell::kPrograms, programs);
  for (const std::string& folder : {desktop, programs, gamesFolder, plat::fs::SystemDirectory(),
                                    plat::env::RootPath(plat::env::Root::Runtime)})
    ASSERT_TRUE(plat::fs::CreateDirectoryTree(folder)) << folder;
  std::string keys = plat::env::SandboxRoot() + "/standard-keys.reg";
  std::ofstream(keys) << ("[HKCU\\Software]\n[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall]\n");
  ProgramOutput(kRegistryTool + " import " + keys);
  fs::remove(keys);
}

// The game outlives the logo player that started it; this process adopts it (as a subreaper)
// and waits for it here. Its exit code, or -1 when it did not end in time.
int WaitForOrphanedGame(std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (pid < 0) return -1;  // no child at all: the game never started
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

std::string DesktopEntry(int folderId, const std::string& group) {
  std::string folder;
  plat::shell::SpecialFolder(folderId, folder);
  return folder + "/" + group + "Storm Reach.desktop";
}

// The maker's key stays: the maker's other products keep their keys below it, and the registry
// never deletes it.
const char kMakerKey[] = "registry [HKCU\\Software\\Korvel]";

// The staged medium's menu, run in this process; the programs its buttons start are the real ones.
class MediumMenu {
 public:
  MediumMenu() {
    EXPECT_TRUE(plat::fs::SetCurrentDirectory(kMedium));
    EXPECT_EQ(app_.Start(), autorun::AutorunApp::StartResult::Started);
  }
  autorun::AutorunApp& App() { return app_; }
  bool Button(const char* name, unsigned bit) {
    return (app_.Window()->Manager().Find(autorun::ElementKind::Button, name)->State() & bit) != 0;
  }

 private:
  autorun::AutorunApp app_;
};

TEST(Journey, TheMediumInstallsStartsTheGameAndUninstallsWithoutLeavingAnything) {
  Application();
  for (const char* name : {"autorun", "DIB.INI", "files.ini", "Install.exe", "Trouble.exe", "logo.avi",
                           "background.bmp", "info/readme.wri", "directx/dsetup.dll"})
    ASSERT_TRUE(plat::fs::Exists(kMedium + "/" + name)) << name << " is not on the staged medium (make cd)";
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::string root = plat::env::SandboxRoot();
  std::string games = root + "/home/games";
  std::string folder = games + "/Storm Reach";
  const std::set<std::string> testFiles = {"journey.out", "tool-output.txt"};
  FurnishAccount(games);
  RootListing before = ListRoot(testFiles);

  OutputCapture capture(root + "/journey.out");
  double installSeconds = 0;
  {
    MediumMenu menu;
    autorun::AutorunApp& app = menu.App();
    EXPECT_TRUE(menu.Button("install", autorun::kStateVisible));
    EXPECT_FALSE(menu.Button("play", autorun::kStateVisible));

    // The install button's command, "Install.exe" from the medium, without a window.
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(app.RunProgram(nullptr, "Install.exe --unattended --dir \"" + folder + "\"", nullptr, false));
    installSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    app.RefreshInstallState();
    EXPECT_EQ(app.State().installed, 1);
    EXPECT_TRUE(menu.Button("play", autorun::kStateVisible));
    EXPECT_TRUE(menu.Button("uninstall", autorun::kStateEnabled));
    for (const char* name : {"halvard.exe", "libTalvek.so", "start.exe", "logo.avi", "Install.exe", "Trouble.exe",
                             "uninstal.dat", "data/levels", "data/level01/level", "data/sprites"})
      EXPECT_TRUE(plat::fs::Exists(folder + "/" + name)) << name;
    EXPECT_FALSE(plat::fs::Exists(folder + "/data/medium")) << "the medium's own files are not installed";
    EXPECT_TRUE(vqeIsAddRemProg("Storm Reach"));
    for (const std::string& entry : {DesktopEntry(plat::shell::kDesktop, ""),
                                     DesktopEntry(plat::shell::kPrograms, "Storm Reach/")})
      EXPECT_NE(ReadFile(entry).find(folder + "/start.exe"), std::string::npos) << entry << " starts the logo player";

    // The play button's command: the logo player in the install folder, which starts the game.
    setenv("Game\\Options", ("--timedemo \"" + kDemo + "\"").c_str(), 1);
    EXPECT_EQ(app.HandleCommand("button.play"), 0);
    int gameExit = WaitForOrphanedGame(std::chrono::seconds(240));
    unsetenv("Game\\Options");
    EXPECT_EQ(gameExit, 0) << "the game started by the logo player ends after the recorded run";

    // The uninstall button's command, "Install.exe #uninstall" in the install folder, without a
    // window; this menu waits for it.
    ASSERT_TRUE(app.RunProgram(folder.c_str(), "Install.exe #uninstall --unattended", nullptr, false));
    app.RefreshInstallState();
    EXPECT_TRUE(menu.Button("install", autorun::kStateVisible));
    EXPECT_FALSE(menu.Button("uninstall", autorun::kStateEnabled));
  }
  std::string output = capture.Stop();
  std::printf("%s", output.c_str());
  EXPECT_NE(output.find("timedemo: "), std::string::npos) << "the game replayed the recorded run";
  EXPECT_NE(output.find("Storm Reach zostało odinstalowane."), std::string::npos);
  EXPECT_EQ(output.find("FAILED"), std::string::npos);
  uintmax_t mediumBytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kMedium))
    if (entry.is_regular_file()) mediumBytes += entry.file_size();
  std::printf("The medium: %ju bytes; the unattended install took %.2f s\n", mediumBytes, installSeconds);

  RootListing after = ListRoot(testFiles);
  PrintListing("The root before the journey", before);
  PrintListing("The root after the journey", after);
  after.entries.erase(kMakerKey);
  EXPECT_EQ(after.entries, before.entries) << "something of ours was left in the root";
  EXPECT_TRUE(testing_support::MessageBoxes().empty());
}

}  // namespace
