// The boss in its room of the last level, with the game's own data and pictures: the room as the
// level start builds it, the cannon's real muzzles, a fight with shells in the air on both arcs,
// the death, the beam, the curtain and the banner, and the level's end. With ENEMY_SCENE_DIR
// set, the drawn frames are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "enemies/boss/boss.h"
#include "enemies/boss/boss_cannon.h"
#include "loader/game_hooks.h"
#include "loader/level_start.h"
#include "murrel/input_state.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "player/explosions.h"
#include "player/player_ship.h"
#include "shell/front_end.h"
#include "shell/message_window.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"
#include "world/world_hooks.h"
#include "world/world_resources.h"

namespace {

// The boss's room in the lair's grid, the cell the generated level file calls "1_3".
constexpr int kBossRow = 1;
constexpr int kBossColumn = 3;

// Whether a frame of a sprite has an opaque pixel at (dx, dy) from its hot-spot.
bool OpaqueAt(const Sprite& sprite, int frameIndex, int dx, int dy) {
  const SpriteFrame* frame = sprite.frame(frameIndex);
  // Hot-spot offsets become frame coordinates by adding the frame's origin: origin 20 and dx -5
  // give column 15. Anything outside the frame counts as transparent.
  int column = dx + frame->originX, row = dy + frame->originY;
  if (column < 0 || row < 0 || column >= frame->width || row >= frame->height) return false;
  // A row's runs are the indices from its own start up to the next row's start, so starts[1] ends
  // this row's range. The pixel is opaque if it lies in any run's [x, x + length).
  const uint32_t* starts = sprite.row_starts() + frame->firstRow + row;
  for (uint32_t run = starts[0]; run < starts[1]; ++run) {
    const SpriteRun& span = sprite.runs()[run];
    if (column >= span.x && column < span.x + span.length) return true;
  }
  return false;
}

class BossScene : public testing::Test {
 protected:
  void SetUp() override {
    std::string data = std::string(TALVEK_BINARY_DIR) + "/stage/game/data";
    // The scene runs on the staged build data rather than the source data folder, so the staged
    // level file must already exist.
    ASSERT_TRUE(std::filesystem::exists(data + "/level10/level")) << "build the stage_game target first";
    contracts::SetDataFolder(data);
    pendra::Palette::Get().LoadFromData();
    theWorld = NewGameWorld();
    LoadWorldResources();
    InstallGameHooks();
    murrel::Input().Clear();
    theFrontEnd = new FrontEnd;
    theWorld->generateFlag = 1;  // the staged level file as it stands
    StartLevel("level10", 9);
    theWorld->messageWindow->Reset();
    // Draw paints into this 320x200 buffer through screen, whose pitch matches its width.
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
  }
  void TearDown() override {
    // Clears every global SetUp filled (input, front end, world, world hooks, behaviour classes
    // and data folder) so the next test starts with none of them set.
    murrel::Input().Clear();
    delete theFrontEnd;
    theFrontEnd = nullptr;
    if (theWorld != nullptr) ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    ClearBehaviourClasses();
    contracts::SetDataFolder("");
  }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // BeginTick comes before each world frame so input advances once per tick.
      murrel::Input().BeginTick();
      theWorld->Frame();
    }
  }

  void Draw(const char* name) {
    // Clearing to index 0 and resetting the origin keeps each picture free of the previous one.
    std::fill(buffer.begin(), buffer.end(), 0);
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    const char* folder = std::getenv("ENEMY_SCENE_DIR");
    if (folder == nullptr) return;
    pendra::IndexedImage image;
    image.width = 320;
    image.height = 200;
    image.pixels = buffer;
    image.palette = pendra::Palette::Get().Colors();
    image.paletteSize = 256;
    std::string error;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pendra::WriteIndexedPng(std::string(folder) + "/boss-" + name + ".png", image, false, error)) << error;
  }

  // The ship, arrived and flying, carried into the boss's room at (x, y) and kept alive there.
  PlayerShip* EnterBossRoom(int x, int y) {
    PlayerShip* ship = CurrentShip();
    // Waits at most 100 ticks for the ship to finish arriving. A million hull points keep it alive
    // under fire.
    for (int i = 0; i < 100 && ship->shipState != kShipFlying; ++i) Tick();
    EXPECT_EQ(ship->shipState, kShipFlying);
    theWorld->Enter(kBossRow, kBossColumn);
    ship->obj->x = x;
    ship->obj->y = y;
    ship->hull = 1000000;
    ship->fuel = kFullFuel;
    return ship;
  }

  OFCBoss* TheBoss() {
    // Returns the first boss among the current room's behaviours, or null when the room holds
    // none.
    for (AObj* behaviour : theWorld->current->aobjs)
      if (auto* boss = dynamic_cast<OFCBoss*>(behaviour); boss != nullptr) return boss;
    return nullptr;
  }

  int Shells() {
    // Counts living behaviours whose object draws the boss's shell sprite.
    int found = 0;
    for (AObj* behaviour : theWorld->current->aobjs)
      found += behaviour != nullptr && behaviour->alive != 0 && behaviour->obj != nullptr &&
               behaviour->obj->sprite == SpriteId("sprBossPocisk");
    return found;
  }

  // Runs the fight until the boss fires from an arc holding `phaseFrom` < phase < `phaseTo`.
  bool FightUntilShotFrom(OFCBoss* boss, int phaseFrom, int phaseTo) {
    for (int i = 0; i < 400; ++i) {
      // The phase is read before the tick because the tick moves it on. A fireCounter back at 0
      // after the tick marks a shot during it. The search gives up after 400 ticks.
      int phase = boss->phase;
      Tick();
      if (boss->fireCounter == 0 && phase > phaseFrom && phase < phaseTo) return true;
    }
    return false;
  }

  std::vector<uint8_t> buffer;
  Screen screen;
};

