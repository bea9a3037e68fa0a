/*
 * Builds a level in the world without its behaviour. PreviewLevelStart resets mission progress,
 * plays the level's track, rebuilds the sprite registry and reads every LOC_row_column area of the
 * level file into a location. It then finds the start, sets the plane factors and enters the start
 * location. Scenery lines become objects on their plane; lines of other types only register their
 * sprites.
 */
#include "shell/level_preview.h"

#include <cstdio>
#include <cstdlib>

#include "murrel/text.h"
#include "shell/front_end.h"
#include "shell/message_window.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/message_list.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"
#include "world/text_copy.h"
#include "world/tokens.h"

namespace {

// Indexed by plane number: 0 reads back_plane, 1 middle_plane, 2 action_plane.
constexpr const char* kPlaneKeys[] = {"back_plane", "middle_plane", "action_plane"};

bool IsSceneryType(const char* type) {
  for (const char* name : {"t_zero", "t_rand", "t_anim"})
    if (plat::text::CompareNoCase(type, name) == 0) return true;
  return false;
}

// Missing tokens read as 0; strtol with base 0 also accepts hex and octal prefixes.
int Number(const Tokens& tokens, int i) { return i < tokens.Count() ? static_cast<int>(std::strtol(tokens[i], nullptr, 0)) : 0; }

void PlaceLine(Location& location, int plane, const char* line) {
  Tokens tokens = ListLineTokens(line);
  // Fewer than four tokens give no type and sprite, so the line is skipped.
  if (tokens.Count() < 4) return;
  const char* type = tokens[0];
  const char* sprite = tokens[3];
  if (!IsSceneryType(type)) {
    RegisterLocationSprites(location, type);
    return;
  }
  RegisterLocationSprites(location, sprite);
  CreateObjFull(plane, Number(tokens, 1), Number(tokens, 2), sprite, Number(tokens, 4), Number(tokens, 5),
                Number(tokens, 6), Number(tokens, 7), Number(tokens, 8));
}

void LoadArea(Text& file, int row, int column) {
  Location* location = NewLocation(row, column);
  if (location == nullptr) return;
  GameWorld& world = *theWorld;
  world.locations[row][column] = location;
  world.current = location;
  world.row = row;
  world.column = column;
  for (int plane = 0; plane < 3; ++plane)
    for (int i = 0; i < file.size(kPlaneKeys[plane]); ++i) PlaceLine(*location, plane, file.string(kPlaneKeys[plane], i));
}

void LoadLocations(const char* dir) {
  char path[512];
  std::snprintf(path, sizeof path, "%s/%s", dir, "level");
  Text file;
  if (!file.load(path)) return;
  // Only a 100 by 100 grid of area names is tried; endarea is called whether or not the area was
  // found.
  for (int row = 0; row < 100; ++row)
    for (int column = 0; column < 100; ++column) {
      char area[32];
      std::snprintf(area, sizeof area, "LOC_%d_%d", row, column);
      if (file.area(area)) LoadArea(file, row, column);
      file.endarea();
    }
}

// The start location as the level's definitions give it, else the first location there is.
void FindStart(const char* dir) {
  GameWorld& world = *theWorld;
  char path[512];
  std::snprintf(path, sizeof path, "%s/%s", dir, "level_bin");
  Text bin;
  bin.load(path);
  world.startRow = bin.value("StartY", 0);
  world.startColumn = bin.value("StartX", 0);
  // A start that names an existing location is kept; otherwise the grid is scanned row by row for
  // the first one.
  if (world.At(world.startRow, world.startColumn) != nullptr) return;
  for (int row = 0; row < kGridSize; ++row)
    for (int column = 0; column < kGridSize; ++column)
      if (world.At(row, column) != nullptr) {
        world.startRow = row;
        world.startColumn = column;
        return;
      }
}

void SetPlaneFactors() {
  PlaneView* planes = theWorld->planes;
  // Plane 0 gets factors 0 both ways, plane 1 gets 0 across and 0.6 down, and planes 2 and 3 get
  // 1.0 both ways.
  planes[0].factorX = 0.0f, planes[0].factorY = 0.0f;
  planes[1].factorX = 0.0f, planes[1].factorY = 0.6f;
  for (int p = 2; p <= 3; ++p) planes[p].factorX = planes[p].factorY = 1.0f;
}

void ShowStartNotice(int index) {
  char key[32];
  std::snprintf(key, sizeof key, "textLev%d", index);
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Show(MessageText(key), 0);
}

}  // namespace

void PreviewLevelStart(const char* dir, int index) {
  GameWorld& world = *theWorld;
  world.mission = MissionProgress{};
  world.mission.lastIndex = -1;
  // The directory is copied only when the world has a buffer for it, bounded by kLevelDirChars
  // plus one.
  if (world.levelDir != nullptr) CopyText(world.levelDir, kLevelDirChars + 1, dir);
  world.levelIndex = index;
  const LevelList* levels = theFrontEnd != nullptr ? theFrontEnd->levels : nullptr;
  if (levels != nullptr && index >= 0 && index <= levels->lastLevel) PlayTrack(*levels, levels->levels[index].track);
  BuildSpriteRegistry(1);
  LoadLocations(dir);
  FindStart(dir);
  // LoadArea left the last loaded area current; it is cleared before Enter places the view on the
  // start location.
  world.current = nullptr;
  SetPlaneFactors();
  world.Enter(world.startRow, world.startColumn);
  world.panelRedraw = 1;
  world.levelStarted = 1;
  ShowStartNotice(index);
}
