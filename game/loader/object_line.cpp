/*
 * Turns a location's area in the level file into records and behaviour objects in the world's
 * current location. ReadArea selects the area "LOC_row_column" and passes every line of the back,
 * middle and action plane keys to ReadLine. ReadLine splits each line, resolves its type against
 * the plan, registers sprites and decides whether to place anything. Place then makes either one
 * plain record or, through MakeBehaviour, one behaviour per ClassPlacement of the row. Short lines
 * are counted along the way, and ReportSkippedLines must be called after reading to issue the
 * single warning and reset the count.
 */
#include "loader/object_line.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "levels/definition_text.h"
#include "levels/level_plan.h"
#include "murrel/text.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"
#include "world/warnings.h"

namespace {

constexpr const char* kPlaneKeys[] = {"back_plane", "middle_plane", "action_plane"};
constexpr int kLineFields = 9;

}  // namespace

struct ObjectLineReader::ObjectLine {
  const std::string* type = nullptr;
  const std::string* sprite = nullptr;
  int x = 0, y = 0;
  int p[5] = {};  // frame, drawFlags, state, counter, value

  // ReadLine checks for nine fields before building a line; type and sprite point into `fields`,
  // so the line must not outlive that vector.
  explicit ObjectLine(const std::vector<std::string>& fields)
      : type(&fields[0]),
        sprite(&fields[3]),
        x(ReadDefinitionNumber(fields[1].c_str())),
        y(ReadDefinitionNumber(fields[2].c_str())) {
    for (int i = 0; i < 5; ++i) p[i] = ReadDefinitionNumber(fields[static_cast<size_t>(4 + i)].c_str());
  }
};

ObjectLineReader::ObjectLineReader(const LevelPlan& plan, std::span<const TypeClassRow> rows,
                                   std::string origin)
    : plan_(plan), classes_(rows, plan), origin_(std::move(origin)) {}

void ObjectLineReader::ReadArea(Text& level, int row, int column) {
  row_ = row;
  column_ = column;
  char area[48];
  // For example, row 2 and column 5 select the area "LOC_2_5".
  std::snprintf(area, sizeof area, "LOC_%d_%d", row, column);
  level.area(area);
  for (int plane = 0; plane < 3; ++plane) {
    const char* key = kPlaneKeys[plane];
    int count = level.size(key);
    for (int i = 0; i < count; ++i) ReadLine(plane, level.string(key, i));
  }
  level.endarea();
}

void ObjectLineReader::ReadLine(int plane, const char* text) {
  std::vector<std::string> fields = SplitDefinitionLine(text);
  if (fields.empty()) return;
  int type = plan_.PrimitiveTypeIndex(fields[0].c_str());
  if (type < 0) return;  // not a type of this level ("brak_obj" among them)
  // Unknown types return before this check, so only short lines of types this level knows are
  // reported.
  if (fields.size() < kLineFields) {
    NoteShortLine(plane, text);
    return;
  }
  ObjectLine line(fields);
  const TypeClassRow* row = classes_.RowOf(type);
  bool scenery = row != nullptr && row->IsScenery();
  // Without a current location, a line is split and resolved but makes nothing.
  if (theWorld->current == nullptr) return;
  // Scenery registers its sprites by the line's sprite name, and every other type by its type
  // name.
  RegisterLocationSprites(*theWorld->current, scenery ? line.sprite->c_str() : line.type->c_str());
  // A type with no row still registers its sprites but places nothing; non-scenery rows are placed
  // only on the action plane.
  if (row == nullptr || (!scenery && plane != kActionPlane)) return;
  Place(plane, line, *row);
}

void ObjectLineReader::Place(int plane, const ObjectLine& line, const TypeClassRow& row) {
  const int* p = line.p;
  // A plain row makes one record from the sprite name, with p[0..4] as frame, drawFlags, state,
  // counter and value.
  if (row.IsPlain()) {
    CreateObjFull(plane, line.x, line.y, line.sprite->c_str(), p[0], p[1], p[2], p[3], p[4]);
    return;
  }
  // Behaviour records take the line's sprite id only for scenery or line-sprite rows; otherwise
  // they get 0.
  int sprite = row.IsScenery() || row.TakesLineSprite() ? SpriteId(line.sprite->c_str()) : 0;
  for (const ClassPlacement& placement : row.objects) {
    // A null tag ends the row's list, which holds at most kRowObjects entries.
    if (placement.classTag == nullptr) break;
    // A failure stops the remaining placements of this line only; later lines are still read.
    if (!MakeBehaviour(plane, line, placement, sprite)) break;
  }
}

bool ObjectLineReader::MakeBehaviour(int plane, const ObjectLine& line,
                                     const ClassPlacement& placement, int sprite) {
  // A tag with no registered class is skipped, and true lets the row's later placements still be
  // tried.
  if (!IsBehaviourClass(placement.classTag)) return true;
  Location& location = *theWorld->current;
  int slot = AllocAObj(location);
  if (slot < 0) return false;
  AObj* behaviour = NewBehaviourOf(placement.classTag);
  if (behaviour == nullptr) return false;
  const int* p = line.p;
  int index = CreateObjFull(plane, line.x + placement.dx, line.y + placement.dy, sprite, p[0],
                            p[1], p[2], p[3], p[4]);
  if (index < 0) {
    ReleaseBehaviour(behaviour);
    return false;
  }
  // The slot is filled only after the record exists; lastAObj and lastObj then name the newest
  // pair.
  location.aobjs[slot] = behaviour;
  theWorld->lastAObj = slot;
  theWorld->lastObj = index;
  Bind(behaviour, placement.classTag, index);
  return true;
}

void ObjectLineReader::NoteShortLine(int plane, const char* line) {
  // Every short line is counted, but only the first one's text is kept.
  if (skippedLines_++ > 0) return;
  char where[64];
  // snprintf cuts the location label to 63 characters.
  std::snprintf(where, sizeof where, "[LOC_%d_%d] %s", row_, column_, kPlaneKeys[plane]);
  firstSkipped_ = std::string(where) + ": \"" + line + "\"";
}

void ObjectLineReader::ReportSkippedLines() {
  if (skippedLines_ == 0) return;
  GameWarningF("%s: %d object line(s) with fewer than nine fields skipped, the first in %s",
               origin_.c_str(), skippedLines_, firstSkipped_.c_str());
  // The count and text are cleared so that the next reading reports afresh.
  skippedLines_ = 0;
  firstSkipped_.clear();
}
