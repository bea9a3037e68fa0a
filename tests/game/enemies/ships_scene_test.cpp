// The patrol ships with the game's own pictures, in the first level's start cave: patrolling,
// firing and blowing up. With ENEMY_SCENE_DIR set the drawn frames are written there as PNG files
// to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene_png.h"
#include "common/data_files.h"
#include "loader/game_hooks.h"
#include "enemies/projectiles/enemy_shots.h"
#include "enemies/ships/patrol_ships.h"
#include "loader/level_start.h"
#include "murrel/input_state.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "player/explosions.h"
#include "player/player_ship.h"
#include "shell/message_window.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"
#include "world/world_hooks.h"
#include "world/world_resources.h"

namespace {

namespace fs = std::filesystem;

// The ship sprites added to the first level's sprite list; names ending in '@' are listed bare,
// the others with ",CSA".
const char* const kShipSprites[] = {
    "sprStatekLufa",          "sprStatekNaprawiacz", "sprStatekNaprawiacz@", "sprStatekNaprawiaczA2",
    "sprStatekMucha",         "sprStatekMuchaCzerwona", "sprStatekKolec",    "sprStatekWiertolet",
    "sprStatekSmierdziel",    "sprStatekPila",       "sprStatekPila@"};

class ShipScene : public testing::Test {
 protected:
  void SetUp() override {
    // TALVEK_BINARY_DIR comes from the build; the staged data lives under it.
    fs::path staged = fs::path(TALVEK_BINARY_DIR) / "stage/game/data";
    ASSERT_TRUE(fs::exists(staged / "level01/level")) << "build the target stage_game first";
    StageDataWithShipSprites(staged);
    pendra::Palette::Get().LoadFromData();
    theWorld = NewGameWorld();
    LoadWorldResources();
    InstallGameHooks();
    murrel::Input().Clear();
    theWorld->generateFlag = 1;  // the staged level file as it stands
    StartLevel("level01", 0);
    theWorld->messageWindow->Reset();
    RegisterLocationSprites(*theWorld->current, "t_statek");
    LoadLocationSprites(*theWorld->current);
    // A 320 by 200 buffer with one byte a pixel, and a screen over it whose row pitch is also 320.
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
    PlayerShip* ship = CurrentShip();
    ASSERT_NE(ship, nullptr);
    // Waits at most 100 ticks for the player's ship to finish appearing; the ASSERT that follows
    // stops the test if it never flies.
    for (int i = 0; i < 100 && ship->shipState == kShipAppearing; ++i) Tick();
    ASSERT_EQ(ship->shipState, kShipFlying);
  }
  // Undoes SetUp's global changes: input, the world, the hooks, the behaviour classes and the data
  // folder, so the next test starts afresh.
  void TearDown() override {
    murrel::Input().Clear();
    if (theWorld != nullptr) ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    ClearBehaviourClasses();
    contracts::SetDataFolder("");
  }

  // The staged data seen through links, with the first level's sprite list naming every ship's
  // pictures (a level lists only those of the types it places).
  static void StageDataWithShipSprites(const fs::path& staged) {
    // Made relative to the working directory. Every staged entry is linked except level01, which
    // gets a folder of its own so that its lista_spr can be rewritten while the other files stay
    // links.
    fs::path data = fs::absolute("scene-data");
    fs::create_directories(data / "level01");
    for (const fs::directory_entry& entry : fs::directory_iterator(staged))
      if (entry.path().filename() != "level01") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(staged / "level01"))
      if (entry.path().filename() != "lista_spr") fs::create_symlink(entry.path(), data / "level01" / entry.path().filename());
    std::ifstream in(staged / "level01/lista_spr", std::ios::binary);
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ensures each appended name starts on its own line.
    if (!list.empty() && list.back() != '\n') list += '\n';
    // Turns "sprStatekPila" into "sprStatekPila,CSA" but leaves "sprStatekPila@" bare.
    for (const char* name : kShipSprites) list += std::string(name) + (name[std::strlen(name) - 1] == '@' ? "\n" : ",CSA\n");
    std::ofstream(data / "level01/lista_spr", std::ios::binary) << list;
    contracts::SetDataFolder(data.string());
  }

  // A ship made as the level loader makes one.
  AObj* Ship(const char* tag, int x, int y, int facing, int p4 = 0, int difficulty = 0) {
    // The ship gets a slot in the current location, then a behaviour made from its tag, then an
    // object on the action plane carrying its facing, difficulty and p4.
    int slot = AllocAObj(*theWorld->current);
    AObj* made = NewBehaviourOf(tag);
    theWorld->current->aobjs[slot] = made;
    Bind(made, tag, CreateObjFull(kActionPlane, x, y, 0, 0, facing, difficulty, p4, 0));
    // Kept so BlowUpAll and the final checks can reach every ship placed.
    ships.push_back(made);
    return made;
  }

