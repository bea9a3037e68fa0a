// The guns with the game's own pictures: a level of four cave rooms holding every gun, loaded as
// the game loads it, the guns firing and blowing up; and every frame of the turning guns with the
// muzzle point their markers give. With ENEMY_SCENE_DIR set, the pictures are also written there
// as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../loader/game_data_support.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "loader/level_start.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "player/player_ship.h"
#include "shell/message_window.h"
#include "world/object_ops.h"

namespace {

bool IsGun(AObj* b) {
  if (b == nullptr || b->alive == 0 || b->obj == nullptr) return false;
  return dynamic_cast<OFCDzialko*>(b) || dynamic_cast<OOCDzialko*>(b) || dynamic_cast<OFCDzialkoPoziome*>(b) ||
         dynamic_cast<OFCDzialkoKarabin*>(b) || dynamic_cast<OJCDzialkoUp*>(b) || dynamic_cast<OJCDzialkoLianyUp*>(b) ||
         dynamic_cast<OJCDzialkoDown*>(b) || dynamic_cast<OJCDzialkoPlujka*>(b) || dynamic_cast<OPCDzialkoKarabin*>(b) ||
         dynamic_cast<OFCPrad*>(b);
}

// Four closed cave rooms in a row.
constexpr const char* kRooms[] = {
    // the two turrets; the loader puts a saucer above the ground turret
    "t_dzialkoTank,220,192,sprDzialkoTank,0,0,3,0,0\n"
    "t_dzialkoA,80,188,sprDzialkoA,0,0,3,0,0\n",
    // the rail gun, the machine gun and a floor cannon on either side
    "t_dzialkopoziome,270,160,sprDzialkoPoziome,0,0,7,0,0\n"
    "t_dzialkoKarabin,150,183,sprDzialkoKarabin_D,0,0,3,0,0\n"
    "t_dzialkoDown,60,186,sprDzialkoDown,0,1,3,0,0\n"
    "t_dzialkoDown,215,186,sprDzialkoDown,0,0,3,0,0\n",
    // hanging cannons and spear launchers on the floor, on the left wall and in both corners
    "t_dzialkoUp,250,14,sprDzialkoUp,0,0,7,0,0\n"
    "t_dzialkoUp,70,14,sprDzialkoUp,0,1,7,0,0\n"
    "t_dzialkoLianyUp,160,10,sprDzialkoLianyUp,0,0,7,0,0\n"
    "t_DzialkoDzida,200,150,sprDzialkoDzida2,0,0,3,0,2\n"
    "t_DzialkoDzida,40,110,sprDzialkoDzida0,0,0,3,0,0\n"
    "t_DzialkoDzida,100,100,sprDzialkoDzida1,0,0,3,0,1\n"
    "t_DzialkoDzida,220,100,sprDzialkoDzida3,0,1,3,0,1\n",
    // spitting plants on the floor and both walls, the two electric emitters
    "t_dzialkoPlujka,200,100,sprDzialkoPlujka,0,0,7,0,0\n"
    "t_dzialkoPlujka,40,60,sprDzialkoPlujkaLeft,0,0,7,1,0\n"
    "t_dzialkoPlujka,280,140,sprDzialkoPlujkaLeft,0,1,7,1,0\n"
    "t_pradPion,110,0,sprPradPionD,0,0,7,0,30\n"
    "t_pradPoziom,20,120,sprPradPoziomD,0,0,7,1,0\n",
};

constexpr const char* kGunTypes[] = {"t_dzialkoTank", "t_dzialkoA",   "t_dzialkopoziome", "t_dzialkoKarabin",
                                     "t_dzialkoUp",   "t_dzialkoLianyUp", "t_dzialkoDown", "t_dzialkoPlujka",
                                     "t_DzialkoDzida", "t_pradPion",  "t_pradPoziom",     "t_statekUfo"};

constexpr const char* kGunSprites[] = {
    "sprDzialkoTank,CSA", "sprDzialkoTankOrigin", "sprDzialkoTank@", "sprDzialkoA,CSA", "sprDzialkoAOrigin",
    "sprDzialkoPoziome,CSA", "sprDzialkoPoziomeSzyna", "sprDzialkoPoziome@", "sprDzialkoPoziomeLufa@",
    "sprDzialkoKarabin_D,CSA", "sprDzialkoUp,CSA", "sprDzialkoUpOrigin", "sprDzialkoUp@",
    "sprDzialkoLianyUp,CSA", "sprDzialkoLianyUpOrigin", "sprDzialkoLianyUp@", "sprDzialkoDown,CSA",
    "sprDzialkoDownOrigin", "sprDzialkoDown@", "sprDzialkoPlujka,CSA", "sprDzialkoPlujkaLeft,CSA",
    "sprDzialkoPlujka@", "sprDzialkoPlujkaLeft@", "sprDzialkoDzida0,CSA", "sprDzialkoDzida1,CSA",
    "sprDzialkoDzida2,CSA", "sprDzialkoDzida3,CSA", "sprPradPionD,CSA", "sprPradPionD2,CSA",
    "sprPradPoziomD,CSA", "sprPradPoziomD2,CSA", "sprPradPion,CT", "sprPradPoziom,CT"};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The level "guns": the first level's definitions and pictures with the guns' types and sprites
// added, a map of one row of four rooms and the level file that fills them.
void WriteGunLevel() {
  namespace fs = std::filesystem;
  fs::create_directories("guns");
  std::string types = ReadText("level01/types");
  std::string added;
  for (const char* type : kGunTypes) added += std::string(type) + "\n";
  types.insert(types.find("TYPE_MAIN:"), added);
  WriteText("guns/types", types);
  std::string sprites = ReadText("level01/lista_spr");
  for (const char* sprite : kGunSprites) sprites += std::string(sprite) + "\n";
  WriteText("guns/lista_spr", sprites);
  WriteText("guns/level_bin", "lev:\nNNNN\nStartX:\n0\nStartY:\n0\nminDiff:\n0\nmaxDiff:\n4\n");
  std::string level = "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n";
  for (int room = 0; room < 4; ++room) {
    level += "\n[LOC_0_" + std::to_string(room) + "]\n\nback_plane:\nt_zero,0,0,sprJaskTlo1,0,0,0,0,0\n";
    level += "\nmiddle_plane:\nt_zero,0,0,sprJaskSrodek1,0,0,0,0,0\n\naction_plane:\n";
    for (const char* wall : {"sprJaskLZ1", "sprJaskPZ1", "sprJaskGZ1", "sprJaskDZ1"})
      level += std::string("t_zero,0,0,") + wall + ",0,0,0,0,0\n";
    level += kRooms[room];
  }
  WriteText("guns/level", level);
}

class GunScene : public loader_test::GameWorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_directory(loader_test::AssetsFolder() + "/sprites"))
        << "the game's pictures are made by the build (target assets)";
    GameWorldTest::SetUp();
    pendra::Palette::Get().LoadFromData();
    WriteGunLevel();
    theWorld->generateFlag = 1;  // the level file as it stands
    StartLevel("guns", 0);
    theWorld->messageWindow->Reset();
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
  }

  void Tick(int count) {
    for (int i = 0; i < count; ++i) theWorld->Frame();
  }

  // Moves the player into room `room` at (x, y), at rest and out of harm's way.
  void Visit(int room, int x, int y) {
    theWorld->Enter(0, room);
    HoldPlayer(x, y);
  }

  void HoldPlayer(int x, int y) {
    PlayerShip* ship = CurrentShip();
    ship->obj->x = x;
    ship->obj->y = y;
    ship->horizontalSpeed = ship->verticalSpeed = 0;
    ship->hull = 100;
    ship->fuel = 100;
  }

  // Ticks with the player held where he is (he would sink and be shot down).
  void TickHeld(int count, int x, int y) {
    for (int i = 0; i < count; ++i) {
      HoldPlayer(x, y);
      theWorld->Frame();
    }
  }

  void Save(const std::string& name, const std::vector<uint8_t>& pixels, int width, int height) {
    const char* folder = std::getenv("ENEMY_SCENE_DIR");
    if (folder == nullptr) return;
    pendra::IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels = pixels;
    image.palette = pendra::Palette::Get().Colors();
    image.paletteSize = 256;
    std::string error;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pendra::WriteIndexedPng(std::string(folder) + "/" + name + ".png", image, false, error)) << error;
  }

  void DrawWorld(const std::string& name) {
    std::fill(buffer.begin(), buffer.end(), 0);
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    Save(name, buffer, 320, 200);
  }

  template <class T>
  std::vector<T*> Here() {
    std::vector<T*> found;
    for (AObj* b : theWorld->current->aobjs)
      if (auto* typed = dynamic_cast<T*>(b); typed != nullptr && typed->alive != 0) found.push_back(typed);
    return found;
  }

  // Hits every gun of the room hard enough to destroy it; a plant only while it spits.
  void DestroyAll() {
    for (AObj* b : theWorld->current->aobjs)
      if (IsGun(b)) b->obj->hitState += 120;
  }

  std::vector<uint8_t> buffer;
  Screen screen;
};

