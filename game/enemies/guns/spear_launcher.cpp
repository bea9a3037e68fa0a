// OPCDzialkoKarabin: the spear launcher.
#include <algorithm>

#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "player/explosions.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/sound_registry.h"

namespace {

constexpr int kPlacing = 1;
constexpr int kThrowing = 2;
constexpr int kBroken = 3;
constexpr int kOnLeftWall = 0;
constexpr int kInCorner = 1;
constexpr int kOnFloor = 2;
constexpr int kBreakingDamage = 100;
constexpr int kScanDx = 6;

int Jitter() { return plat::text::Rand() % 5; }

// Where the spear leaves the launcher, where it flies, and the spear's frame.
struct SpearThrow {
  int dx;
  int dy;
  int angle;
  int speed;
  int frame;
};
constexpr SpearThrow kRightwards{20, 0, 0, 7, 0};
constexpr SpearThrow kUpAndRight{19, -17, 45, 5, 1};
constexpr SpearThrow kUpAndLeft{-25, -12, 135, 5, 1};
constexpr SpearThrow kUpwards{0, -20, 90, 7, 2};

const SpearThrow* ThrowOf(int kind, int facing) {
  switch (kind) {
    case kOnLeftWall: return &kRightwards;
    case kInCorner: return facing == kFacingLeft ? &kUpAndRight : &kUpAndLeft;
    case kOnFloor: return &kUpwards;
    default: return nullptr;
  }
}

// The corner scan: from (100, 100) diagonally down and away from the wall it faces until solid
// rock, the edge of the scan's area, or the bottom; the last point probed.
GunPoint CornerAlong(int step) {
  GunPoint at{step < 0 ? 100 : 220, 100};
  while (MapTagAt(at.x, at.y) != kTagSolid) {
    GunPoint next{at.x + step, at.y + 2};
    if (next.x < -10 || next.x > 330 || next.y + 2 >= 221) break;
    at = next;
  }
  return at;
}

}  // namespace

void OPCDzialkoKarabin::Start() {
  difficulty = obj->state;
  interval = ByGrade(difficulty, 20, 15, 10, 17) + Jitter();
  obj->counter = plat::text::Rand() % interval;
  kind = obj->value;
  if (kind == kOnLeftWall) SetSprite(obj, "sprDzialkoDzida0");
  else if (kind == kInCorner) SetSprite(obj, obj->drawFlags == kFacingLeft ? "sprDzialkoDzida1" : "sprDzialkoDzida3");
  else if (kind == kOnFloor) SetSprite(obj, "sprDzialkoDzida2");
  SetState(obj, kPlacing);
  obj->value = interval + Jitter();
}

void OPCDzialkoKarabin::Update() {
  switch (obj->state) {
    case kPlacing: Place(); break;
    case kEnemyActive: WindUp(); break;
    case kThrowing: Reload(); break;
  }
  // Every hit adds up and stays.
  if (obj->hitState >= kBreakingDamage && obj->state != kBroken) {
    SetState(obj, kBroken);
    DeathBurst(this, 0, nullptr, false);
    SetFrame(obj, 0);
  }
}

void OPCDzialkoKarabin::Place() {
  if (kind == kOnFloor) {
    obj->y = std::max(FloorBelow(obj->x - kScanDx), FloorBelow(obj->x + kScanDx));
  } else if (kind == kOnLeftWall) {
    obj->drawFlags = kFacingLeft;
    obj->x = WallAlong(100, -2, obj->y) - 4;
  } else if (kind == kInCorner) {
    bool left = obj->drawFlags == kFacingLeft;
    GunPoint corner = CornerAlong(left ? -2 : 2);
    obj->x = left ? corner.x - 4 : corner.x + 4;
    obj->y = corner.y + 4;
  }
  SetState(obj, kEnemyActive);
}

// Winds up to the middle of its frames once the interval has passed, then throws.
void OPCDzialkoKarabin::WindUp() {
  obj->counter += 1;
  if (obj->counter < obj->value || !AnimToward(obj, (LastFrame(*obj) + 1) / 2, 1)) return;
  SetState(obj, kThrowing);
  Throw();
  obj->counter = 0;
}

void OPCDzialkoKarabin::Reload() {
  if (!AnimLoop(obj, 1)) return;
  SetState(obj, kEnemyActive);
  obj->value = plat::text::Rand() % 13 - 8 + interval;
}

void OPCDzialkoKarabin::Throw() {
  const SpearThrow* spear = ThrowOf(kind, obj->drawFlags);
  if (spear == nullptr) return;  // a launcher of no known kind has nothing to throw
  PlaySound("strzal_cave");
  Shot shot;
  shot.tag = "OFCPociskDzialko";
  shot.sprite = "sprPociskDzida";
  shot.x = obj->x + spear->dx;
  shot.y = obj->y + spear->dy;
  shot.angle = spear->angle;
  shot.speed = spear->speed;
  shot.frame = spear->frame;
  shot.drawFlags = obj->drawFlags;
  Fire(shot);
}
