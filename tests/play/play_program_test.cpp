// The built player, run as the menu runs it: in the game folder, with the game's volume settings
// on its command line (which it ignores).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "play_fixture.h"
#include "talvek/plat/proc.h"

namespace play_test {
namespace {

const std::string kPlayer = std::string(TALVEK_BINARY_DIR) + "/play/play";
const char* kBoxCaption = "Debug assertion failed";
const char* kBoxType = "0x12010";  // error icon, task-modal, brought to the front

class PlayProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteStandInGame(); }

  plat::proc::Process Start(const std::string& extra = "") {
    plat::proc::Process process;
    std::string line = "\"" + kPlayer + "\" File\\SearchPath=*.VOL --first-frame first.bmp --sync-log sync.log " + extra;
    EXPECT_EQ(plat::proc::CreateProcess(line, GameFolder(), process), ERROR_SUCCESS);
    return process;
  }
  DWORD Run(const std::string& extra = "") { return Start(extra).WaitForExit(); }
};

struct PlacementCase {
  int width, height;
  int top, bottom;  // of the picture on the 640 x 480 screen
};

class PlacementTest : public PlayProgramTest, public ::testing::WithParamInterface<PlacementCase> {};

// The first picture fills the rows from top to bottom across the whole width, stretched so that
// the middle of the picture lands on the middle of the screen; the bars above and below are black.
TEST_P(PlacementTest, FirstPictureIsPlacedWithItsBars) {
  const PlacementCase& c = GetParam();
  AviRecipe recipe;
  recipe.width = c.width;
  recipe.height = c.height;
  recipe.frames = 4;
  WriteLogo(recipe);
  ASSERT_EQ(Run(), 0u);
  Picture first(GameFolder() + "/first.bmp");
  ASSERT_TRUE(first.Loaded());
  ASSERT_EQ(first.Width(), 640);
  ASSERT_EQ(first.Height(), 480);
  Colour left = PictureColour(recipe, true, 0), right = PictureColour(recipe, false, 0);
  if (c.top > 0) {
    EXPECT_EQ(first.At(5, c.top - 1), kBlack);
  }
  if (c.bottom < 480) {
    EXPECT_EQ(first.At(634, c.bottom), kBlack);
  }
  EXPECT_EQ(first.At(0, c.top), left);
  EXPECT_EQ(first.At(319, c.bottom - 1), left);
  EXPECT_EQ(first.At(320, c.top), right);
  EXPECT_EQ(first.At(639, c.bottom - 1), right);
  EXPECT_EQ(GameStarts(true), std::vector<std::string>{"started after the picture at 0.3000"});
  EXPECT_TRUE(testing_support::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementTest,
                         ::testing::Values(PlacementCase{320, 200, 40, 440},   // doubled, bars
                                           PlacementCase{320, 240, 0, 480},    // doubled, no bars
                                           PlacementCase{400, 300, 90, 390},   // stretched to 640
                                           PlacementCase{400, 120, 180, 300}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Wider than the screen: an empty destination, so the first copy fails and only black is shown;
// the route still counts and the game starts.
TEST_F(PlayProgramTest, AVideoWiderThanTheScreenShowsBlackAndStartsTheGame) {
  AviRecipe recipe;
  recipe.width = 700;
  recipe.height = 300;
  recipe.frames = 4;
  WriteLogo(recipe);
  ASSERT_EQ(Run(), 0u);
  Picture first(GameFolder() + "/first.bmp");
  ASSERT_TRUE(first.Loaded());
  for (int y : {0, 239, 240, 479})
    for (int x : {0, 320, 639}) EXPECT_EQ(first.At(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(GameStarts(true), std::vector<std::string>{"started after the picture at 0.0000"});
}

// The fallback route: the picture at double size in the middle of the black full-screen window.
TEST_F(PlayProgramTest, TheFallbackShowsTheVideoAtDoubleSizeCentred) {
  AviRecipe recipe;
  recipe.frames = 4;
  WriteLogo(recipe);
  setenv("TALVEK_PLAY_ROUTE", "mci", 1);
  DWORD code = Run();
  unsetenv("TALVEK_PLAY_ROUTE");
  ASSERT_EQ(code, 0u);
  Picture first(GameFolder() + "/first.bmp");
  ASSERT_TRUE(first.Loaded());
  int x = (first.Width() - 640) / 2, y = (first.Height() - 480) / 2;
  ASSERT_GT(x, 0);
  ASSERT_GT(y, 0);
  EXPECT_EQ(first.At(x - 1, y), kBlack);
  EXPECT_EQ(first.At(x, y - 1), kBlack);
  EXPECT_EQ(first.At(x, y), PictureColour(recipe, true, 0));
  EXPECT_EQ(first.At(x + 319, y + 479), PictureColour(recipe, true, 0));
  EXPECT_EQ(first.At(x + 320, y), PictureColour(recipe, false, 0));
  EXPECT_EQ(first.At(x + 639, y + 479), PictureColour(recipe, false, 0));
  EXPECT_EQ(first.At(x + 640, y + 479), kBlack);
  EXPECT_EQ(first.At(x + 639, y + 480), kBlack);
  EXPECT_EQ(GameStarts(true), std::vector<std::string>{"started after the picture at 0.3000"});
}

// Start-up failures, each forced at its point: the boxes in order, exit code 1, no game.
TEST_F(PlayProgramTest, StartUpFailuresShowTheirBoxes) {
  AviRecipe recipe;
  recipe.frames = 2;
  WriteLogo(recipe);
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"module-handle", {"Expression: NULL == g_hMainInstance"}},
      {"register-class", {"Expression: ! RegisterClass (&wc)", "Expression: ! InitMainWindow ()"}},
      {"create-window", {"Expression: hWnd == NULL", "Expression: ! InitMainWindow ()"}},
  };
  for (const auto& [point, boxes] : cases) {
    std::filesystem::remove(Root() + "/msgbox.log");
    setenv("TALVEK_FAIL", point, 1);
    DWORD code = Run();
    unsetenv("TALVEK_FAIL");
    EXPECT_EQ(code, 1u) << point;
    std::vector<std::string> texts;
    for (const auto& box : testing_support::MessageBoxes()) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, kBoxCaption) << point;
    }
    EXPECT_EQ(texts, boxes) << point;
    EXPECT_TRUE(GameStarts(false).empty()) << point;
  }
}

struct FailureCase {
  const char* name;
  std::string logo;  // the bytes of "logo.avi"; empty for no file
  DWORD exitCode;
  std::vector<std::string> boxes;
  bool gameStarts;
};

std::string CutShort(const AviRecipe& recipe, double keep) {
  WriteAvi(GameFolder() + "/whole.avi", recipe);
  std::string bytes = testing_support::ReadFile(GameFolder() + "/whole.avi");
  return bytes.substr(0, static_cast<size_t>(bytes.size() * keep));
}

std::string NoPictures() {
  AviRecipe recipe;
  recipe.video = false;
  WriteAvi(GameFolder() + "/sound.avi", recipe);
  return testing_support::ReadFile(GameFolder() + "/sound.avi");
}

std::string Garbage() {
  std::string header = "RIFF\x10\x00\x00\x00" "AVI LIST";
  return header + std::string(4000, '\x5A');
}

// What a file that cannot be shown does: a file that cannot be opened fails both routes with the
// video window's box and no game; a file whose pictures run out or go missing after the screen is
// set up ends the video early and the game still starts.
TEST_F(PlayProgramTest, FilesThatCannotBeShown) {
  const std::string kOpenBox = "Expression: 0 != MCIWndOpen (g_hwndMCIWnd, lpszFile, NULL)";
  AviRecipe whole;
  whole.frames = 20;
  std::vector<FailureCase> cases = {
      {"missing", "", 1, {kOpenBox}, false},
      {"not a video", "just some text\n", 1, {kOpenBox}, false},
      {"damaged header", Garbage(), 1, {kOpenBox}, false},
      {"no video stream", NoPictures(), 0, {}, true},
      {"cut off half way", CutShort(whole, 0.5), 0, {}, true},
  };
  for (const FailureCase& c : cases) {
    std::filesystem::remove(Root() + "/started.log");
    std::filesystem::remove(Root() + "/msgbox.log");
    std::filesystem::remove(GameFolder() + "/logo.avi");
    if (!c.logo.empty()) std::ofstream(GameFolder() + "/logo.avi", std::ios::binary) << c.logo;
    EXPECT_EQ(Run(), c.exitCode) << c.name;
    std::vector<std::string> texts;
    for (const auto& box : testing_support::MessageBoxes()) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, kBoxCaption) << c.name;
      EXPECT_EQ(box.type, kBoxType) << c.name;
    }
    EXPECT_EQ(texts, c.boxes) << c.name;
    EXPECT_EQ(GameStarts(c.gameStarts).size(), c.gameStarts ? 1u : 0u) << c.name;
  }
}

