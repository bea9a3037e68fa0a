#pragma once
// Reads a level file back into the world: a location for every filled cell of the plan's map,
// made current while its area "LOC_<row>_<column>" is read, with the objects its plane lines
// describe. The plan stays free of the world, so these are free functions over it.
#include <span>
#include <string>

#include "loader/type_classes.h"

class LevelPlan;
class Text;

// Reads "level" of the plan's level directory and builds every location with the game's
// type-to-class table. False (and reported) when the file cannot be read; the level then has no
// locations.
bool LoadLevelFile(LevelPlan& plan);
bool LoadLevelFile(LevelPlan& plan, std::span<const TypeClassRow> rows);
// The same from a level text already read (`origin` names it in reports).
void LoadLevelText(LevelPlan& plan, Text& level, std::span<const TypeClassRow> rows,
                   const std::string& origin);
// Reads the area of one location into the current location.
void LoadLocation(LevelPlan& plan, Text& level, int row, int column);