TEST_F(GunScene, EveryGunTypeIsMadeIntoItsClassAndTheGroundTurretGetsItsSaucer) {
  theWorld->Enter(0, 0);
  ASSERT_EQ(Here<OFCDzialko>().size(), 1u);
  ASSERT_EQ(Here<OOCDzialko>().size(), 1u);
  std::vector<OOCStatekUfo*> saucers = Here<OOCStatekUfo>();
  ASSERT_EQ(saucers.size(), 1u);
  EXPECT_EQ(saucers[0]->obj->x, 80);
  EXPECT_EQ(saucers[0]->obj->y, 188 - 80);
  theWorld->Enter(0, 1);
  EXPECT_EQ(Here<OFCDzialkoPoziome>().size(), 1u);
  EXPECT_EQ(Here<OFCDzialkoKarabin>().size(), 1u);
  EXPECT_EQ(Here<OJCDzialkoDown>().size(), 2u);
  theWorld->Enter(0, 2);
  EXPECT_EQ(Here<OJCDzialkoUp>().size(), 2u);
  EXPECT_EQ(Here<OJCDzialkoLianyUp>().size(), 1u);
  EXPECT_EQ(Here<OPCDzialkoKarabin>().size(), 4u);
  theWorld->Enter(0, 3);
  EXPECT_EQ(Here<OJCDzialkoPlujka>().size(), 3u);
  std::vector<OFCPrad*> emitters = Here<OFCPrad>();
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_NE(emitters[0]->orientation, emitters[1]->orientation) << "t_pradPion and t_pradPoziom";
}

