// What the patrol ships share: their grades, the end of a turn, the silence after the last of a
// whirring kind, and where the player is.
#include "enemies/ships/ship_rules.h"

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "world/animation.h"
#include "world/sound_registry.h"

ShipGrade GunshipGradeOf(int difficulty) {
  return ByGrade<ShipGrade>(difficulty, {2, 4, 1}, {2, 6, 1}, {3, 8, -2}, {6, 10, -3});
}

ShipGrade RepairerGradeOf(int difficulty) {
  return ByGrade<ShipGrade>(difficulty, {2, 5, 1}, {2, 7, 1}, {3, 10, -2}, {3, 10, -2});
}

ShipGrade FlyGradeOf(int difficulty) {
  return ByGrade<ShipGrade>(difficulty, {2, 3, 0}, {2, 3, 0}, {3, 6, 0}, {6, 7, 0});
}

ShipGrade SpikeShipGradeOf(int difficulty) {
  return ByGrade<ShipGrade>(difficulty, {2, 4, 0}, {2, 5, 0}, {3, 7, 0}, {4, 7, 0});
}

ShipGrade SawShipGradeOf(int difficulty) {
  return ByGrade<ShipGrade>(difficulty, {2, 4, 0}, {2, 6, 0}, {3, 8, 0}, {3, 8, 0});
}

void TurnAround(AObj* self) {
  FlipFacing(self);
  SetState(self->obj, kEnemyActive);
}

void StopLoopWhenRemoved(const AObj* self, const char* sound) {
  if (self->alive == 0) StopSound(sound);
}

bool PlayerAhead(const Obj& ship, const Obj& player) {
  return ship.drawFlags == kFacingRight ? player.x > ship.x : player.x < ship.x;
}

bool PlayerBehind(const Obj& ship, const Obj& player) {
  return ship.drawFlags == kFacingRight ? player.x < ship.x : player.x > ship.x;
}
