// Barriers across the location, the liana wall and the mushrooms.
#include "levels/piece_rules.h"

namespace piece_rules {
namespace {

using P = PieceContext;

// Six segments, 42 apart, stacked from y 210 up to 0, all at one random x.
constexpr int kLianaSegmentTops[] = {210, 168, 126, 84, 42, 0};
constexpr int kMushroomCount = 6;

// A spear deep in the floor at low difficulty, deeper still (and thrusting) from 3 on.
void SpearAt(const P& c, const char* type, int x, int shallowY, int deepY) {
  // Below difficulty 3 the spear uses the shallow y and the wall's aux1; from 3 on it uses the
  // deep y with aux1 forced to 1.
  if (c.s < 3)
    c.Line(type, x, shallowY, 0, c.marked, c.s, c.aux1, c.aux2);
  else
    c.Line(type, x, deepY, 0, c.marked, c.s, 1, c.aux2);
}

}  // namespace

void RockBarrier(P& c) {
  c.Line(c.type, 105, 135, 0, c.marked, c.s, c.aux1, c.aux2);
  c.Line(c.type, 157, 97, 0, c.marked, c.s, c.aux1, c.aux2);
  // The third rock writes 0 in place of aux1.
  c.Line(c.type, 210, 135, 0, c.marked, c.s, 0, c.aux2);
}

void DrillBarrier(P& c) {
  c.Line(c.type, 105, 212, 0, c.marked, c.s, c.aux1, c.aux2);
  c.Line(c.type, 105, -17, 0, c.marked, c.s, 1, c.aux2);
  // One random x, drawn once and shared by the second pair at y 212 and -17.
  int x = P::R(180, 60);
  c.Line(c.type, x, 212, 0, c.marked, c.s, 0, c.aux2);
  c.Line(c.type, x, -17, 0, c.marked, c.s, 1, c.aux2);
}

void StoneHead(P& c) {
  c.Line(c.type, 105, 212, 0, c.marked, c.s, c.aux1, c.aux2);
  // For a non-negative draw, Random() % 45 gives 0 to 44, so y lands between 168 and 212.
  int y = 212 - P::Random() % 45;
  c.Line(c.type, 210, y, 0, c.marked, c.s, c.aux1, c.aux2);
}

void Spear(P& c) {
  int x = P::R(110, 100);
  SpearAt(c, c.type.c_str(), x, 209, 225);
}

void SpearPair(P& c) {
  // The left x is drawn before the right x, which keeps the draw order fixed; only the right spear
  // depends on difficulty.
  int left = P::R(70, 50);
  c.Line("t_ZaporaOszczep", left, 229, 0, c.marked, c.s, c.aux1, c.aux2);
  int right = P::R(175, 50);
  SpearAt(c, "t_ZaporaOszczep", right, 211, 229);
}

void LianaWall(P& c) {
  int x = P::R(95, 130);
  for (int y : kLianaSegmentTops) c.Line(c.type, x, y, 0, c.marked, c.s, c.aux1, c.aux2);
}

void Mushrooms(P& c) {
  // Writes six identical standard lines.
  for (int i = 0; i < kMushroomCount; ++i) c.Standard();
}

}  // namespace piece_rules