TEST_F(GunScene, TheGunsFireAndBlowUpInTheirRooms) {
  const GunPoint waits[] = {{120, 60}, {120, 90}, {150, 110}, {130, 40}};  // where the player waits
  for (int room = 0; room < 4; ++room) {
    GunPoint at = waits[room];
    std::string name = "room" + std::to_string(room);
    Visit(room, at.x, at.y);
    TickHeld(60, at.x, at.y);
    DrawWorld(name + "-1-firing");
    TickHeld(25, at.x, at.y);
    DrawWorld(name + "-2-firing");
    DestroyAll();
    TickHeld(3, at.x, at.y);
    DrawWorld(name + "-3-exploding");
    for (int tick = 0; tick < 40; ++tick) {  // the player keeps shooting: the plants open their mouths
      DestroyAll();
      TickHeld(1, at.x, at.y);
    }
    DrawWorld(name + "-4-wrecks");
    for (AObj* b : theWorld->current->aobjs)
      if (IsGun(b)) {
        EXPECT_EQ(b->alive, 1) << "room " << room << ": the wreck stays";
        EXPECT_NE(b->obj->state, kEnemyActive) << "room " << room << " a gun at " << b->obj->x << "," << b->obj->y;
      }
  }
}

GunPoint MuzzleOf(AObj* gun) {
  if (auto* g = dynamic_cast<OFCDzialko*>(gun)) return g->Muzzle();
  if (auto* g = dynamic_cast<OOCDzialko*>(gun)) return g->Muzzle();
  if (auto* g = dynamic_cast<OJCDzialkoUp*>(gun)) return g->Muzzle();
  if (auto* g = dynamic_cast<OJCDzialkoLianyUp*>(gun)) return g->Muzzle();
  if (auto* g = dynamic_cast<OJCDzialkoDown*>(gun)) return g->Muzzle();
  return {};
}

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 400;

