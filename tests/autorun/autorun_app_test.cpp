// The menu program in this process (Qt offscreen), its commands starting small stand-in
// programs: shell scripts that record how they were started and, like our programs, tell the menu
// when they are ready.
#include "autorun_app.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "menu_fixture.h"
#include "sandbox.h"
#include "talvek/params.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/ui.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// One QApplication for the whole test binary, built on first use; Qt allows only one, and argc and
// argv must outlive it, hence the statics.
QApplication& Application() {
  static int argc = 1;
  static char name[] = "test_autorun";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

std::string Root() { return plat::env::SandboxRoot(); }

// A stand-in program: records "<name> <arguments>|<current folder>", closes its ready channel,
// waits until the test releases it (when asked to), runs `then` and ends.
void WriteStandIn(const std::string& path, bool waitForRelease, const std::string& then = "") {
  // The log line is the file name, the arguments joined by spaces, a '|' and the folder it ran in,
  // e.g. "Install.exe |<medium>" when started without arguments.
  std::string name = fs::path(path).filename().string();
  // Closing the descriptor named in TALVEK_READY_FD is the ready signal; eval is needed because
  // bash takes no descriptor number from a variable in a plain redirection.
  std::string script = "#!/bin/bash\necho \"" + name + " $*|$(pwd)\" >> \"$TALVEK_ROOT/started.log\"\n"
                       "eval \"exec ${TALVEK_READY_FD}>&-\"\n";
  if (waitForRelease) script += "while [ ! -e \"$TALVEK_ROOT/release\" ]; do sleep 0.02; done\n";
  script += then + "\n";
  menu_fixture::WriteText(path, script);
  // Made executable so the menu can start it directly; the #! line picks bash.
  chmod(path.c_str(), 0755);
}

std::string RegistrySet(const char* name, const char* type, const std::string& value) {
  return std::string(TALVEK_BINARY_DIR) + "/tools/talvek-reg/talvek-reg set 'HKCU\\Software\\Korvel\\Storm Reach\\Install' " +
         name + " " + type + " '" + value + "'\n";
}

// Writes the install record directly, for tests that begin with the game already installed.
void RecordInstall(int complete, int mode, const std::string& folder) {
  vqeCParReg registry(HKEY_CURRENT_USER, "");
  registry.SetInt(kInstallKey, "Complete", complete);
  registry.SetInt(kInstallKey, "Mode", mode);
  registry.SetString(kInstallKey, "Path", folder.c_str());
}

std::vector<std::string> Started() {
  return testing_support::Lines(ReadFile(Root() + "/started.log"));
}

class AutorunAppTest : public ::testing::Test {
 protected:
  // Each test gets the medium folder as its current directory, a five-button menu description, and
  // no log or release file left over.
  void SetUp() override {
    Application();
    medium_ = Root() + "/medium";
    game_ = Root() + "/Storm Reach";
    fs::create_directories(medium_ + "/info");
    fs::create_directories(game_);
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(medium_));
    menu_fixture::WriteMenuBitmaps({"play", "install", "uninstall", "trouble", "exit"});
    std::string ini = "[manager.autorun]\nbutton = play, install, uninstall, trouble, exit\npicture = background\n\n";
    int y = 100;
    for (const char* name : {"play", "install", "uninstall", "trouble", "exit"}) {
      // Play and install both sit at y = 100, and only one of them is visible at a time;
      // uninstall, trouble and exit follow at 120, 140 and 160.
      ini += menu_fixture::ButtonSection(name, 400, name == std::string("install") ? 100 : y);
      if (name != std::string("play")) y += 20;
    }
    menu_fixture::WriteText("DIB.INI", ini + menu_fixture::kBackgroundSection);
    fs::remove(Root() + "/started.log");
    fs::remove(Root() + "/release");
  }

  // Runs a command the way a click does, releasing a waiting stand-in once it has started and
  // noting whether the menu was hidden while it ran.
  void Click(AutorunApp& app, const std::string& label) {
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
      if (!fs::exists(Root() + "/started.log")) return;
      // Sampled before the release, so it shows the menu while the program still runs.
      hiddenWhileRunning_ = !app.Window()->isVisible();
      menu_fixture::WriteText(Root() + "/release", "");
      release.stop();
    });
    release.start(20);
    app.HandleCommand(label);
  }

  bool QuitPosted() {
    int code = -1;
    // True only when a quit was posted, with code 0.
    return plat::ui::GetBackend()->TakePendingQuit(code) && code == 0;
  }

  std::string medium_, game_;
  bool hiddenWhileRunning_ = false;
};

