// The built programs: one menu at a time, the menu drawn into a picture before and after an
// install, and Trouble's report.
#include <QImage>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "menu/install_state.h"
#include "menu_fixture.h"
#include "sandbox.h"
#include "talvek/core.h"
#include "talvek/params.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"
#include "trouble/trouble_window.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

// The built menu program. Each fixture test starts it as its own process.
const std::string kMenuProgram = std::string(TALVEK_BINARY_DIR) + "/autorun/autorun";

// Sets up a `medium` folder under the sandbox root and makes it the current directory. It then
// writes the bitmaps and a `DIB.INI` in which `play` and `install` share (400,100) and `uninstall`
// lies just below at (400,120). Which button shows at the shared spot depends on the install
// record.
class AutorunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    medium_ = plat::env::SandboxRoot() + "/medium";
    fs::create_directories(medium_);
    // `DIB.INI`, the bitmaps and the screenshots all use relative names, so they only land in the
    // medium if this succeeds.
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(medium_));
    menu_fixture::WriteMenuBitmaps({"play", "install", "uninstall"});
    menu_fixture::WriteText(
        "DIB.INI", "[manager.autorun]\nbutton = play, install, uninstall\npicture = background\n\n" +
                       menu_fixture::ButtonSection("play", 400, 100) +
                       menu_fixture::ButtonSection("install", 400, 100) +
                       menu_fixture::ButtonSection("uninstall", 400, 120) + menu_fixture::kBackgroundSection);
  }
  // Quotes the program path so a blank in the build folder does not split it. The program starts
  // with the medium as its working directory, and the return value is its exit code. A failed
  // start is only recorded as a failure, and the wait still runs.
  DWORD Run(const std::string& arguments) {
    plat::proc::Process process;
    EXPECT_EQ(plat::proc::CreateProcess("\"" + kMenuProgram + "\" " + arguments, medium_, process), ERROR_SUCCESS);
    return process.WaitForExit();
  }
  std::string medium_;
};

// Drops the alpha channel so screen pixels compare with the fixture's RGB colours.
menu_fixture::Colour PixelOf(const QImage& image, int x, int y) {
  QRgb p = image.pixel(x, y);
  return {static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p))};
}

TEST_F(AutorunProgramTest, ScreenshotShowsTheButtonsOfTheInstallState) {
  ASSERT_EQ(Run("--screenshot before.png"), 0u);
  QImage before("before.png");
  ASSERT_EQ(before.size(), QSize(640, 480));
  // (405,105) lies inside the shared `play`/`install` spot and (405,125) inside `uninstall`.
  EXPECT_EQ(PixelOf(before, 405, 105), menu_fixture::kEnabled);   // "install"
  EXPECT_EQ(PixelOf(before, 405, 125), menu_fixture::kDisabled);  // "uninstall"
  EXPECT_EQ(PixelOf(before, 5, 5), menu_fixture::kBackground);

  // These values make a full install: `ReadInstallState` gives installed 1, mode 2 for this
  // record.
  vqeCParReg registry(HKEY_CURRENT_USER, "");
  registry.SetInt(kInstallKey, "Complete", 1);
  registry.SetInt(kInstallKey, "Mode", 2);
  registry.SetString(kInstallKey, "Path", "/games/sr");
  // A colour told apart from "install": the play bitmap's enabled band.
  menu_fixture::WriteBands("play.bmp", 40, 10, {{1, 2, 3}, menu_fixture::kSelected, menu_fixture::kPushed, menu_fixture::kDisabled});
  // A new process reads the registry and the rewritten `play.bmp` afresh. In this state `play`
  // takes the shared spot and `uninstall` becomes enabled.
  ASSERT_EQ(Run("--screenshot after.png"), 0u);
  QImage after("after.png");
  EXPECT_EQ(PixelOf(after, 405, 105), (menu_fixture::Colour{1, 2, 3}));  // "play"
  EXPECT_EQ(PixelOf(after, 405, 125), menu_fixture::kEnabled);           // "uninstall"
}

TEST_F(AutorunProgramTest, ASecondMenuEndsAtOnce) {
  plat::proc::Process first;
  // The first menu runs with no arguments, so it stays open after signalling that it is ready.
  ASSERT_EQ(plat::proc::CreateProcess("\"" + kMenuProgram + "\"", medium_, first), ERROR_SUCCESS);
  EXPECT_EQ(first.WaitUntilReady(), plat::proc::ReadyResult::Signalled);
  // A second menu exits with 0 and leaves the first one running. `SIGTERM` then ends the first,
  // and `WaitForExit` collects it so it does not outlive the test.
  EXPECT_EQ(Run(""), 0u);
  EXPECT_FALSE(first.HasExited());
  kill(first.Id(), SIGTERM);
  first.WaitForExit();
}

TEST_F(AutorunProgramTest, AnUnreadableMenuDescriptionEndsTheMenu) {
  // The file becomes 64u << 20 = 67,108,864 bytes. The program must fail, write no screenshot, and
  // show exactly one message box under the name `autorun`.
  fs::resize_file("DIB.INI", 64u << 20);  // far too large to be a menu description
  DWORD code = Run("--screenshot none.png");
  EXPECT_NE(code, 0u);
  EXPECT_FALSE(fs::exists("none.png"));
  auto boxes = testing_support::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].program, "autorun");
}

TEST(Trouble, ReportsTheSystemAndResetsOnlyTheSettings) {
  // The engine may already have been started by an earlier test in the same process, so either
  // result passes.
  ASSERT_TRUE(vqeNoWindowInitEngine() || vqeIsEngineInitialized());
  QString report = TroubleWindow::ReportText();
  EXPECT_TRUE(report.contains("physical memory total")) << report.toStdString();
  EXPECT_TRUE(report.contains("Gra nie jest zainstalowana."));

  vqeCParReg registry(HKEY_CURRENT_USER, "");
  const char* key = "Software\\Korvel\\Storm Reach\\global data";
  registry.SetInt(key, "sound_volume", 20);
  registry.SetInt(key, "interlaced", 1);
  const unsigned char saves[4] = {1, 2, 3, 4};
  registry.SetBinary(key, "keyboard_state", saves, 4);
  // The reset must put `sound_volume` at 100 and `interlaced` at 0, and leave the `keyboard_state`
  // bytes alone.
  ASSERT_TRUE(TroubleWindow::ResetGameSettings());
  EXPECT_EQ(registry.GetInt(key, "sound_volume", 0, nullptr), 100);
  // The default of 9 tells a value reset to 0 apart from a deleted one, which would read back as
  // 9.
  EXPECT_EQ(registry.GetInt(key, "interlaced", 9, nullptr), 0);
  unsigned char kept[4] = {};
  DWORD length = 4;
  // `GetBinary` returns the byte count. `kept[3]` being 4 shows the stored bytes survived
  // unchanged.
  EXPECT_EQ(registry.GetBinary(key, "keyboard_state", kept, &length), 4);
  EXPECT_EQ(kept[3], 4);
}

}  // namespace
}  // namespace autorun