// Where frame f of a gun stands on its sheet: ten cells of 64 x 80 a row, the gun's point low in
// its cell (high for the hanging ones, off the middle for the tank's and the ceiling cannon's
// long arms).
GunPoint CellOf(const std::string& tag, int facing, int f) {
  bool hanging = tag == "OJCDzialkoUp" || tag == "OJCDzialkoLianyUp";
  int x = (f % 10) * 64 + 32 + (tag == "OFCDzialko" ? 12 : 0);
  if (tag == "OJCDzialkoUp") x += facing == kFacingLeft ? 24 : -24;
  return {x, (f / 10) * 80 + (hanging ? 10 : 72)};
}

// The distance (in the larger of x and y) from a point to the nearest drawn pixel, up to 9.
int NearestPixel(const std::vector<uint8_t>& sheet, GunPoint at) {
  int nearest = 9;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      int x = at.x + dx, y = at.y + dy;
      if (x >= 0 && x < kSheetWidth && y >= 0 && y < kSheetHeight && sheet[y * kSheetWidth + x] != 0)
        nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
    }
  return nearest;
}

// Every frame of a turning gun on a sheet with its muzzle point marked; each muzzle must lie
// off the gun's own pixels (the shell would stop on its gun) and just past them.
TEST_F(GunScene, EveryTurningGunsMuzzleLiesAtItsBarrelsEnd) {
  struct Gun {
    const char* tag;
    int facing;
    int room;  // the room whose pictures it uses
  } guns[] = {{"OFCDzialko", 0, 0},   {"OOCDzialko", 0, 0},        {"OJCDzialkoUp", 0, 2},   {"OJCDzialkoUp", 1, 2},
              {"OJCDzialkoLianyUp", 0, 2}, {"OJCDzialkoDown", 0, 1}, {"OJCDzialkoDown", 1, 1}};
  for (auto [tag, facing, room] : guns) {
    theWorld->Enter(0, room);
    int slot = SpawnBehaviour(tag, [&] { return CreateObjFull(kActionPlane, 0, 0, 0, 0, facing, 0, 0, 0); });
    ASSERT_GT(slot, 0) << tag;
    AObj* gun = theWorld->current->aobjs[slot];
    const Sprite* picture = theWorld->sprites[gun->obj->sprite];
    ASSERT_NE(picture, nullptr) << tag;
    int frames = picture->frame_count();
    std::vector<uint8_t> sheet(kSheetWidth * kSheetHeight, 0);
    Screen sheetScreen;
    sheetScreen.init(sheet.data(), kSheetWidth, kSheetHeight, kSheetWidth, 0);
    std::vector<GunPoint> muzzles;
    for (int f = 0; f < frames; ++f) {
      GunPoint at = CellOf(tag, facing, f);
      sheetScreen.draw(at.x, at.y, picture, f, facing, 0);
      gun->obj->x = at.x;
      gun->obj->y = at.y;
      gun->obj->frame = f;
      muzzles.push_back(MuzzleOf(gun));
    }
    for (int f = 0; f < frames; ++f) {
      GunPoint m = muzzles[static_cast<size_t>(f)];
      ASSERT_TRUE(m.x >= 0 && m.x < kSheetWidth && m.y >= 0 && m.y < kSheetHeight) << tag << " frame " << f;
      int distance = NearestPixel(sheet, m);
      EXPECT_TRUE(distance > 0 && distance <= 5) << tag << " facing " << facing << " frame " << f << ": " << distance
                                                 << " from the gun";
    }
    for (GunPoint m : muzzles) sheet[static_cast<size_t>(m.y * kSheetWidth + m.x)] = 255;  // marked in white
    Save(std::string("muzzles-") + tag + "-" + std::to_string(facing), sheet, kSheetWidth, kSheetHeight);
    KillObj(gun->obj);
    gun->alive = 0;
  }
}

}  // namespace
