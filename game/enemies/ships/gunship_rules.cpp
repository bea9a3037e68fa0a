// What the barrel ship and the saucer share: their grades and their shot ahead.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"

namespace {

constexpr int kTicksBetweenShots = 15;
constexpr int kShotSpeed = 7;

}  // namespace

GunshipGrade GunshipGradeOf(int difficulty) {
  return ByGrade<GunshipGrade>(difficulty, {2, 4, 1}, {2, 6, 1}, {3, 8, -2}, {6, 10, -3});
}

void FireAhead(AObj* self, int dx, int dy) {
  const Obj& obj = *self->obj;
  bool right = obj.drawFlags == kFacingRight;
  Shot shot;
  shot.tag = "OFCPociskLufa";
  shot.sprite = "sprPociskDzialko";
  shot.x = right ? obj.x + dx : obj.x - dx;
  shot.y = obj.y + dy;
  shot.angle = right ? 0 : 180;
  shot.speed = kShotSpeed;
  Fire(shot);
}

void FireAheadEvery16(AObj* self, int32_t& fireCounter, int dx, int dy) {
  if (++fireCounter <= kTicksBetweenShots) return;
  FireAhead(self, dx, dy);
  fireCounter = 0;
}
