// OCOdlamek: a piece of debris thrown on a parabola, trailing smoke; it bounces off walls once it
// has flown a while. SpawnDebris throws one.
#include <cmath>
#include <cstdlib>

#include "player/explosions.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/collision_map.h"

namespace {

// Obj::state values for the debris: Update flies the debris while the state is kFlying and removes
// it once Fly has set kGone.
constexpr int kFlying = 2;
constexpr int kGone = 90;
constexpr float kDegree = 0.01754386f;  // 1/57: degrees to radians as the game rounds it
constexpr float kGravity = 0.4f;
constexpr int kBounceAfter = 16;  // updates before walls count
constexpr int kLookAhead = 4;
constexpr int kPuffShade = 150;

const char* const kDebrisSprites[] = {"SprOdlamki1", "SprOdlamki3", "SprOdlamki4", "SprOdlamki5",
                                      "SprOdlamki2"};

// Choices 2 and up all give sprOdlamkiDymek2, so with Start's Rand() % 6 that sprite comes four
// times in six.
int SmokeSpriteFor(int choice) {
  if (choice == 0) return SpriteId("sprOdlamkiDymek");
  if (choice == 1) return SpriteId("sprOdlamkiDymek1");
  return SpriteId("sprOdlamkiDymek2");
}

}  // namespace

void OCOdlamek::Start() {
  MarkScreenBound(obj);
  // The spawn fields arrive in state (the angle), counter and value; each one is read here and
  // then reset or reused as flight data.
  angle = obj->state;
  obj->state = 0;
  startX = obj->x;
  startY = obj->y;
  if (obj->sprite == 0) obj->sprite = SpriteId(kDebrisSprites[plat::text::Rand() % 5]);
  // A nonzero spawn value, as the plate pieces pass, always gives the plain sprOdlamkiDymek trail.
  smokeSprite = obj->value == 0 ? SmokeSpriteFor(plat::text::Rand() % 6) : SpriteId("sprOdlamkiDymek");
  smokeMark = 1;
  obj->value = 0;
  spare = obj->counter;
  obj->counter = 0;
  obj->state = kFlying;
  flightTime = 0;
  // Angles past 90 are mirrored to the left side, so 140 becomes 40 with drawFlags 1, and Fly
  // works with the angle from 0 to 90.
  if (angle > 90) {
    angle = std::abs(angle - 180);
    obj->drawFlags = 1;  // flying left
  }
  // speedFactor times cos(angle) comes to 2, so Fly's offsetX grows by about 2 per update whatever
  // the angle; at 45 degrees speedFactor is about 2.84.
  speedFactor = 60.0f / (std::cos(angle * kDegree) * 30.0f);
  offsetX = offsetY = previousOffsetX = 0;
  for (int i = 0; i < kDebrisPuffs; ++i) {
    puffs[i] = nullptr;
    puffFlags[i] = 0;
  }
}

void OCOdlamek::Update() {
  if (RemovedOnReturn(this)) {
    StopSmoke();
    return;
  }
  if (obj->state == kFlying) {
    Fly();
    if (obj->state == kFlying) Smoke();
  }
  if (obj->state == kGone) {
    RemoveSelf(this);
    StopSmoke();
  }
}

void OCOdlamek::Fly() {
  AnimLoop(obj, 0);
  int direction = obj->drawFlags == 1 ? -1 : 1;
  // For the first 16 updates the map is not looked at. After that, a nonzero map tag 4 pixels
  // ahead flips both the drawn side and the direction.
  if (flightTime >= kBounceAfter && MapTagAt(obj->x + direction * kLookAhead, obj->y) != 0) {
    obj->drawFlags ^= 1;
    direction = -direction;
  }
  ++flightTime;
  float c = std::cos(angle * kDegree);
  float s = std::sin(angle * kDegree);
  previousOffsetX = offsetX;
  offsetX = flightTime * speedFactor * c;
  // This is the projectile height at horizontal distance offsetX for launch speed speedFactor.
  // Since speedFactor times c is 2, it reduces to offsetX times tan minus 0.05 offsetX squared. At
  // 45 degrees on update 5, offsetX is 10 and offsetY is about 5.1, so y is 5 above startY.
  offsetY = offsetX * s / c - offsetX * offsetX * kGravity / (2 * speedFactor * speedFactor * c * c);
  // x moves by the truncated change in offsetX in the current direction. y is recomputed from
  // startY on every update, so a bounce changes only the horizontal way.
  obj->x += direction * std::abs(static_cast<int>(std::trunc(previousOffsetX - offsetX)));
  obj->y = static_cast<int>(std::trunc(startY - offsetY));
  if (obj->y > 220 || obj->x > 330 || obj->x < -20) obj->state = kGone;
}

// At most one puff is made or reused per update. The first empty slot gets a new puff; otherwise
// the first slot whose flag has become 1 gets its puff back.
void OCOdlamek::Smoke() {
  for (int i = 0; i < kDebrisPuffs; ++i) {
    if (puffs[i] == nullptr) {
      // State 1 makes the puff a shade of strength 150, and value 1 keeps it on its last frame, so
      // it can be moved here and replayed.
      ChildRecord record = WithFields(Child(kActionPlane, obj->x, obj->y, nullptr), 1, kPuffShade, 1);
      record.sprite = smokeSprite;
      OCWybuch* puff = SpawnChild<OCWybuch>("OCWybuch", record);
      // If there is no room, the slot stays empty and is tried again on the next update.
      if (puff == nullptr) return;
      puffs[i] = puff;
      // -1 marks a puff that is still playing. The puff writes 1 into this cell at 40 % of its
      // frames, which frees the slot for reuse.
      puffFlags[i] = -1;
      puff->Attach(obj, &puffFlags[i]);
      return;
    }
    if (puffFlags[i] == 1) {
      Obj* puffObj = puffs[i]->obj;
      puffObj->x = obj->x;
      puffObj->y = obj->y;
      puffObj->frame = 0;
      puffObj->animTick = 0;
      // Setting 0 here means the replayed puff will set the cell to 1 again on its next pass.
      puffFlags[i] = 0;
      return;
    }
  }
}

// Release clears each puff's value, so the puff plays out and removes itself instead of waiting on
// its last frame.
void OCOdlamek::StopSmoke() {
  for (OCWybuch*& puff : puffs) {
    if (puff != nullptr) puff->Release();
    puff = nullptr;
  }
}

void SpawnDebris(AObj* self, const char* sprite, int angle, int dx, int dy) {
  if (self == nullptr || self->obj == nullptr) return;
  // 9999 picks a random angle from 0 to 178. The counter of 100 ends up in spare, and value 0
  // picks a random smoke sprite.
  if (angle == 9999) angle = plat::text::Rand() % 179;
  ChildRecord record = WithFields(Child(kActionPlane, self->obj->x + dx, self->obj->y + dy, sprite), angle, 100, 0);
  SpawnChild<OCOdlamek>("OCOdlamek", record);
}
