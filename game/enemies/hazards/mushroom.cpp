// OJCGrzyb: the mushroom.
#include <utility>

#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "enemies/hazards/mushroom_table.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"

namespace {

// States.
constexpr int kPlacing = 0;
constexpr int kEmerging = 1;
constexpr int kFlying = 2;
constexpr int kBursting = 3;
constexpr int kWaiting = 4;

// A range of 0..0 means the whole width.
constexpr int kDefaultMinX = 50;
constexpr int kDefaultMaxX = 270;

// The ground is looked for from y 120 down, every second pixel; the mushroom sits 6 below it.
constexpr int kGroundSearchTop = 120;
constexpr int kGroundSearchDepth = 84;
constexpr int kBelowGround = 6;
constexpr int kEmergeRise = 3;
constexpr int kGoneAbove = -10;
constexpr int kHiddenY = 320;
constexpr int kPlayerDamage = 25;
constexpr float kGentleAcceleration = 0.2f;

const char* const kSprite = "sprGrzyb";
const char* const kBurstSprite = "sprGrzyb@";

int GroundBelow(int x, int y) {
  for (int d = 0; d <= kGroundSearchDepth; d += 2)
    if (MapTagAt(x, kGroundSearchTop + d) == kTagSolid) return kGroundSearchTop + d + kBelowGround;
  return y;
}

// What the cap runs into: the first thing at its top corners or just above its middle.
uintptr_t TouchedAbove(int x, int y) {
  for (auto [dx, dy] : {std::pair{-2, -7}, std::pair{0, -2}, std::pair{2, -7}})
    if (uintptr_t tag = MapTagAt(x + dx, y + dy); tag != 0) return tag;
  return 0;
}

}  // namespace

void OJCGrzyb::Start() {
  speed = kStrokeSpeed;
  SetSprite(obj, kSprite);
  difficulty = obj->state;
  minX = obj->counter;
  maxX = obj->value;
  if (maxX < minX) std::swap(minX, maxX);
  if (minX == 0 && maxX == 0) {
    minX = kDefaultMinX;
    maxX = kDefaultMaxX;
  }
  delay = ByGrade(difficulty, 12, 8, 8, 6);
  baseSpeed = kStrokeBaseSpeed;
  SetState(obj, kWaiting);
  obj->counter = FirstWait();
}

// Mostly a moment's wait, one time in three a longer one.
int32_t OJCGrzyb::FirstWait() const {
  bool longer = plat::text::Rand() % 3 == 0;
  return plat::text::Rand() % delay - (longer ? 20 : 0);
}

void OJCGrzyb::Update() {
  switch (obj->state) {
    case kWaiting: Wait(); break;
    case kEmerging: Emerge(); break;
    case kFlying: Fly(); break;
    case kBursting: Burst(); break;
  }
  if (obj == nullptr) return;  // gone for good
  // Shot down: its damage is never cleared.
  if (WornDown(*obj) && obj->state != kBursting) BurstOpen();
  if (LocationReentered()) HideAndWait();
  if (obj->state == kPlacing) Replace();
}

void OJCGrzyb::Wait() {
  if (++obj->counter > delay) SetState(obj, kPlacing);
}

void OJCGrzyb::Emerge() {
  if (++obj->counter <= kEmergeRise) --obj->y;
  if (obj->counter > delay) SetState(obj, kFlying);
}

void OJCGrzyb::Fly() {
  AnimLoop(obj, 1);
  if (obj->drawFlags != 0) return;
  speed += StrokeAcceleration(difficulty, kGentleAcceleration);
  MoveY(*obj, -speed);
  if (obj->y < kGoneAbove) SetState(obj, kPlacing);
  uintptr_t touched = TouchedAbove(obj->x, obj->y);
  if (touched == 0 || touched == kTagHazard || alive == 0) return;
  if (touched == kTagPlayer && theWorld->player != nullptr) theWorld->player->obj->hitState += kPlayerDamage;
  BurstOpen();
}

void OJCGrzyb::BurstOpen() {
  SetState(obj, kBursting);
  SetSprite(obj, kBurstSprite);
  SetFrame(obj, 0);
}

void OJCGrzyb::Burst() {
  if (!AnimForward(obj, -2)) return;
  if (WornDown(*obj)) {
    RemoveEnemy(this);
    obj = nullptr;
    return;
  }
  SetState(obj, kPlacing);
  SetSprite(obj, kSprite);
  SetFrame(obj, 0);
}

// Pops out of the ground at a free place of its range.
void OJCGrzyb::Replace() {
  TidyMushrooms();
  Stretch place = FreeStretch(minX, maxX);
  // An empty range (p4 = p5, not both 0) keeps it at its one place.
  obj->x = place.upper > place.lower ? place.lower + plat::text::Rand() % (place.upper - place.lower) : place.lower;
  obj->y = GroundBelow(obj->x, obj->y);
  RegisterMushroom(this);
  obj->counter = 0;
  speed = static_cast<float>(baseSpeed);
  SetState(obj, kEmerging);
}

// Back on this screen: hidden below it, waiting to pop out again.
void OJCGrzyb::HideAndWait() {
  SetState(obj, kWaiting);
  obj->counter = FirstWait();
  obj->y = kHiddenY;
  SetSprite(obj, kSprite);
  SetFrame(obj, 0);
}