  // Ticks with the player held still at the left edge, out of the way and never hurt.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // Only a flying ship is pinned: its position, speeds and hull are reset before every frame.
      if (PlayerShip* ship = CurrentShip(); ship != nullptr && ship->shipState == kShipFlying) {
        ship->obj->x = playerX;
        ship->obj->y = playerY;
        ship->horizontalSpeed = ship->verticalSpeed = 0;
        ship->hull = 100;
      }
      // Input's tick is begun before each world frame.
      murrel::Input().BeginTick();
      theWorld->Frame();
    }
  }

  void Draw(const std::string& name) {
    // Cleared before each picture, so nothing from the previous drawing is left.
    std::fill(buffer.begin(), buffer.end(), 0);
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    testing_support::WriteScenePng("ENEMY_SCENE_DIR", name, buffer);
  }

  template <class T>
  int Count() {
    int n = 0;
    // Counts the live behaviours of type T in the current location; an empty slot fails the cast,
    // so the alive check never reads it.
    for (AObj* b : theWorld->current->aobjs) n += dynamic_cast<T*>(b) != nullptr && b->alive != 0;
    return n;
  }

  void BlowUpAll() {
    // A fatal hit for every ship still alive.
    for (AObj* ship : ships)
      if (ship->alive != 0) ship->obj->hitState = 50;
  }

  std::vector<uint8_t> buffer;
  Screen screen;
  std::vector<AObj*> ships;
  int playerX = 20;
  int playerY = 100;
};

TEST_F(ShipScene, TheGunshipsFliesAndSpikeShipFireAndBlowUp) {
  Ship("OFCStatekLufa", 120, 50, 1);
  Ship("OOCStatekUfo", 220, 50, 0);
  // The wasp with p4 1, a shooter, has its counter set part of the way into its cycle, as is the
  // spike ship's below, so shots can show up within the twelve ticks.
  Ship("OJCStatekOsa", 110, 90, 1, 1)->obj->counter = 20;
  Ship("OJCStatekOsa", 200, 125, 0, 0);
  Ship("OPCStatekKolec", 160, 150, 0)->obj->counter = 25;
  Tick(12);
  Draw("gunships-1-patrolling-and-firing");
  EXPECT_GT(Count<OFCPociskLufa>(), 0);
  EXPECT_GT(Count<OJCPociskOsa>(), 0);
  EXPECT_GT(Count<OFCPociskDzialko>(), 0) << "a spear";
  BlowUpAll();
  Tick(2);
  Draw("gunships-2-exploding");
  // More than four blasts after two ticks, since each ship's death brings several.
  EXPECT_GT(Count<OCWybuch>(), 4);
  Tick(4);
  Draw("gunships-3-wrecks");
  Tick(30);
  // 36 ticks after the hit, every ship placed must be gone.
  for (AObj* ship : ships) EXPECT_EQ(ship->alive, 0);
}

TEST_F(ShipScene, TheRepairersCopterStinkerAndSawAttackAndBlowUp) {
  // The player sits near these ships so they attack.
  playerX = 150;
  playerY = 70;
  Ship("OFCStatekNaprawiacz", 260, 72, 0);
  Ship("OOCStatekNaprawiacz", 90, 40, 1);
  Ship("OPCStatekWiertolet", 170, 30, 0, 1);
  auto* stinker = static_cast<OFCStatekSmierdziel*>(Ship("OFCStatekSmierdziel", 220, 120, 0));
  Ship("OFCStatekPila", 100, 140, 1, 1);
  Tick(4);
  Draw("machines-1-dash-and-hover");
  // Waits at most 100 ticks for the stinker to drop a bomb.
  for (int i = 0; i < 100 && Count<OFCPociskSmierdziel>() == 0; ++i) Tick();
  Draw("machines-2-stinker-bomb");
  EXPECT_GT(Count<OFCPociskSmierdziel>(), 0);
  // A small hit; the next picture shows the stinker's charge.
  stinker->obj->hitState = 1;
  Tick(6);
  Draw("machines-3-stinker-charging");
  BlowUpAll();
  Tick(2);
  Draw("machines-4-exploding");
  Tick(4);
  Draw("machines-5-wrecks");
  Tick(30);
  for (AObj* ship : ships) EXPECT_EQ(ship->alive, 0);
}

}  // namespace
