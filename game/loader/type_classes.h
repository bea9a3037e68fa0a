#pragma once
// Which objects a line of the level file makes, chosen by its type. A row names one or more
// types (compared by their position in the level's type list, so letter case does not matter)
// and the behaviour classes it makes, each at the line's position moved by an offset; a row
// without classes makes a plain picture. Rows are action-plane objects unless marked scenery.
#include <span>
#include <vector>

class LevelPlan;

// Row flags.
// Scenery: made on every plane from the line's sprite, and its sprites are registered by the
// sprite name (every other type registers the sprites named after the type).
constexpr unsigned kTypeScenery = 0x1;
// The behaviour's record takes the line's sprite instead of sprite 0 (which lets the class pick).
constexpr unsigned kTypeLineSprite = 0x2;

constexpr int kRowTypeNames = 4;
constexpr int kRowObjects = 2;

// One behaviour object of a row, at the line's (x + dx, y + dy).
struct ClassPlacement {
  const char* classTag = nullptr;
  int dx = 0;
  int dy = 0;
};

struct TypeClassRow {
  const char* types[kRowTypeNames] = {};
  ClassPlacement objects[kRowObjects] = {};
  unsigned flags = 0;

  bool IsScenery() const { return (flags & kTypeScenery) != 0; }
  bool TakesLineSprite() const { return (flags & kTypeLineSprite) != 0; }
  // No classes: a plain picture without behaviour.
  bool IsPlain() const { return objects[0].classTag == nullptr; }
};

// The rows resolved against one level's type list: the row of each type index.
class LevelTypeClasses {
 public:
  LevelTypeClasses(std::span<const TypeClassRow> rows, const LevelPlan& plan);
  // The row of a type index of the plan; null for a type no row names.
  const TypeClassRow* RowOf(int typeIndex) const;

 private:
  std::vector<const TypeClassRow*> rowByType_;
};

// The game's table.
std::span<const TypeClassRow> GameTypeClasses();
