// Keys during the video, in both routes: Escape, any key with Alt and F10 cut it short, closing
// the window too; other keys do not. Either way the game is started once, after the video.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "logo_player.h"
#include "play_fixture.h"
#include "talvek/plat/fs.h"
#include "talvek/sdl/single_instance.h"

namespace play_test {
namespace {

struct KeyCase {
  const char* name;
  SDL_EventType type;
  SDL_Keycode key;
  Uint16 modifiers;
  bool cutsShort;
};

const KeyCase kKeys[] = {
    {"Escape", SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, true},
    {"AltX", SDL_KEYDOWN, SDLK_x, KMOD_LALT, true},
    {"AltEnter", SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, true},
    {"F10", SDL_KEYDOWN, SDLK_F10, KMOD_NONE, true},
    {"WindowClosed", SDL_QUIT, SDLK_UNKNOWN, KMOD_NONE, true},
    {"LetterA", SDL_KEYDOWN, SDLK_a, KMOD_NONE, false},
    {"Space", SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, false},
};

// The video lasts 3 s; the key comes 0.4 s in, or later when no picture has been shown by then.
constexpr int kPictures = 30;
constexpr Uint32 kKeyDelayMs = 400;
constexpr Uint32 kRetryMs = 50;

bool PictureShown() {
  std::error_code error;
  return std::filesystem::file_size(GameFolder() + "/sync.log", error) > 0 && !error;
}

Uint32 PushKey(Uint32, void* param) {
  if (!PictureShown()) return kRetryMs;
  const KeyCase& c = *static_cast<const KeyCase*>(param);
  SDL_Event event{};
  event.type = c.type;
  if (c.type == SDL_KEYDOWN) {
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = c.key;
    event.key.keysym.mod = c.modifiers;
  }
  SDL_PushEvent(&event);
  return 0;
}

class PlayKeysTest : public ::testing::TestWithParam<std::tuple<const char*, KeyCase>> {
 protected:
  void SetUp() override {
    WriteStandInGame();
    AviRecipe recipe;
    recipe.frames = kPictures;
    WriteLogo(recipe);
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(GameFolder()));
    setenv("TALVEK_PLAY_ROUTE", std::get<0>(GetParam()), 1);
  }
  void TearDown() override {
    unsetenv("TALVEK_PLAY_ROUTE");
    plat::sdl::ReleaseSingleInstance();
    SDL_Quit();
  }
};

TEST_P(PlayKeysTest, KeyEndsTheVideoOrNot) {
  const KeyCase& c = std::get<1>(GetParam());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  SDL_TimerID timer = SDL_AddTimer(kKeyDelayMs, PushKey, const_cast<KeyCase*>(&c));
  EXPECT_EQ(play::RunLogoPlayer({"--sync-log", "sync.log"}), 0);
  SDL_RemoveTimer(timer);
  auto starts = GameStarts(true);
  ASSERT_EQ(starts.size(), 1u);
  double lastPicture = -1;
  ASSERT_EQ(std::sscanf(starts[0].c_str(), "started after the picture at %lf", &lastPicture), 1) << starts[0];
  if (c.cutsShort) {
    EXPECT_LT(lastPicture, 2.0);
  } else {
    EXPECT_DOUBLE_EQ(lastPicture, (kPictures - 1) / 10.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayKeysTest,
                         ::testing::Combine(::testing::Values("streams", "mci"), ::testing::ValuesIn(kKeys)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace play_test
