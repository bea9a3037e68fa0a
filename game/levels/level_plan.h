#pragma once
// A level's definitions: the object types and wall groups, the wall lines of "types" with the
// rules of where they may stand, and the map of "level_bin". The generator writes the level
// file from it, the loader reads that file back with it, and running objects ask it for type
// indices, so it lives as long as the level.
#include <memory>
#include <string>
#include <vector>

#include "levels/level_records.h"

class LevelOutput;
class LevelWorld;
class Text;

class LevelPlan {
 public:
  LevelPlan();
  ~LevelPlan();
  LevelPlan(const LevelPlan&) = delete;
  LevelPlan& operator=(const LevelPlan&) = delete;

  // Reads "types" and "level_bin" of the level directory (relative to the data folder) and
  // hands the start cell to the world (which may be null). A file that cannot be read is
  // reported and leaves its lists empty; the result is false then.
  bool ReadDefinitions(const char* levelDirectory, LevelWorld* world);
  // The same from the texts of the two files.
  void ReadDefinitionTexts(const char* levelDirectory, LevelWorld* world, Text& types,
                           Text& levelBin);
  // Frees everything read and returns to the empty state.
  void Clear();

  // Positions in TYPE_PRIMITIVE and TYPE_MAIN, compared without regard to case; -1 if absent.
  int PrimitiveTypeIndex(const char* name) const;
  int MainTypeIndex(const char* name) const;
  // Fills the candidate list with the walls of that name, in table order.
  bool SelectWallsByName(const char* name);
  bool IsFilled(int row, int column) const;

  // Writes the file "level" of the level directory; false (and reported) when it cannot be
  // written.
  bool WriteLevelFile();
  // Writes the whole level text to `output`.
  void WriteLevel(LevelOutput& output);
  // Where EmitPiece and EmitPlane write (null: nowhere).
  void SetOutput(LevelOutput* output) { output_ = output; }
  // Makes a filled cell the one being written; the world's current cell follows.
  void SelectCell(int row, int column);
  // Chooses one wall of the current group for the current cell and writes its lines.
  void EmitPiece(int sideCode);
  // Emits one wall of any side from the named group, keeping the current group.
  void EmitPlane(const char* groupName);
  void SetCurrentGroup(int group) { currentGroup_ = group; }
  // The difficulty value of a region at the current cell.
  int Difficulty(const WallRegion& region) const;
  // Frames of a sprite as the world knows them; a sprite it does not know (or no world)
  // counts as one frame, reported once per name.
  int SpriteFrameCount(const std::string& spriteName);

  const std::string& LevelDirectory() const { return levelDirectory_; }
  int LastWallIndex() const { return static_cast<int>(walls_.size()) - 1; }
  const WallDef& Wall(int index) const { return walls_[static_cast<size_t>(index)]; }
  int LastPrimitiveIndex() const { return static_cast<int>(primitiveTypes_.size()) - 1; }
  int LastMainIndex() const { return static_cast<int>(mainTypes_.size()) - 1; }
  // The type name at an index; empty when there is none.
  const std::string& PrimitiveTypeName(int index) const;
  const std::string& MainTypeName(int index) const;
  int LastRow() const { return lastRow_; }
  int LastColumn() const { return lastColumn_; }
  // A map row after upper-casing; empty past the last row.
  const std::string& MapRow(int row) const;
  // The cell at a filled position, or null.
  const MapCell* Cell(int row, int column) const;
  int StartRow() const { return startRow_; }
  int StartColumn() const { return startColumn_; }
  int MinDiff() const { return minDiff_; }
  int MaxDiff() const { return maxDiff_; }
  const std::vector<int>& Candidates() const { return candidates_; }
  int UpgradeCellFlag() const { return upgradeCellFlag_; }
  void SetUpgradeCellFlag(int flag) { upgradeCellFlag_ = flag; }
  int CurrentGroup() const { return currentGroup_; }
  int CurrentRow() const { return currentRow_; }
  int CurrentColumn() const { return currentColumn_; }
  int CurrentCellFlags() const { return currentCellFlags_; }

 private:
  struct WallLineCarry;

  // Reading (definitions_reader.cpp, wall_lines.cpp, wall_areas.cpp).
  bool LoadDefinitionText(Text& text, const char* fileName) const;
  void ReadTypeNames(Text& types);
  void ReadMap(Text& levelBin);
  void MakeCells();
  int NeighbourFlags(int row, int column) const;
  MapCell* CellAt(int row, int column);
  void ReadStart(Text& levelBin);
  void ReadDifficultyRange(Text& levelBin);
  void ReadWallLines(Text& types);
  void ReadWallLine(const char* entry, WallLineCarry& carry, WallDef& wall) const;
  void ReadWallMasks(Text& types);
  void ReadRegions(Text& levelBin);
  void AddRegion(WallDef& wall, const WallRegion& region);

  // Writing (level_writer.cpp, candidate_search.cpp, piece_lines.cpp).
  void Write(const std::string& text);
  void WriteCell(int row, int column);
  void WallsStep(const char* groupName, bool edgeRocks);
  void AdditionsStep();
  void EmitFromGroup(int group, int sideCode);
  void FindCandidates(int sideCode, int group);
  void SearchCandidates(int sideCode, int group);
  int AdmittingRegion(const WallDef& wall) const;
  bool UsedByNeighbour(int wallIndex) const;
  int PickCandidate() const;
  void WritePieceLines(WallDef& wall);

  LevelWorld* world_ = nullptr;
  std::string levelDirectory_;
  std::vector<WallDef> walls_;
  std::vector<int> candidates_;
  std::vector<std::string> primitiveTypes_;
  std::vector<std::string> mainTypes_;
  std::vector<std::string> mapRows_;
  std::vector<std::unique_ptr<MapCell>> cells_;  // kMapCapacity x kMapCapacity, row-major
  int lastColumn_ = 0;
  int lastRow_ = 0;
  int startRow_ = 0;
  int startColumn_ = 0;
  int minDiff_ = 0;
  int maxDiff_ = 0;
  int upgradeCellFlag_ = 0;
  int currentGroup_ = 0;
  int relaxedPass_ = 0;
  int currentCellFlags_ = 0;
  int currentRow_ = 0;
  int currentColumn_ = 0;
  LevelOutput* output_ = nullptr;
  std::vector<std::string> spritesWithoutFrames_;  // reported once each
};
