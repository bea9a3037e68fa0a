// Guns, turrets, electric currents and the big saw. Most stand at fixed places of the location
// (the floor near y 183, the ceiling near y 14, the left wall at x 20).
#include "levels/piece_rules.h"

namespace piece_rules {
namespace {

using P = PieceContext;

// The floor height and the x of the left and right guns, shared by the paired rules.
constexpr int kFloorY = 183;
constexpr int kLeftGunX = 107;
constexpr int kRightGunX = 214;

// Draws x first and then the mark bit. The repairer's mark comes from this draw, not from the
// wall.
void RepairerBelowSpitters(P& c, int p4) {
  int x = P::R(60, 220);
  int marked = P::Bit();
  c.Line("t_stateknaprawiaczA", x, 125, 0, marked, c.s, p4, c.aux2);
}

}  // namespace

void SpitterPair(P& c) {
  int left = P::R(67, 80);
  // Both spitters share y -232. Each gets its own 80-wide range: the left falls in 67..146 and the
  // right in 174..253 for non-negative draws.
  c.Line("t_dzialkoplujka", left, -232, 0, c.marked, c.s, c.aux1, c.aux2);
  int right = P::R(174, 80);
  c.Line("t_dzialkoplujka", right, -232, 0, c.marked, c.s, c.aux1, c.aux2);
}

void SpitterPairWithRepairer(P& c) {
  SpitterPair(c);
  // Passes the wall's aux1 through, while WallSpitterPairWithRepairer passes 1.
  RepairerBelowSpitters(c, c.aux1);
}

void WallSpitterPair(P& c) {
  // The upper gun's y is 65..89 at the left gun's x, and the lower gun's y is 128..155 at the
  // right gun's x.
  int upper = P::R(65, 25);
  c.Line("t_dzialkoplujka", kLeftGunX, upper, 0, c.marked, c.s, 1, c.aux2);
  int lower = P::R(128, 28);
  c.Line("t_dzialkoplujka", kRightGunX, lower, 0, c.marked, c.s, 1, c.aux2);
}

void WallSpitterPairWithRepairer(P& c) {
  WallSpitterPair(c);
  RepairerBelowSpitters(c, 1);
}

void Spitter(P& c) {
  int x = P::R(50, 220);
  c.Line(c.type, x, 178, 0, c.marked, c.s, c.aux1, c.aux2);
}

void GunA(P& c) {
  int x = P::R(50, 220);
  // Keeps the wall's own y; only x is random, in 50..269.
  c.Line(c.type, x, c.y, 0, c.marked, c.s, c.aux1, c.aux2);
}

// Spear guns on the floor where the location has one, in the left corner where it ends on the
// left, and otherwise (sometimes) aimed across the room.
void SpearGunPair(P& c) {
  // The floor pair is written first and decides, together with difficulty, whether the crossing
  // pair follows.
  bool floorPair = c.NoCellBelow();
  if (floorPair) {
    c.Line("t_dzialkodzida", kLeftGunX, kFloorY, 0, c.marked, c.s, c.aux1, 2);
    c.Line("t_dzialkodzida", kRightGunX, kFloorY, 0, c.marked, c.s, c.aux1, 2);
  }
  // The left-corner pair takes the place of the crossing pair and returns before any random number
  // is drawn.
  if (c.NoCellLeft()) {
    c.Line("t_dzialkodzida", kLeftGunX, 65, 0, c.marked, c.s, c.aux1, 0);
    c.Line("t_dzialkodzida", kRightGunX, 130, 0, c.marked, c.s, c.aux1, 0);
    return;
  }
  // At difficulty 2 or less, || stops before Random, so no number is drawn. Example: no cell below
  // at difficulty 4, a draw of 3 or 4 mod 5 stops after the floor pair; 0 to 2 adds the crossing
  // pair.
  if (floorPair && (c.s <= 2 || P::Random() % 5 >= 3)) return;
  // The crossing guns ignore the wall's mark: the left one writes 0, the right one 1. Both pass 1
  // where the floor pair passes 2.
  c.Line("t_dzialkodzida", kLeftGunX, 65, 0, 0, c.s, c.aux1, 1);
  c.Line("t_dzialkodzida", kRightGunX, 130, 0, 1, c.s, c.aux1, 1);
}

void MachineGunPair(P& c) {
  c.Line("t_dzialkokarabin", kLeftGunX, kFloorY, 0, c.marked, c.s, c.aux1, c.aux2);
  c.Line("t_dzialkokarabin", kRightGunX, kFloorY, 0, c.marked, c.s, c.aux1, c.aux2);
}

void RailGun(P& c) { c.Line(c.type, 270, 160, 0, c.marked, c.s, c.aux1, c.aux2); }

void TankGun(P& c) { c.Line(c.type, 220, 192, 0, c.marked, c.s, c.aux1, c.aux2); }

void CeilingGun(P& c) { c.Line(c.type, 260, 14, 0, c.marked, c.s, c.aux1, c.aux2); }

void FloorGun(P& c) { c.Line(c.type, 265, 178, 0, c.marked, c.s, c.aux1, c.aux2); }

void CeilingGunPair(P& c) {
  // Up guns need no cell above; down guns need a cell below and a difficulty of at least 1. Both
  // pairs, one or neither may be written.
  if (c.NoCellAbove()) {
    c.Line("t_dzialkoup", 260, 14, 0, c.marked, c.s, c.aux1, c.aux2);
    c.Line("t_dzialkoup", 60, 14, 0, 1, c.s, c.aux1, c.aux2);
  }
  if (!c.NoCellBelow() && c.s >= 1) {
    c.Line("t_dzialkoDown", 275, 190, 0, 0, c.s, c.aux1, c.aux2);
    c.Line("t_dzialkoDown", 45, 190, 0, 1, c.s, c.aux1, c.aux2);
  }
}

void LianaGunPair(P& c) {
  // Writes nothing unless no cell lies above.
  if (!c.NoCellAbove()) return;
  c.Line("t_dzialkoLianyUp", 240, 14, 0, c.marked, c.s, c.aux1, c.aux2);
  c.Line("t_dzialkoLianyUp", 80, 14, 0, 1, c.s, c.aux1, c.aux2);
}

void BigSawLeft(P& c) { c.Line("t_pilabig", 0, 100, 0, c.marked, c.s, 1, c.aux2); }

void BigSawLeftWithSawShip(P& c) {
  BigSawLeft(c);
  // y falls in 65..149 for a non-negative draw.
  int y = P::R(65, 85);
  c.Line("t_statekpila", 208, y, 0, c.marked, c.s, 1, c.aux2);
}

void HorizontalCurrent(P& c) { c.Line(c.type, c.x, c.y, 0, c.marked, c.s, 1, c.aux2); }

void VerticalCurrentPair(P& c) {
  // One bit decides which current gets the wall's aux2. Example: bit 1 gives aux2 and then 100;
  // bit 0 gives 100 and then 0.
  int phase = P::Bit();
  c.Line("t_pradPion", 110, 0, 0, c.marked, c.s, c.aux1, phase == 1 ? c.aux2 : 100);
  c.Line("t_pradPion", 220, 0, 0, c.marked, c.s, c.aux1, phase == 1 ? 100 : 0);
}

void HorizontalCurrentPair(P& c) {
  c.Line("t_pradPoziom", 20, 65, 0, c.marked, c.s, 1, c.aux2);
  // The lower current's mark is a random bit, drawn after the upper line is written.
  int marked = P::Bit();
  c.Line("t_pradPoziom", 20, 130, 0, marked, c.s, 1, 100);
}

void HorizontalCurrentTriple(P& c) {
  // Three currents at y 40, 100 and 160, whose aux2 is the wall's value, then 100, then 0.
  c.Line("t_pradPoziom", 20, 40, 0, c.marked, c.s, 1, c.aux2);
  c.Line("t_pradPoziom", 20, 100, 0, c.marked, c.s, 1, 100);
  c.Line("t_pradPoziom", 20, 160, 0, c.marked, c.s, 1, 0);
}

}  // namespace piece_rules
