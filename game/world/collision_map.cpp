/*
 * Each tick, RebuildCollisionMap empties the manager and paints every action-plane object of the
 * solid, hazard or object sprite class with its tag. It then tests the player's hit shape against
 * those pixels, and only afterwards paints the player as kTagPlayer. Object-class tags are the
 * Obj's own address, which TestPlayer casts back to reach the touched object. MapTagAt reads one
 * byte of the map screen and turns it into a tag.
 */
#include "world/collision_map.h"

#include "pendra/screen.h"
#include "pendra/video.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/plane_walk.h"
#include "world/sprite_registry.h"
#include "world/world_hooks.h"

namespace {

constexpr int kMapWidth = 320;
constexpr int kMapHeight = 200;
constexpr int kMapSlack = 1024;
constexpr int kMapSlots = 100;

const Sprite* SpriteOf(int id) {
  return id >= 0 && id < kSpriteIds ? theWorld->sprites[id] : nullptr;
}

int ClassOf(int id) { return id >= 0 && id < kSpriteIds ? theWorld->spriteClass[id] : kClassNone; }

void PaintActionPlane(Location& location) {
  Cmanager& map = *theWorld->collision;
  WalkPlane(location, kActionPlane, WalkKind::Collision, [&](Obj& obj) {
    Cmanager::Tag tag = 0;
    switch (ClassOf(obj.sprite)) {
      case kClassSolid: tag = kTagSolid; break;
      case kClassHazard: tag = kTagHazard; break;
      case kClassObject: tag = reinterpret_cast<Cmanager::Tag>(&obj); break;
      default: return;
    }
    map.write(obj.x, obj.y, SpriteOf(obj.sprite), obj.frame, obj.drawFlags, tag, 0);
  });
}

bool ShipBeingDestroyed() {
  return theWorld->playerShip != nullptr && theWorld->playerShip->shipState == kShipStateDestroyed;
}

void Hurt(Obj& player, int base) {
  // Only a player with hitState at most 100 is hurt: a hazard sets 22..31, any other non-pickup
  // touch sets 25..34.
  if (player.hitState <= 100) player.hitState = base + plat::text::Rand() % 10;
}

void Touch(Obj& player, Obj& other) {
  // Touches do nothing while the ship is being destroyed, though hazard pixels still hurt through
  // TestPlayer.
  if (ShipBeingDestroyed()) return;
  int kind = other.Kind();
  if (kind < kFirstPickupKind || kind > kLastPickupKind) {
    Hurt(player, 25);
    return;
  }
  // A pickup already taken (hitState 1), or one with no applyPickup hook, is skipped; a positive
  // hook result marks it taken.
  if (other.hitState == 1 || worldHooks.applyPickup == nullptr) return;
  if (worldHooks.applyPickup(other.counter, kind) > 0) other.hitState = 1;
}

void TestPlayer(Obj& player) {
  Cmanager& map = *theWorld->collision;
  // The hit shape is frame 0 of the SprObject sprite at the player's position, not the player's
  // own sprite; the tag list ends with 0.
  const Cmanager::Tag* tags =
      map.check(player.x, player.y, SpriteOf(SpriteId("SprObject")), 0, player.drawFlags);
  for (; tags != nullptr && *tags != 0; ++tags) {
    Cmanager::Tag tag = *tags;
    if (tag == kTagSolid || tag == kTagPlayer) continue;
    if (tag == kTagHazard) Hurt(player, 22);
    else Touch(player, *reinterpret_cast<Obj*>(tag));
  }
  map.write(player.x, player.y, SpriteOf(player.sprite), player.frame, player.drawFlags, kTagPlayer, 0);
}

}  // namespace

void CreateCollisionMap() {
  // The buffer is sized for one column and one row beyond 320x200, plus kMapSlack.
  long bytes = Screen::mem_required(kMapWidth + 1, kMapHeight + 1, kMapSlack);
  theWorld->mapBuffer = vqesidvqeMemAlloc(static_cast<DWORD>(bytes));
  theWorld->mapScreen = new Screen;
  theWorld->mapScreen->init(theWorld->mapBuffer, kMapWidth, kMapHeight, kMapWidth, kMapSlack);
  theWorld->collision = new Cmanager("cmanager");
  theWorld->collision->init(theWorld->mapScreen, kMapSlots, "cmanager");
}

void RebuildCollisionMap(Location& location) {
  if (theWorld->collision == nullptr) return;
  theWorld->collision->reset();
  PaintActionPlane(location);
  if (theWorld->player != nullptr && theWorld->player->obj != nullptr) TestPlayer(*theWorld->player->obj);
}

Cmanager::Tag MapTagAt(int x, int y) {
  if (theWorld == nullptr || theWorld->collision == nullptr) return 0;
  const Cmanager& map = *theWorld->collision;
  const Screen* screen = map.map_screen();
  if (screen == nullptr || screen->format == Screen::kNoSurface || screen->pixels == nullptr) return 0;
  if (x < 0 || y < 0 || x >= screen->width || y >= screen->height) return 0;
  // The shift comes from bits 8..11 of the screen format; with shift 1, x 10 lands on column 10 +
  // x_offset.
  int shift = Screen::convert_accelerator[(screen->format >> 8) & 15];
  int column = ((2 * x) >> shift) + screen->x_offset;
  int row = (2 * y) >> shift;
  // With Video::upside_down, rows are counted from the bottom of the screen.
  row = Video::upside_down ? screen->height - row - screen->y_offset - 1 : row + screen->y_offset;
  uint8_t slot = screen->pixels[static_cast<long>(row) * screen->pitch + column];
  // The byte is a 1-based slot of the tag table: 0 is empty, slot 3 gives tag_table()[2], and a
  // slot past tag_count gives 0.
  if (slot == 0 || slot > map.tag_count()) return 0;
  return map.tag_table()[slot - 1];
}
