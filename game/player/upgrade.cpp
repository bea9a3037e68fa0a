// OCUpgrade: the floating pick-up. It drifts to a stop, can be shot into another kind, and when
// the ship takes it leaves a ring behind.
#include <cmath>

#include "player/pickups.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/sound_registry.h"

namespace {

constexpr int kFloating = 0;
constexpr int kTaken = 2;
constexpr float kDriftStart = 4.5f;
constexpr float kDriftSlowing = 0.2f;
constexpr int kLookAheadSteps = 4;
constexpr int kDriftUp = 1;
constexpr int kDriftDown = 2;

// Only these hit states reroll the pick-up; Update treats any other nonzero hit state as taken.
bool WasShot(int hitState) { return hitState == 10 || hitState == 20; }

// The kind a draw of 0..101 stands for, or 0 when the level is too early for it.
int KindForDraw(int r, int levelIndex) {
  // Example: a draw of 70 at level index 1 falls in 61 to 75 and gives 0, so RerollKind draws
  // again. Kind 6 covers only draws 84 and 85.
  if (r < 21) return 1;
  if (r < 41) return 2;
  if (r < 61) return 3;
  if (r < 76) return levelIndex >= 2 ? 4 : 0;
  if (r < 84) return levelIndex >= 3 ? 5 : 0;
  if (r < 86) return 6;
  if (r < 91) return 7;
  if (r < 96) return 8;
  if (r < 101) return levelIndex >= 3 ? 9 : 0;
  return levelIndex >= 3 ? 10 : 0;
}

int RerolledAmount(int kind) {
  switch (kind) {
    case 1:
    case 2: return 23;
    case 3: return 10;
    case 4: return 7;
    case 5: return 3;
    default: return 1;
  }
}

}  // namespace

const char* PickupSprite(int kind, int amount) {
  switch (kind) {
    case 0:
    case 1: return "sprUpgradeFuel";
    case 2: return "sprUpgradeEnergy";
    case 3: return amount < 10 ? "sprUpgradeAmmo" : "sprUpgradeAmmo2x";
    case 4: return "sprUpgradeAmmo2";
    case 5: return "sprUpgradeRakieta";
    case 6: return "sprUpgradeBomb";
    case 7: return "sprUpgradeFire";
    case 8: return "sprUpgradeDbl";
    case 9: return "sprUpgradeTrio";
    case 10: return "sprUpgradeFriend";
    default: return nullptr;
  }
}

OCUpgrade* SpawnPickup(int x, int y, int kind, int amount, bool fixed) {
  // Start reads the kind from value, the fixed flag from counter and the amount from state, then
  // moves the amount into counter.
  ChildRecord record = WithFields(Child(kActionPlane, x, y, nullptr), amount, fixed ? 1 : 0, kind);
  return SpawnChild<OCUpgrade>("OCUpgrade", record);
}

void OCUpgrade::Start() {
  rerollAllowed = 1;
  kind = obj->value;
  SetKind(obj, kind);
  fixed = obj->counter != 0 ? 1 : 0;
  obj->counter = obj->state;
  // Kinds 8 and 9 keep a sprite already set on the record; every other kind takes the sprite for
  // its kind and amount.
  bool keepsGivenSprite = (kind == 8 || kind == 9) && obj->sprite != 0;
  const char* sprite = PickupSprite(kind, obj->counter);
  if (!keepsGivenSprite && sprite != nullptr) obj->sprite = SpriteId(sprite);
  obj->state = kFloating;
  driftSpeed = kDriftStart;
  obj->value = 0;
  // The drift direction is drawn at random from 1 to 3.
  driftDirection = 1 + plat::text::Rand() % 3;
}

void OCUpgrade::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  if (obj->state == kFloating) {
    // Fixed pick-ups, such as those the upgrade maker lays out, never drift.
    if (fixed == 0) Drift();
    AnimLoop(obj, 0);
    // A shot rerolls the pick-up and clears hitState, so one hit gives one reroll.
    if (WasShot(obj->hitState)) {
      RerollKind();
      obj->hitState = 0;
    } else if (obj->hitState != 0) {
      obj->state = kTaken;
    }
    return;
  }
  if (obj->state != kTaken) return;
  // When taken, a ring spawns at the pick-up and is linked to this record. Kinds 1 and 2 play one
  // sound, kinds 3 to 6 another, and the rest none.
  ChildRecord ring = Child(kActionPlane, obj->x, obj->y, "sprUpgradeOtoczka");
  if (OCUpgradeOtoczka* taken = SpawnChild<OCUpgradeOtoczka>("OCUpgradeOtoczka", ring))
    taken->link = reinterpret_cast<intptr_t>(obj);
  if (kind == 1 || kind == 2) PlaySound("upgrade1");
  else if (kind >= 3 && kind <= 6) PlaySound("upgrade2");
  RemoveSelf(this);
}

// Drift directions: 1 up, 2 down, 3 along x toward the ship, so a drop drifts into reach.
void OCUpgrade::Drift() {
  // Example: from 4.5 the speed reads 4.3, 4.1, 3.9 and so on, giving steps of 4, 4, 3, and so on,
  // and the pick-up stops moving once the speed falls below 1.
  driftSpeed = driftSpeed - kDriftSlowing < 0 ? 0 : driftSpeed - kDriftSlowing;
  int step = static_cast<int>(driftSpeed);
  if (step == 0) return;
  int dx = 0, dy = 0;
  if (driftDirection == kDriftUp) {
    dy = -step;
  } else if (driftDirection == kDriftDown) {
    dy = step;
  } else {
    const PlayerShip* ship = CurrentShip();
    // Direction 3 moves toward the ship's x; it moves right when there is no ship or the ship
    // shares the x.
    dx = ship != nullptr && ship->obj != nullptr && ship->obj->x < obj->x ? -step : step;
  }
  // The code probes four steps ahead, and if that point is solid the pick-up holds still this tick
  // while its speed keeps falling.
  if (MapTagAt(obj->x + kLookAheadSteps * dx, obj->y + kLookAheadSteps * dy) == kTagSolid) return;
  obj->x += dx;
  obj->y += dy;
}

void OCUpgrade::RerollKind() {
  // rerollAllowed is set in Start; while it is 0, a shot changes nothing.
  if (rerollAllowed == 0) return;
  int levelIndex = theWorld->levelIndex;
  int drawn = 0;
  while (drawn == 0 || drawn == kind) drawn = KindForDraw(plat::text::Rand() % 102, levelIndex);
  kind = drawn;
  obj->counter = RerolledAmount(kind);
  // The rerolled amount and sprite replace those the pick-up was spawned with; for example, kind 3
  // gets 10 shots and so sprUpgradeAmmo2x.
  obj->sprite = SpriteId(PickupSprite(kind, obj->counter));
  SetKind(obj, kind);
  SetFrame(obj, obj->frame);
  // The new sprite may have fewer frames, so a frame past its last is set back to 0.
  if (obj->frame > LastFrame(*obj)) obj->frame = 0;
}
