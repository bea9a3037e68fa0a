// The ship and its surroundings: its engine flame, bumping into scenery, and leaving the screen
// for the neighbouring location.
#include <algorithm>
#include <cstdlib>

#include "pendra/frame_walk.h"
#include "pendra/sprite.h"
#include "player/friend.h"
#include "player/player_ship.h"
#include "talvek/plat/text.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"
#include "world/plane_walk.h"
#include "world/sound_registry.h"

namespace {

constexpr int kFlameFrames = 5;
constexpr int kFlameHidden = 10000;
constexpr int kFirstTurnFrame = 15;

bool Covers(const Obj& obj, int x, int y) {
  const Sprite* sprite = obj.sprite >= 0 && obj.sprite < kSpriteIds ? theWorld->sprites[obj.sprite] : nullptr;
  if (sprite == nullptr || sprite->frame(obj.frame) == nullptr) return false;
  // Painted as the collision map paints it: shifted by the action plane's view offset.
  const PlaneView& view = theWorld->planes[kActionPlane];
  bool covered = false;
  pendra::WalkFrame(*sprite, *sprite->frame(obj.frame), obj.x + view.offsetX, obj.y + view.offsetY,
                    (obj.drawFlags & 1) != 0, 320, 200, [&](int row, int column, int length, const uint8_t*, int) {
                      if (row == y && x >= column && x < column + length) covered = true;
                    });
  return covered;
}

// Solid scenery at map point (x, y). The ship paints itself over the map after everything else,
// so where it covers the point the scenery under it is looked for among the solid objects.
bool SolidAt(int x, int y) {
  Cmanager::Tag tag = MapTagAt(x, y);
  if (tag == kTagSolid) return true;
  if (tag != kTagPlayer || theWorld->current == nullptr) return false;
  bool solid = false;
  WalkPlane(*theWorld->current, kActionPlane, WalkKind::Collision, [&](Obj& other) {
    bool known = other.sprite >= 0 && other.sprite < kSpriteIds;
    bool scenery = known && theWorld->spriteClass[other.sprite] == kClassSolid;
    if (!solid && scenery && Covers(other, x, y)) solid = true;
  });
  return solid;
}

}  // namespace

// Each axis is tested where the ship is about to be, so it stops at the rock's face instead of
// sinking into it (a ship whose point is inside rock could never move again). A ship that is
// already inside, put there by moving scenery, may fly out.
void PlayerShip::ContactScenery() {
  bool quiet = theWorld->current != nullptr && theWorld->current->entered == 1;
  int x = obj->x, y = obj->y;
  bool inside = SolidAt(std::clamp(x, 0, 319), y);
  int dx = static_cast<int>(horizontalSpeed);
  if (!inside && SolidAt(x + dx, y)) {
    int speed = std::abs(dx);
    if (speed >= 5) obj->hitState += 6 + plat::text::Rand() % 5;
    if (speed == 4 && !quiet) PlaySound("uderzenie");
    horizontalSpeed = 0;
  }
  int dy = static_cast<int>(verticalSpeed);
  if (!inside && SolidAt(std::clamp(x, 0, 319), y + dy)) {
    if (std::abs(verticalSpeed) >= 3.0f && !quiet) PlaySound("uderzenie");
    verticalSpeed = 0;
  }
}

void PlayerShip::PlaceFlame() {
  if (extraAttached == nullptr) {
    int index = CreateObj(kActionPlane, obj->x + 22, obj->y + 1000, "sprStatekOgien", 0, 0);
    if (index < 0) return;
    extraAttached = &theWorld->current->objs[index];
  }
  Obj& flame = *extraAttached;
  if (hull <= 0) {
    flame.y = kFlameHidden;
    return;
  }
  if (shipState == kShipTurning) {
    flame.sprite = SpriteId("sprStatekOgienRot");
    flame.frame = obj->frame - kFirstTurnFrame;
    flame.drawFlags = obj->drawFlags;
    flame.x = obj->x;
    flame.y = obj->y;
    return;
  }
  // The flame trails behind: to the right of a ship facing left, to the left of one facing right.
  int first = facing == 1 ? 0 : kFlameFrames;
  flame.sprite = SpriteId("sprStatekOgien");
  flame.drawFlags = 0;
  flame.frame = flame.frame >= first && flame.frame < first + kFlameFrames - 1 ? flame.frame + 1 : first;
  flame.x = facing == 1 ? obj->x + 12 : obj->x - 12;
  flame.y = obj->y - 5;
}

void PlayerShip::ShiftAttached(int dx, int dy) {
  for (Obj* puff : attached) {
    if (puff == nullptr) continue;
    puff->x += dx;
    puff->y += dy;
  }
  if (extraAttached != nullptr) {
    extraAttached->x += dx;
    extraAttached->y += dy;
  }
}

void PlayerShip::EdgeStep() {
  if (shipState == kShipDestroyed || shipState == kShipDead || holdValue == kHoldAll) return;
  Location* here = theWorld->current;
  if (here == nullptr || obj == nullptr) return;
  bool freeScroll = here->freeScroll != 0;
  int bottom = freeScroll ? 256 : 206;
  int right = freeScroll ? 388 : 328;
  int dRow = 0, dColumn = 0, x = obj->x, y = obj->y;
  if (obj->y < -5) dRow = -1, y = 200;
  else if (obj->y >= bottom) dRow = 1, y = 0;
  else if (obj->x > right) dColumn = 1, x = 0;
  else if (obj->x <= -9) dColumn = -1, x = 320;
  else return;
  if (theWorld->At(theWorld->row + dRow, theWorld->column + dColumn) == nullptr) {
    obj->hitState = 100;  // nothing out there: the ship is lost
    return;
  }
  RemoveBeam();
  LeaveFriendBehind();
  ShiftAttached(-320 * dColumn, -200 * dRow);
  obj->x = x;
  obj->y = y;
  theWorld->Enter(theWorld->row + dRow, theWorld->column + dColumn);
}
