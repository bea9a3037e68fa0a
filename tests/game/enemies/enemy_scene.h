#pragma once
// Scenes of enemies in a level of their own, built by the level loader from a level file with
// the game's own pictures and sounds. The ship can be parked out of harm's way; with
// ENEMY_SCENE_DIR set, every drawn frame is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scene_png.h"
#include "../loader/game_data_support.h"
#include "../world/world_test_support.h"
#include "loader/level_start.h"
#include "pendra/palette.h"
#include "pendra/screen.h"
#include "pendra/sound.h"
#include "player/player_ship.h"
#include "shell/message_window.h"

namespace enemy_scene {

struct LevelFiles {
  const char* types;
  const char* levelBin;
  const char* sprites;
  std::string level;
};

class EnemyScene : public loader_test::GameWorldTest {
 protected:
  // Writes the level directory `name` and starts it with its level file as it stands.
  void StartScene(const std::string& name, const LevelFiles& files) {
    ASSERT_TRUE(std::filesystem::is_directory(loader_test::AssetsFolder() + "/sprites"))
        << "the game's pictures are made by the build (target assets)";
    name_ = name;
    world_test::WriteFile(name + "/types", files.types);
    world_test::WriteFile(name + "/level_bin", files.levelBin);
    world_test::WriteFile(name + "/lista_spr", files.sprites);
    world_test::WriteFile(name + "/level", files.level);
    pendra::Palette::Get().LoadFromData();
    theWorld->generateFlag = 1;  // the level file as it stands
    StartLevel(name_.c_str(), 0);
    theWorld->messageWindow->Reset();
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
  }
  void TearDown() override {
    Sounds::stop_all();
    GameWorldTest::TearDown();
  }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) theWorld->Frame();
  }
  // Goes to a screen of the first row with the ship parked there.
  void Visit(int column, int shipX, int shipY) {
    theWorld->Enter(0, column);
    Park(shipX, shipY);
  }
  // The ship held in place and kept whole, so the scene goes on whatever hits it.
  void Park(int x, int y) {
    PlayerShip* ship = CurrentShip();
    ASSERT_NE(ship, nullptr);
    ship->obj->x = x;
    ship->obj->y = y;
    ship->obj->hitState = 0;
    ship->horizontalSpeed = ship->verticalSpeed = 0;
  }
  // Draws the world, and writes it as "<scene>-<name>.png" when asked to.
  void Draw(const std::string& name) {
    std::fill(buffer.begin(), buffer.end(), 0);
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    testing_support::WriteScenePng("ENEMY_SCENE_DIR", name_ + "-" + name, buffer);
  }
  // The living behaviours of a class in the current location.
  template <class T>
  std::vector<T*> Here() {
    std::vector<T*> found;
    for (AObj* behaviour : theWorld->current->aobjs)
      if (auto* typed = dynamic_cast<T*>(behaviour); typed != nullptr && typed->alive != 0) found.push_back(typed);
    return found;
  }

  std::vector<uint8_t> buffer;
  ::Screen screen;

 private:
  std::string name_;
};

}  // namespace enemy_scene
