// Flying enemies: each gets a place of its own in the free middle of the location and a
// facing at random; several bring floor guns along where the location has a floor.
#include "levels/piece_rules.h"

namespace piece_rules {
namespace {

using P = PieceContext;

constexpr int kFloorY = 183;
constexpr int kLeftGunX = 107;
constexpr int kRightGunX = 214;
constexpr int kGunDifficulty = 2;

// Two machine guns on the floor of a location that has one, from difficulty 4 on.
bool FloorGunsWanted(const P& c) { return c.NoCellBelow() && c.s >= 4; }

void FloorGuns(const P& c, const char* type, int marked, int p4) {
  c.Line(type, kLeftGunX, kFloorY, 0, marked, kGunDifficulty, p4, c.aux2);
  c.Line(type, kRightGunX, kFloorY, 0, marked, kGunDifficulty, p4, c.aux2);
}

// x from `left` over `width`, then a random facing.
void ShipAt(const P& c, const char* type, int left, int width, int y, int p4) {
  int x = P::R(left, width);
  int marked = P::Bit();
  c.Line(type, x, y, 0, marked, c.s, p4, c.aux2);
}

void Repairers(P& c, const char* upper, const char* lower) {
  int x1 = P::R(60, 220);
  int m1 = P::Bit();
  c.Line(upper, x1, 70, 0, m1, c.s, c.aux1, c.aux2);
  int x2 = P::R(60, 220);
  int m2 = P::Bit();
  c.Line(lower, x2, 125, 0, m2, c.s, c.aux1, c.aux2);
  if (FloorGunsWanted(c)) FloorGuns(c, "t_dzialkoKarabin", m2, c.aux1);
}

}  // namespace

void Ufo(P& c) {
  int y = P::R(60, 30);
  int x = P::R(60, 220);
  int marked = P::Bit();
  c.Line(c.type, x, y, 0, marked, c.s, c.aux1, c.aux2);
  if (FloorGunsWanted(c)) FloorGuns(c, "t_dzialkokarabin", marked, c.aux1);
}

void OrbitingTopsA(P& c) {
  c.Line("t_statekAbaczek", 0, 0, 0, c.marked, c.s, 90, c.aux2);
  c.Line("t_statekAbaczek", 0, 0, 0, c.marked, c.s, 270, 0);
}

void OrbitingTops(P& c) {
  c.Line("t_statekbaczek", 0, 0, 0, c.marked, c.s, 120, c.aux2);
  c.Line("t_statekbaczek", 0, 0, 0, c.marked, c.s, 240, 1);
  c.Line("t_statekbaczek", 0, 0, 0, c.marked, c.s, 360, 0);
}

void RepairerPairA(P& c) { Repairers(c, "t_statekNaprawiaczA", "t_stateknaprawiaczA"); }

void RepairerPair(P& c) { Repairers(c, "t_statekNaprawiacz", "t_stateknaprawiacz"); }

void SpikeShipPair(P& c) {
  ShipAt(c, "t_statekKolec", 90, 160, 75, c.aux1);
  ShipAt(c, "t_statekKolec", 90, 160, 125, c.aux1);
}

void DrillCopterPair(P& c) {
  ShipAt(c, "t_statekWiertolet", 90, 160, 75, c.aux1);
  ShipAt(c, "t_statekWiertolet", 90, 160, 125, c.aux1);
}

void DrillCopterTriple(P& c) {
  ShipAt(c, "t_statekWiertolet", 90, 160, 60, c.aux1);
  ShipAt(c, "t_statekWiertolet", 90, 160, 110, c.aux1);
  ShipAt(c, "t_statekWiertolet", 90, 160, 160, c.aux1);
}

void Fly(P& c) {
  int y = P::R(50, 100);
  ShipAt(c, c.type.c_str(), 60, 220, y, c.aux1);
}

void TwoFlies(P& c) {
  int y = P::R(50, 40);
  ShipAt(c, "t_statekMucha", 90, 160, y, c.aux1);
  int x = P::R(90, 160);
  y = P::R(115, 30);
  int marked = P::Bit();
  c.Line("t_statekMucha", x, y, 0, marked, c.s, c.aux1, c.aux2);
}

void ThreeFlies(P& c) {
  int y = P::R(30, 40);
  ShipAt(c, "t_statekMucha", 90, 160, y, c.aux1);
  ShipAt(c, "t_statekMucha", 90, 160, 110, c.aux1);
  y = P::R(140, 40);
  ShipAt(c, "t_statekMucha", 90, 160, y, c.aux1);
}

void Ball(P& c) {
  int y = P::R(50, 100);
  int marked = P::Bit();
  c.Line(c.type, 160, y, 0, marked, c.s, c.aux1, c.aux2);
}

void Stinker(P& c) {
  int y = P::R(60, 10);
  ShipAt(c, c.type.c_str(), 60, 170, y, c.aux1);
}

// The barrel ship brings floor guns where there is a floor; otherwise a saw ship joins it,
// except in a hard location closed on the left.
void BarrelShip(P& c) {
  int y = P::R(50, 100);
  int x = P::R(60, 220);
  int marked = P::Bit();
  c.Line(c.type, x, y, 0, marked, c.s, c.aux1, c.aux2);
  if (FloorGunsWanted(c)) return FloorGuns(c, "t_dzialkokarabin", marked, c.aux1);
  if (c.NoCellLeft() && c.s > 3) return;
  int sawMarked = P::Bit();
  c.Line("t_statekpila", 160, 140, 0, sawMarked, c.s, 1, c.aux2);
}

void SawShip(P& c) {
  int y = P::R(50, 100);
  int x = P::R(60, 220);
  int marked = P::Bit();
  c.Line(c.type, x, y, 0, marked, c.s, c.aux1, c.aux2);
  if (FloorGunsWanted(c)) FloorGuns(c, "t_dzialkoKarabin", marked, c.aux1);
}

void SawShipPair(P& c) {
  ShipAt(c, "t_statekpila", 60, 220, 65, c.aux1);
  int marked = P::Bit();
  c.Line("t_statekPila", 160, 140, 0, marked, c.s, 1, c.aux2);
  if (FloorGunsWanted(c)) FloorGuns(c, "t_dzialkoKarabin", marked, 1);
}

}  // namespace piece_rules