TEST_F(AutorunAppTest, InstallHidesTheMenuWaitsAndRefreshesTheButtons) {
  WriteStandIn(medium_ + "/Install.exe", true,
               RegistrySet("Complete", "dword", "1") + RegistrySet("Mode", "dword", "2") +
                   RegistrySet("Path", "sz", game_));
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  DibButtonManager& buttons = app.Window()->Manager();
  // Before installing: play hidden, install shown, uninstall disabled.
  EXPECT_FALSE(buttons.Find(ElementKind::Button, "play")->State() & kStateVisible);
  EXPECT_TRUE(buttons.Find(ElementKind::Button, "install")->State() & kStateVisible);
  EXPECT_FALSE(buttons.Find(ElementKind::Button, "uninstall")->State() & kStateEnabled);

  Click(app, "button.install");
  // The installer runs from the medium folder without arguments.
  EXPECT_EQ(Started(), std::vector<std::string>{"Install.exe |" + medium_});
  EXPECT_TRUE(hiddenWhileRunning_);
  EXPECT_TRUE(app.Window()->isVisible());
  EXPECT_EQ(app.State().installed, 1);
  EXPECT_EQ(app.State().folder, game_);
  EXPECT_TRUE(buttons.Find(ElementKind::Button, "play")->State() & kStateVisible);
  EXPECT_FALSE(buttons.Find(ElementKind::Button, "install")->State() & kStateVisible);
  EXPECT_TRUE(buttons.Find(ElementKind::Button, "uninstall")->State() & kStateEnabled);
  // Installing does not end the menu.
  EXPECT_FALSE(QuitPosted());
}

TEST_F(AutorunAppTest, PlayAndTroubleRunInTheInstallFolderAndTheMenuComesBack) {
  WriteStandIn(game_ + "/start.exe", true);
  WriteStandIn(game_ + "/Trouble.exe", true);
  // Mode 1 adds the medium's volumes to the search path after the installed folder's; mode 2 uses
  // only the installed folder's.
  struct Case {
    int mode;
    const char* label;
    std::string expected;
  } cases[] = {
      {2, "button.play", "start.exe File\\SearchPath=*.VOL|" + game_},
      {1, "button.play", "start.exe File\\SearchPath=*.VOL;" + medium_ + "/*.VOL|" + game_},
      {2, "button.trouble", "Trouble.exe |" + game_},
  };
  for (const Case& c : cases) {
    // Each case starts with a clean log, no release file and a fresh app.
    fs::remove(Root() + "/started.log");
    fs::remove(Root() + "/release");
    RecordInstall(1, c.mode, game_);
    AutorunApp app;
    ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
    hiddenWhileRunning_ = false;
    Click(app, c.label);
    EXPECT_EQ(Started(), std::vector<std::string>{c.expected}) << c.label;
    EXPECT_TRUE(hiddenWhileRunning_) << c.label;
    EXPECT_TRUE(app.Window()->isVisible()) << c.label;
    EXPECT_EQ(plat::fs::GetCurrentDirectory(), medium_) << "the menu's folder is put back";
  }
}

TEST_F(AutorunAppTest, UninstallStartsTheUninstallerAndEndsTheMenu) {
  WriteStandIn(game_ + "/Install.exe", false);
  RecordInstall(1, 2, game_);
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  app.HandleCommand("button.uninstall");
  // The uninstaller is the installer in the game folder, given "#uninstall".
  EXPECT_EQ(Started(), std::vector<std::string>{"Install.exe #uninstall|" + game_});
  EXPECT_TRUE(QuitPosted());
}

TEST_F(AutorunAppTest, MissingInstallFolderAndMissingProgramsAreReported) {
  // A folder that does not exist: play, trouble and uninstall each show a box naming it and start
  // nothing.
  RecordInstall(1, 2, Root() + "/gone");
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  for (const char* label : {"button.play", "button.trouble", "button.uninstall"}) app.HandleCommand(label);
  RecordInstall(1, 2, game_);
  app.RefreshInstallState();
  app.HandleCommand("button.trouble");  // the folder exists, Trouble.exe does not
  // The result is ignored here.
  QuitPosted();
  auto boxes = testing_support::MessageBoxes();
  // Three folder boxes plus one for the failed start of the missing Trouble.exe.
  ASSERT_EQ(boxes.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(boxes[i].text, "Nie odnaleziono pliku/foldera: \\n" + Root() + "/gone");
    EXPECT_EQ(boxes[i].caption, "Storm Reach");
    // 0x10 is the Win32 error-icon style.
    EXPECT_EQ(boxes[i].type, "0x10");
  }
  // rfind at position 0 checks that the text starts with the prefix.
  EXPECT_EQ(boxes[3].text.rfind("Nie powiodło się stworzenie procesu\\n", 0), 0u) << boxes[3].text;
  EXPECT_FALSE(fs::exists(Root() + "/started.log"));
  EXPECT_TRUE(app.Window()->isVisible());
}

