// OCUpgradeMaker: the level file's upgrade maker. On its first update it lays out ammunition
// pick-ups around itself and goes.
//
// Patterns by the generator's S value, with `counter` (1..5) pick-ups, 20 pixels apart,
// starting at (x - 20, y):
//   0  a row to the right
//   1  a column downwards
//   2  a diagonal, down and to the right
//   3  a diamond round (x, y): left, top, right, bottom, then the centre
//   10 a dead end's reward: two rows of `counter`
//   20 an upgrade cell: a full 3 x 3 block, whatever the count
// Points in solid scenery are skipped.
#include "player/pickups.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/collision_map.h"

namespace {

constexpr int kPlacing = 3;
constexpr int kSpacing = 20;
constexpr int kMaxCount = 5;
constexpr int kRockets = 5;

struct Point {
  int x;
  int y;
};

int PatternPoints(int difficulty, int count, int x, int y, Point* points) {
  int n = 0;
  int left = x - kSpacing;
  switch (difficulty) {
    case 1:
      for (int k = 0; k < count; ++k) points[n++] = {left, y + k * kSpacing};
      break;
    case 2:
      for (int k = 0; k < count; ++k) points[n++] = {left + k * kSpacing, y + k * kSpacing};
      break;
    case 3: {
      const Point diamond[5] = {{left, y}, {x, y - kSpacing}, {x + kSpacing, y}, {x, y + kSpacing}, {x, y}};
      for (int k = 0; k < count; ++k) points[n++] = diamond[k];
      break;
    }
    case 10:
      for (int row = 0; row < 2; ++row)
        for (int k = 0; k < count; ++k) points[n++] = {left + k * kSpacing, y + row * kSpacing};
      break;
    case 20:
      for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) points[n++] = {left + k * kSpacing, y + row * kSpacing};
      break;
    default:
      for (int k = 0; k < count; ++k) points[n++] = {left + k * kSpacing, y};
      break;
  }
  return n;
}

// Before the third level: plain or green ammunition; from then on rockets too.
int MakerKind() {
  int levelIndex = theWorld->levelIndex;
  return levelIndex < 2 ? 3 + (plat::text::Rand() & 1) : 3 + plat::text::Rand() % 3;
}

}  // namespace

void OCUpgradeMaker::Start() {
  difficulty = obj->state;
  obj->state = kPlacing;
}

void OCUpgradeMaker::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  if (obj->state != kPlacing) return;
  Place();
  RemoveSelf(this);
}

void OCUpgradeMaker::Place() {
  int count = obj->counter < 1 ? 1 : obj->counter > kMaxCount ? kMaxCount : obj->counter;
  Point points[3 * kMaxCount];
  int n = PatternPoints(difficulty, count, obj->x, obj->y, points);
  for (int k = 0; k < n; ++k) {
    if (MapTagAt(points[k].x, points[k].y) == kTagSolid) continue;
    int kind = MakerKind();
    SpawnPickup(points[k].x, points[k].y, kind, kind == kRockets ? 3 : 10, true);
  }
}
