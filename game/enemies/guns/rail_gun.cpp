// OFCDzialkoPoziome: the rail gun.
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/guns/guns.h"
#include "player/explosions.h"
#include "player/pickups.h"
#include "world/animation.h"
#include "world/object_ops.h"

namespace {

// The object's own states; the active state is the shared kEnemyActive.
constexpr int kBursting = 1;
constexpr int kWrecked = 2;
constexpr int kRailTop = 10;
// Shots leave from here and the target height is measured from here, so moving it shifts both.
constexpr int kBarrelReach = 58;  // the barrel's mouth lies this far left of the body
// Ride moves the gun up only while y > 20 and down only while y < 170, so it can pass either bound
// by less than one step.
constexpr int kHighest = 20;
constexpr int kLowest = 170;

// One difficulty row for ByGrade: the gun's vertical step per tick, its hit energy and the ticks
// between bursts.
struct RailGrade {
  int speed;
  int energy;
  int reload;
};

// The height the gun heads for: the player's, and lower the further away he is.
int TargetHeight(const Obj& gun, const Obj& player, int speed) {
  // Each division truncates: gun.x 300, player.x 100, speed 3 gives |142| / 4 = 35, * 3 = 105, / 4
  // = 26, so the target is player.y + 26.
  return player.y + ((std::abs(gun.x - player.x - kBarrelReach) / 4) * speed) / 4;
}

// Ten pixels wide and uneven: for target 100, y 96..105 counts as level.
bool LevelWith(int y, int target) { return y > target - 5 && y < target + 6; }

}  // namespace

void OFCDzialkoPoziome::Start() {
  // Read before SetState, which overwrites the same field.
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  SetSprite(obj, "sprDzialkoPoziome");
  CreateObj(kActionPlane, obj->x, kRailTop, "sprDzialkoPoziomeSzyna", 0, obj->drawFlags);
  RailGrade grade = ByGrade<RailGrade>(difficulty, {1, 5, 7}, {2, 5, 10}, {3, 6, 10}, {3, 8, 10});
  speed = grade.speed;
  energy = grade.energy;
  reload = grade.reload;
}

void OFCDzialkoPoziome::Update() {
  if (obj->state == kEnemyActive) Ride();
  else if (obj->state == kBursting) Burst();
  if (TakeHits(*obj, energy)) Die();
}

void OFCDzialkoPoziome::Ride() {
  // Counts ticks since the last burst; it keeps counting while there is no player.
  obj->counter += 1;
  SetFrame(obj, 0);
  const Obj* player = PlayerObj();
  if (player == nullptr) return;
  int target = TargetHeight(*obj, *player, speed);
  if (!LevelWith(obj->y, target)) {
    if (obj->y > target && obj->y > kHighest) obj->y -= speed;
    else if (obj->y < target && obj->y < kLowest) obj->y += speed;
  }
  // With a step of at most 3 and a 10-pixel window, the gun cannot step over the window, so it
  // stops level and can fire.
  if (obj->counter >= reload && LevelWith(obj->y, target)) {
    SetState(obj, kBursting);
    obj->counter = 0;
    // Frame 0 is then never equal to it, so the first Burst tick fires.
    lastShotFrame = -1;
  }
}

// One shot at frame 0, a second at frame 2 from S 5, a third at frame 4 from S 7.
void OFCDzialkoPoziome::Burst() {
  int frame = obj->frame;
  bool shotFrame = frame == 0 || (difficulty > 4 && frame == 2) || (difficulty > 6 && frame == 4);
  // An animation frame can last several ticks; this makes each shot frame fire once.
  if (shotFrame && frame != lastShotFrame) {
    Shot shot;
    shot.tag = "OFCPociskDzialko";
    shot.sprite = "sprPociskDzialko";
    shot.x = obj->x - kBarrelReach;
    shot.y = obj->y;
    shot.angle = 180;
    shot.speed = 2 * speed;
    Fire(shot);
    lastShotFrame = frame;
  }
  // The gun stays in the burst until AnimForward reports the animation finished.
  if (!AnimForward(obj, 1)) return;
  SetState(obj, kEnemyActive);
  SetFrame(obj, 1);
}

void OFCDzialkoPoziome::Die() {
  SpawnDebris(this, "sprDzialkoPoziomeLufa@", 179, -19, -20);
  GunBurst(this);
  DropPickup(this, -24, 0);
  // Update runs neither Ride nor Burst in this state, so the wreck stays still.
  SetState(obj, kWrecked);
  SetSprite(obj, "sprDzialkoPoziome@");
  SetFrame(obj, 0);
  energy = 0;
}
