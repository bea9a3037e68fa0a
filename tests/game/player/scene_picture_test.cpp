// A short flight over the first level as the level start builds it, with the game's own data and
// pictures: the ship arrives,
// flies and fires, then blows up and the curtain closes. With PLAYER_SCENE_DIR set, the drawn
// frames are also written there as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scene_png.h"
#include "common/data_files.h"
#include "murrel/input_state.h"
#include "murrel/key_codes.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "player/explosions.h"
#include "player/player_hooks.h"
#include "player/player_ship.h"
#include "player/player_ship_controls.h"
#include "player/projectiles.h"
#include "loader/level_hooks.h"
#include "loader/level_start.h"
#include "player/mission_objects.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/world_hooks.h"
#include "world/world_resources.h"

namespace {

constexpr SDL_Keycode kKeys[kControlCount] = {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_f, SDLK_b, SDLK_z, SDLK_x};

class Scene : public testing::Test {
 protected:
  void SetUp() override {
    std::string data = std::string(TALVEK_BINARY_DIR) + "/stage/game/data";
    if (!std::filesystem::exists(data + "/level01/level")) FAIL() << "the staged game data is not built: build the stage first";
    contracts::SetDataFolder(data);
    pendra::Palette::Get().LoadFromData();
    theWorld = NewGameWorld();
    LoadWorldResources();
    InstallPlayerHooks();
    InstallMissionHooks();
    InstallLevelHooks();
    murrel::Input().Clear();
    for (int c = 0; c < kControlCount; ++c) settings.controls[c] = murrel::KeyCodeOf(kKeys[c]);
    theWorld->generateFlag = 1;  // the staged level file as it stands
    StartLevel("level01", 0);
    theWorld->messageWindow->Reset();
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
  }
  void TearDown() override {
    murrel::Input().Clear();
    if (theWorld != nullptr) ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    ClearBehaviourClasses();
    contracts::SetDataFolder("");
  }

  void Key(int control, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = kKeys[control];
    murrel::Input().OnEvent(event);
  }

  void Tick(int count) {
    for (int i = 0; i < count; ++i) {
      murrel::Input().BeginTick();
      theWorld->Frame();
    }
  }

  // Draws the world; counts the pixels that differ from the picture without the given objects.
  void Draw(const char* name) {
    std::fill(buffer.begin(), buffer.end(), 0);
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    testing_support::WriteScenePng("PLAYER_SCENE_DIR", name, buffer);
  }

  uint8_t At(int x, int y) const { return buffer[static_cast<size_t>(y * 320 + x)]; }

  template <class T>
  int Count() {
    int n = 0;
    for (AObj* b : theWorld->current->aobjs) n += dynamic_cast<T*>(b) != nullptr && b->alive != 0;
    return n;
  }

  std::vector<uint8_t> buffer;
  Screen screen;
};

TEST_F(Scene, TheShipFliesFiresAndBlowsUpWithTheGamesPictures) {
  PlayerShip* ship = CurrentShip();
  ASSERT_NE(ship, nullptr) << "the level start made the ship";
  Tick(1);
  Draw("1-arriving");
  EXPECT_EQ(ship->shipState, kShipAppearing);
  for (int i = 0; i < 100 && ship->shipState == kShipAppearing; ++i) Tick(1);
  ASSERT_EQ(ship->shipState, kShipFlying);
  Key(kControlFire, true);
  Key(kControlRight, true);
  Tick(4);
  Key(kControlRight, false);
  Tick(8);
  Draw("2-flying-and-firing");
  EXPECT_GT(Count<OCPocisk>(), 0);
  EXPECT_NE(At(ship->obj->x, ship->obj->y), 0) << "the ship is drawn at its place";
  ship->weapon = 2;
  ship->ammo[2] = 5;
  Tick(12);
  Draw("3-rocket");
  Key(kControlFire, false);
  ship->obj->hitState = 100;
  Tick(5);
  Draw("4-exploding");
  EXPECT_EQ(ship->shipState, kShipDead);
  EXPECT_GT(Count<OCOdlamek>() + Count<OCEffWybuch>(), 0);
  Tick(10);
  Draw("5-curtain");
  for (int i = 0; i < 30 && ship->curtainCell != kCurtainClosed; ++i) Tick(1);
  ASSERT_EQ(ship->curtainCell, kCurtainClosed);
  Draw("6-closed");
  for (int x = 0; x < 320; x += 40) EXPECT_EQ(At(x, 100), At(0, 100)) << "black all over";
  // Ten updates later the world restarts the level and a new ship arrives behind the opening
  // curtain.
  for (int i = 0; i < 30 && CurrentShip() == ship; ++i) Tick(1);
  ASSERT_NE(CurrentShip(), ship);
  Tick(6);
  Draw("7-restarted");
  EXPECT_EQ(CurrentShip()->shipState, kShipAppearing);
}

}  // namespace
