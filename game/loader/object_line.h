#pragma once
// The object lines of a level file's areas: each line "type,x,y,sprite,p1,p2,p3,p4,p5" becomes
// the pictures and behaviour objects its type's row describes, in the world's current location.
// p1..p5 go to the record's frame, drawFlags, state, counter and value.
#include <span>
#include <string>

#include "loader/type_classes.h"

class LevelPlan;
class Text;

class ObjectLineReader {
 public:
  ObjectLineReader(const LevelPlan& plan, std::span<const TypeClassRow> rows, std::string origin);

  // Reads the three plane keys of the location's area into the current location.
  void ReadArea(Text& level, int row, int column);
  // Reads one line of a plane (0 back, 1 middle, 2 action).
  void ReadLine(int plane, const char* line);
  // One warning for all lines too short to read, naming the first of them.
  void ReportSkippedLines();

 private:
  struct ObjectLine;

  void Place(int plane, const ObjectLine& line, const TypeClassRow& row);
  // False when the location is full: the line's further objects are not made.
  bool MakeBehaviour(int plane, const ObjectLine& line, const ClassPlacement& placement,
                     int sprite);
  void NoteShortLine(int plane, const char* line);

  const LevelPlan& plan_;
  LevelTypeClasses classes_;
  std::string origin_;
  int row_ = 0;
  int column_ = 0;
  int skippedLines_ = 0;
  std::string firstSkipped_;
};
