// Decoration, check-points, the counted mission items and the upgrade makers.
#include "levels/level_plan.h"
#include "levels/piece_rules.h"

namespace piece_rules {
namespace {

// Upgrade makers at a dead end are placed by the closed walls: 0x0111 is closed below, left
// and above, 0x1101 below, above and right.
constexpr int kOpenOnlyRight = NO_CELL_BELOW | NO_CELL_LEFT | NO_CELL_ABOVE;
constexpr int kOpenOnlyLeft = NO_CELL_BELOW | NO_CELL_ABOVE | NO_CELL_RIGHT;
constexpr int kUpgradeCellDifficulty = 20;
constexpr int kDeadEndDifficulty = 10;

// Writes a counted item while fewer than `limit` were written by this wall; counts it anyway.
void CountedItem(PieceContext& c, int limit, int kind) {
  int& emitted = c.wall.emittedCount;
  if (emitted < limit) c.Line(c.type, c.x, c.y, 0, c.marked, c.s, emitted, kind);
  emitted += 1;
}

void DeadEndUpgrade(PieceContext& c, bool atLeftEdge) {
  c.wall.emittedCount = 0;
  int x = atLeftEdge ? PieceContext::R(60, 30) : 280 - PieceContext::Random() % 30;
  int y = PieceContext::R(60, 120);
  int count = PieceContext::R(1, 5);
  int variant = PieceContext::Random() % 3;
  c.Line(c.type, x, y, 0, atLeftEdge ? 0 : 1, kDeadEndDifficulty, count, variant);
}

}  // namespace

void Anim(PieceContext& c) {
  int mode = c.wall.s == kComputedDifficulty ? 0 : c.wall.s;
  c.Line(c.type, c.x, c.y, 0, c.marked, mode, c.aux1, c.aux2);
}

void Saver(PieceContext& c) {
  c.wall.emittedCount = 0;
  c.Line(c.type, c.x, c.y, 0, c.marked, c.s, c.aux1, c.wall.s);
  c.wall.emittedCount = 1;
}

// A frame chosen at random; only a one-frame sprite counts as used, so the pictures of a
// many-frame sprite never lose weight.
void RandomFrame(PieceContext& c) {
  int frames = c.plan.SpriteFrameCount(c.wall.name);
  int frame = PieceContext::Random() % frames;
  c.Line(c.type, c.x, c.y, frame, c.marked, c.s, c.aux1, c.aux2);
  c.wall.usageCount += -1.0f + static_cast<float>(1 / frames);
}

void Key(PieceContext& c) { CountedItem(c, 3, 0); }

void Monk(PieceContext& c) { CountedItem(c, 5, 1); }

void Pilot(PieceContext& c) { CountedItem(c, 5, 3); }

void Generator(PieceContext& c) {
  int& emitted = c.wall.emittedCount;
  if (emitted < 3) {
    c.aux2 = 2;
    c.Line(c.type, c.x, c.y, 0, c.marked, c.s, emitted, 2);
  }
  emitted += 1;
  if (c.plan.PrimitiveTypeIndex("t_pradPoziom") != 0) {
    c.Line("t_pradPoziom", 20, 55, 0, c.marked, c.s, 1, c.aux2);
    c.Line("t_pradPoziom", 20, 80, 0, c.marked, c.s, 1, c.aux2);
  }
}

// Every fourth or fifth offer places a maker; a dead end always gets one, and an upgrade cell
// makes the next maker a rich one.
void UpgradeMaker(PieceContext& c) {
  int& emitted = c.wall.emittedCount;
  emitted += 1;
  if ((c.cellFlags & kOpenOnlyRight) == kOpenOnlyRight && c.upgradeCellFlag == 0)
    return DeadEndUpgrade(c, true);
  if ((c.cellFlags & kOpenOnlyLeft) == kOpenOnlyLeft && c.upgradeCellFlag == 0)
    return DeadEndUpgrade(c, false);
  int skip = 4 + PieceContext::Bit();
  if (emitted < skip && c.upgradeCellFlag != 1) return;
  emitted = 0;
  int x = PieceContext::R(60, 220);
  int y = PieceContext::R(60, 120);
  int difficulty = PieceContext::Random() & 3;
  int marked = PieceContext::Bit();
  int count = PieceContext::R(1, 5);
  if (c.upgradeCellFlag == 1) {
    difficulty = kUpgradeCellDifficulty;
    c.upgradeCellFlag = 0;
  }
  c.Line(c.type, x, y, 0, marked, difficulty, count, c.aux2);
}

}  // namespace piece_rules