TEST_F(AutorunAppTest, DocumentsAndTheHomePageGoToTheDesktopsOpener) {
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  for (const char* label : {"button.readme", "button.license", "button.ordering", "button.home", "button.nothing"})
    app.HandleCommand(label);
  // Each line is verb, target, an empty parameter field and a folder, tab-separated; the home page
  // has no folder, and "button.nothing" opens nothing.
  auto opened = testing_support::Lines(ReadFile(Root() + "/state/shell.log"));
  std::vector<std::string> expected = {"open\treadme.wri\t\t" + medium_ + "/info",
                                       "open\tlicense.wri\t\t" + medium_ + "/info",
                                       "open\torder.wri\t\t" + medium_ + "/info",
                                       "open\thttps://korvel.example/storm-reach/\t\t"};
  EXPECT_EQ(opened, expected);
}

TEST_F(AutorunAppTest, DirectXIsAskedForAndAnsweredByTheBuiltInCheck) {
  // Scripted answers, one per box in order; the expected list shows them as their Win32 codes: No
  // 7, Yes 6, OK 1.
  menu_fixture::WriteText(Root() + "/msgbox-script", "IDNO\nIDYES\nIDOK\nIDYES\nIDOK\nIDYES\n");
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  app.HandleCommand("button.directx");  // No: nothing happens
  app.HandleCommand("button.directx");  // Yes, but the medium has no set-up library
  fs::create_directories(medium_ + "/DirectX");
  menu_fixture::WriteText(medium_ + "/DirectX/DSETUP.DLL", "marker");
  // TALVEK_DSETUP_RESULT sets what the built-in check returns; with -6 the expected fifth box is
  // the disk-space error.
  setenv("TALVEK_DSETUP_RESULT", "-6", 1);
  app.HandleCommand("button.directx");
  setenv("TALVEK_DSETUP_RESULT", "1", 1);
  // Called directly so its result can be checked; result 1 leads to the restart question, answered
  // Yes.
  EXPECT_TRUE(app.InstallDirectX());  // success that asks for a restart: Yes
  unsetenv("TALVEK_DSETUP_RESULT");
  auto boxes = testing_support::MessageBoxes();
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.text + " -> " + box.answer);
  std::string question = "Czy jesteś pewien, że chcesz zainstalować sterowniki DirectX?";
  std::vector<std::string> expected = {
      question + " -> 7",
      question + " -> 6",
      "Nie odnaleziono plików DSETUP.DLL/DSETUIP16.DLL. Nie można zainstalować DirectX -> 1",
      question + " -> 6",
      "Błąd instalacji DirectX!\\nZbyt mało miejsca na dysku. -> 1",
      "Instalacja DirectX zakończona pomyślnie.\\nMusisz zamknąć Windows i uruchomić ponownie aby "
      "zaktywować DirectX.\\n\\nCzy chcesz zamknąć system teraz?\\n -> 6"};
  EXPECT_EQ(texts, expected);
  // The restart is recorded, never carried out.
  EXPECT_TRUE(fs::exists(Root() + "/state/restart-requested"));
}

TEST_F(AutorunAppTest, ExitAndTheMissingMenuDescription) {
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  // Command labels match in any case.
  app.HandleCommand("BUTTON.EXIT");
  EXPECT_TRUE(QuitPosted());
}

TEST_F(AutorunAppTest, NoMenuDescriptionGivesAnEmptyMenu) {
  fs::remove(medium_ + "/DIB.INI");
  AutorunApp app;
  ASSERT_EQ(app.Start(), AutorunApp::StartResult::Started);
  // Without DIB.INI the menu still starts, with no elements.
  EXPECT_EQ(app.Window()->Manager().ElementCount(), 0u);
}

}  // namespace
}  // namespace autorun
