#pragma once
// Shared by the player's tests: a world with the standard sprite names, small in-memory sprites
// of known frame counts under those names, the collision map, the player's hooks, the ship's
// controls on letter keys, and a ship in slot 0.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "../world/world_test_support.h"
#include "murrel/input_state.h"
#include "murrel/key_codes.h"
#include "player/explosions.h"
#include "player/friend.h"
#include "player/pickups.h"
#include "player/player_hooks.h"
#include "player/player_ship.h"
#include "player/player_ship_controls.h"
#include "player/player_spawn.h"
#include "player/projectiles.h"
#include "shell/settings.h"
#include "world/collision_map.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"

namespace player_test {

// The keys the tests bind the eight controls to, in control order.
constexpr SDL_Keycode kControlKeys[kControlCount] = {SDLK_a, SDLK_d, SDLK_w, SDLK_s,
                                                     SDLK_f, SDLK_b, SDLK_z, SDLK_x};

// `frames` frames of a width x height opaque block with its hot-spot in the middle.
inline Sprite* CentredSprite(int frames, int width, int height) {
  auto* sprite = new Sprite;
  std::vector<uint8_t> picture(static_cast<size_t>(width * height), 1);
  for (int k = 0; k < frames; ++k)
    sprite->add_frame(picture.data(), width, 0, 0, width, height, width / 2, height / 2, 0);
  return sprite;
}

struct SpriteShape {
  const char* name;
  int frames;
  int width;
  int height;
};

// Frame counts the behaviours depend on; sizes small enough that objects placed apart never touch.
inline const std::vector<SpriteShape>& TestSprites() {
  static const std::vector<SpriteShape> shapes = {
      {"sprObject", 53, 16, 8},        {"sprNone", 1, 1, 1},          {"sprBlack", 2, 320, 210},
      {"sprSaverPrad", 5, 8, 8},       {"sprStatekOgien", 10, 4, 2},  {"sprStatekOgienRot", 25, 4, 2},
      {"sprOdlamkiDymek", 4, 3, 3},    {"sprOdlamkiDymek1", 4, 3, 3}, {"sprOdlamkiDymek2", 4, 3, 3},
      {"sprWybuchBig", 10, 8, 8},      {"sprWybuchNiebieski", 6, 8, 8}, {"sprWybuchPocisk", 4, 4, 4},
      {"sprWybuchRakieta", 4, 4, 4},   {"sprDymekRakieta", 5, 3, 3},  {"SprOdlamki1", 3, 3, 3},
      {"SprOdlamki2", 3, 3, 3},        {"SprOdlamki3", 3, 3, 3},      {"SprOdlamki4", 3, 3, 3},
      {"SprOdlamki5", 3, 3, 3},        {"sprPOdl1", 2, 3, 3},         {"sprPOdl2", 2, 3, 3},
      {"sprPOdl3", 2, 3, 3},           {"sprGlut1", 3, 2, 4},         {"sprGlut2", 3, 2, 4},
      {"sprPocisk", 2, 4, 2},          {"sprPociskZiel", 3, 4, 2},    {"sprPociskZielLeft", 3, 4, 2},
      {"sprPociskRakieta", 2, 6, 3},   {"sprPociskDzialko", 12, 3, 3}, {"sprBossPocisk", 2, 3, 3},
      {"sprUpgradeFuel", 4, 8, 8},     {"sprUpgradeEnergy", 4, 8, 8}, {"sprUpgradeAmmo", 4, 8, 8},
      {"sprUpgradeAmmo2x", 4, 8, 8},   {"sprUpgradeAmmo2", 4, 8, 8},  {"sprUpgradeRakieta", 4, 8, 8},
      {"sprUpgradeBomb", 4, 8, 8},     {"sprUpgradeFire", 4, 8, 8},   {"sprUpgradeDbl", 4, 8, 8},
      {"sprUpgradeTrio", 4, 8, 8},     {"sprUpgradeFriend", 4, 8, 8}, {"sprUpgradeOtoczka", 6, 12, 12},
      {"sprFriend", 8, 8, 6},          {"SprS_d1", 1, 20, 200},       {"sprStatekUfo", 2, 10, 10},
  };
  return shapes;
}

class PlayerWorld : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world_test::WriteFile("standart_spr", world_test::ReadSource("data/standart_spr") + ExtraSpriteList());
    BuildSpriteRegistry(kSpritesStandard);
    for (const SpriteShape& shape : TestSprites()) {
      int id = SpriteId(shape.name);
      ASSERT_TRUE(id != 0 || std::string(shape.name) == "sprNone") << shape.name << " is a standard sprite";
      PutSprite(id, CentredSprite(shape.frames, shape.width, shape.height),
                theWorld->spriteTable[id].collisionClass);
    }
    CreateCollisionMap();
    InstallPlayerHooks();
    murrel::Input().Clear();
    for (int c = 0; c < kControlCount; ++c) settings.controls[c] = murrel::KeyCodeOf(kControlKeys[c]);
    friendMemory = FriendMemory{};
    plat::text::Srand(7);
  }
  void TearDown() override {
    murrel::Input().Clear();
    friendMemory = FriendMemory{};
    checkPointTakesRestart = nullptr;
    WorldTest::TearDown();
  }

  // Entries added to the standard list before it is read ("name,CLASS" lines).
  virtual std::string ExtraSpriteList() const { return ""; }

  // A ship in slot 0 at (x, y); `counter` 1 makes it a restart at a check-point.
  PlayerShip* MakeShip(int x = 160, int y = 100, int counter = 0, int drawFlags = 0) {
    auto* made = NewBehaviour<PlayerShip>();
    theWorld->current->aobjs[0] = made;
    int index = CreateObjFull(kActionPlane, x, y, "sprObject", 0, drawFlags, 0, counter, 0);
    theWorld->player = made;
    theWorld->playerShip = made;
    Bind(made, "OCPlayerShip", index);
    return made;
  }

  // A ship that has finished appearing and flies at (x, y), facing right, at rest.
  PlayerShip* FlyingShip(int x = 160, int y = 100) {
    PlayerShip* made = MakeShip();
    for (int i = 0; i < 50 && made->shipState != kShipFlying; ++i) Tick();
    EXPECT_EQ(made->shipState, kShipFlying);
    made->obj->x = x;
    made->obj->y = y;
    made->horizontalSpeed = made->verticalSpeed = made->tilt = 0;
    return made;
  }

  // One logic tick: fresh input, then the world frame.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      murrel::Input().BeginTick();
      theWorld->Frame();
    }
  }

  void Press(int control) { Key(control, true); }
  void Let(int control) { Key(control, false); }

  // A plain object of plane 2 with the given sprite and kind (a target, a wall).
  Obj& Thing(int x, int y, const char* sprite, int kind = 0) {
    int index = CreateObj(kActionPlane, x, y, sprite, 0, 0);
    Obj& made = theWorld->current->objs[index];
    made.flags = static_cast<uint16_t>(made.flags | kind);
    return made;
  }

  // Ends a behaviour and frees its slot at once (tests that make many).
  void Discard(AObj* behaviour) {
    RemoveSelf(behaviour);
    for (AObj*& slot : theWorld->current->aobjs)
      if (slot == behaviour) {
        ReleaseBehaviour(slot);
        slot = nullptr;
      }
  }

  // Live behaviours of class T in the current location.
  template <class T>
  std::vector<T*> Living() {
    std::vector<T*> found;
    for (AObj* behaviour : theWorld->current->aobjs)
      if (auto* typed = dynamic_cast<T*>(behaviour); typed != nullptr && typed->alive != 0) found.push_back(typed);
    return found;
  }

 private:
  void Key(int control, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = kControlKeys[control];
    murrel::Input().OnEvent(event);
  }
};

}  // namespace player_test