// Sound and pictures in step: no picture is shown before the sound has reached its time, none
// lags it by more than a few pictures, and all of the sound reaches the device.
TEST_F(PlayProgramTest, PicturesFollowTheSound) {
  AviRecipe recipe;
  recipe.frames = 30;
  recipe.fps = 15;
  WriteLogo(recipe);
  ASSERT_EQ(Run(), 0u);
  auto lines = testing_support::Lines(testing_support::ReadFile(GameFolder() + "/sync.log"));
  ASSERT_FALSE(lines.empty());
  double lastDue = -1, lastQueued = 0;
  int shown = 0;
  for (const std::string& line : lines) {
    double due = 0, clock = 0, queued = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &due, &clock, &queued), 3) << line;
    EXPECT_GE(clock, due) << line;
    EXPECT_LT(clock - due, 0.5) << line;
    EXPECT_GE(due, lastDue) << line;  // the last picture stays while the sound ends
    lastDue = due;
    lastQueued = queued;
    ++shown;
  }
  EXPECT_GE(shown, 20);  // a late picture may be skipped, never most of them
  EXPECT_NEAR(lastDue, 29.0 / 15, 0.01);
  EXPECT_NEAR(lastQueued, 2.0, 0.05);
}

// Without sound the pictures follow the system clock, to the last one. (The file's name is
// found whatever its case.)
TEST_F(PlayProgramTest, PicturesWithoutSoundPlayToTheEnd) {
  AviRecipe recipe;
  recipe.audio = false;
  recipe.frames = 10;
  WriteLogo(recipe);
  std::filesystem::rename(GameFolder() + "/logo.avi", GameFolder() + "/Logo.AVI");
  ASSERT_EQ(Run(), 0u);
  auto lines = testing_support::Lines(testing_support::ReadFile(GameFolder() + "/sync.log"));
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    double due = 0, clock = 0, queued = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &due, &clock, &queued), 3) << line;
    EXPECT_GE(clock, due) << line;
    EXPECT_EQ(queued, 0) << line;
  }
  EXPECT_EQ(GameStarts(true), std::vector<std::string>{"started after the picture at 0.9000"});
}

TEST_F(PlayProgramTest, ASecondPlayerEndsAtOnceWithoutStartingTheGame) {
  AviRecipe recipe;
  recipe.frames = 60;
  WriteLogo(recipe);
  plat::proc::Process first = Start();
  // The first player holds the claim once its picture log exists.
  for (int i = 0; i < 500 && !std::filesystem::exists(GameFolder() + "/sync.log"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  plat::proc::Process second;
  ASSERT_EQ(plat::proc::CreateProcess("\"" + kPlayer + "\"", GameFolder(), second), ERROR_SUCCESS);
  EXPECT_EQ(second.WaitForExit(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/started.log"));
  EXPECT_TRUE(testing_support::MessageBoxes().empty());
  EXPECT_FALSE(first.HasExited());
  kill(first.Id(), SIGTERM);
  first.WaitForExit();
}

}  // namespace
}  // namespace play_test