TEST_F(BossScene, TheLastLevelHasTheBossInAFreeScrollingRoom) {
  // Only the boss's room scrolls freely; every other existing cell must have freeScroll 0.
  EXPECT_EQ(theWorld->At(kBossRow, kBossColumn)->freeScroll, 1);
  int bosses = 0;
  for (int row = 0; row < kGridSize; ++row)
    for (int column = 0; column < kGridSize; ++column) {
      Location* here = theWorld->At(row, column);
      if (here == nullptr) continue;
      for (AObj* behaviour : here->aobjs) bosses += dynamic_cast<OFCBoss*>(behaviour) != nullptr;
      if (row != kBossRow || column != kBossColumn) {
        EXPECT_EQ(here->freeScroll, 0) << row << "," << column;
      }
    }
  EXPECT_EQ(bosses, 1) << "one boss, in the room of the 'H' cell";
}

TEST_F(BossScene, EveryCannonFrameFiresFromOutsideTheBodyAlongItsBarrel) {
  EnterBossRoom(40, 100);
  OFCBoss* boss = TheBoss();
  ASSERT_NE(boss, nullptr);
  const Sprite* body = theWorld->sprites[boss->obj->sprite];
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(theWorld->sprites[boss->Linked()->sprite]->frame_count(), kCannonFrames);
  // For each cannon frame, the muzzle must lie outside every body frame, more than 40 pixels from
  // the body's position, and point within 6 degrees of 180 + 10f.
  for (int f = 0; f < kCannonFrames; ++f) {
    boss->Linked()->frame = f;
    MuzzlePoint muzzle = CannonMuzzle(*boss->obj, *boss->Linked());
    int dx = muzzle.x - boss->obj->x, dy = muzzle.y - boss->obj->y;
    for (int mouth = 0; mouth < body->frame_count(); ++mouth)
      EXPECT_FALSE(OpaqueAt(*body, mouth, dx, dy)) << "frame " << f << " fires from inside body frame " << mouth;
    // dy is negated because screen y grows downwards. Frame 0 should point left (180 degrees) and
    // frame 9 straight down (270).
    double direction = std::atan2(-dy, dx) * 180 / M_PI;
    double wanted = std::fmod(180.0 + 10 * f, 360.0);
    // remainder folds the difference into -180..180 so the wrap does not count: a direction of 355
    // against a wanted 5 gives 350, folded to -10, off by 10.
    double off = std::fabs(std::remainder(direction - wanted, 360.0));
    EXPECT_LT(off, 6.0) << "frame " << f << " muzzle at " << dx << "," << dy;
    EXPECT_GT(std::hypot(dx, dy), 40.0) << "frame " << f;
  }
}

TEST_F(BossScene, AFightTheDeathAndTheEndOfTheLevel) {
  PlayerShip* ship = EnterBossRoom(40, 100);
  OFCBoss* boss = TheBoss();
  ASSERT_NE(boss, nullptr);
  Tick(20);
  Draw("1-room");
  // With the ship at (40, 100), the test waits for a shot from the arc between phases 100 and 200.
  ASSERT_TRUE(FightUntilShotFrom(boss, 100, 200)) << "the right and upper arc";
  Tick(3);
  EXPECT_GE(Shells(), 1);
  Draw("2-cannon-fire-upper-arc");
  // Moving the ship to (300, 200) lets the test catch a shot from the arc above phase 270.
  ship->obj->x = 300;
  ship->obj->y = 200;
  ASSERT_TRUE(FightUntilShotFrom(boss, 270, 360)) << "the left and lower arc";
  Tick(3);
  Draw("3-cannon-fire-lower-arc-scrolled");
  ship->obj->x = 60;
  ship->obj->y = 120;
  // With the ship stopped near the left, the test waits up to 60 ticks for the mouth to open.
  ship->horizontalSpeed = ship->verticalSpeed = 0;
  for (int i = 0; i < 60 && boss->mouthState != 1; ++i) Tick();
  Tick(5);
  Draw("4-mouth-open");
  // Energy 2 with a hit of 3 is spent in one tick, since a tick takes at most 2. The boss falls
  // and the screen shakes.
  boss->energy = 2;
  boss->obj->hitState = 3;
  Tick();
  ASSERT_EQ(boss->obj->state, kBossFalling);
  EXPECT_EQ(theWorld->shake, 10);
  Tick(2);
  Draw("5-death");

  // Each stage of the death is waited out with a bound before the next state is checked: falling,
  // waiting, beaming, ending, and then the completed outcome.
  for (int i = 0; i < 50 && boss->obj->state == kBossFalling; ++i) Tick();
  ASSERT_EQ(boss->obj->state, kBossWaiting);
  Tick(4);
  Draw("6-wreck-explodes");
  for (int i = 0; i < 60 && boss->obj->state == kBossWaiting; ++i) Tick();
  ASSERT_EQ(boss->obj->state, kBossBeaming);
  Tick(4);
  Draw("7-beam");
  for (int i = 0; i < 100 && boss->obj->state == kBossBeaming; ++i) Tick();
  ASSERT_EQ(boss->obj->state, kBossEnding);
  Tick(30);
  Draw("8-banner");
  for (int i = 0; i < 60 && theFrontEnd->outcome == kOutcomeNone; ++i) Tick();
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeCompleted);
}

}  // namespace
