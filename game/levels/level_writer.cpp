// The level file: one area per filled map cell with its three planes, the cell's letter
// choosing what the action plane gets besides the walls.
#include <cstdio>

#include "levels/level_output.h"
#include "levels/level_plan.h"
#include "levels/level_warning.h"
#include "levels/level_world.h"
#include "murrel/file.h"
#include "talvek/plat/text.h"

namespace {

// Written once, ahead of every cell area.
constexpr char kHeader[] = "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n";

// Writes into whatever file File::open last opened; WriteLevelFile opens and closes the file
// around WriteLevel. Empty text is skipped.
class FileLevelOutput : public LevelOutput {
 public:
  void Write(std::string_view text) override {
    if (!text.empty()) File::write(text.data(), static_cast<int>(text.size()));
  }
};

// Side codes of the walls steps.
constexpr int kRightClosed = WALL_SIDE_RIGHT | WALL_CLOSED;
// Above and Below are the two pieces that frame the gap on a side that has a neighbour; the top
// and bottom sides take a single open piece instead.
constexpr int kRightAbove = WALL_SIDE_RIGHT | WALL_OPEN;
constexpr int kRightBelow = WALL_SIDE_RIGHT | WALL_BELOW_OPENING;
constexpr int kLeftClosed = WALL_SIDE_LEFT | WALL_CLOSED;
constexpr int kLeftAbove = WALL_SIDE_LEFT | WALL_OPEN;
constexpr int kLeftBelow = WALL_SIDE_LEFT | WALL_BELOW_OPENING;
constexpr int kTopClosed = WALL_SIDE_TOP | WALL_CLOSED;
constexpr int kTopOpen = WALL_SIDE_TOP | WALL_OPEN;
constexpr int kBottomClosed = WALL_SIDE_BOTTOM | WALL_CLOSED;
constexpr int kBottomOpen = WALL_SIDE_BOTTOM | WALL_OPEN;

// Matches "jungle" anywhere in the directory path after folding it.
bool IsJungle(const std::string& levelDirectory) {
  return plat::text::Fold(levelDirectory).find("jungle") != std::string::npos;
}

}  // namespace

bool LevelPlan::WriteLevelFile() {
  std::string path = levelDirectory_ + "/level";
  // A failed open is reported and returns before any text is produced.
  if (!File::open(path.c_str(), "wb")) {
    ShowLevelWarning(path + ": the level file cannot be written");
    return false;
  }
  FileLevelOutput output;
  WriteLevel(output);
  // A failed close counts as an incomplete write, so the result is false even though WriteLevel
  // ran.
  if (!File::close()) {
    ShowLevelWarning(path + ": the level file was not written completely");
    return false;
  }
  return true;
}

void LevelPlan::WriteLevel(LevelOutput& output) {
  // Saving and restoring output_ puts the caller's SetOutput target back once the level is
  // written.
  LevelOutput* previous = output_;
  output_ = &output;
  Write(kHeader);
  // Only the first kWrittenRows rows are scanned; past the last map row MapRow gives an empty
  // string, so such rows add nothing.
  for (int row = 0; row < kWrittenRows; ++row) {
    int length = static_cast<int>(MapRow(row).size());
    for (int column = 0; column < length; ++column)
      if (IsFilled(row, column)) WriteCell(row, column);
  }
  output_ = previous;
}

void LevelPlan::Write(const std::string& text) {
  if (output_) output_->Write(text);
}

void LevelPlan::SelectCell(int row, int column) {
  currentRow_ = row;
  currentColumn_ = column;
  const MapCell* cell = Cell(row, column);
  // A position without a cell gets flags 0, which WallsStep reads as having a neighbour on every
  // side.
  currentCellFlags_ = cell ? cell->neighbourFlags : 0;
  if (world_) world_->SetCurrentCell(row, column);
}

void LevelPlan::WriteCell(int row, int column) {
  SelectCell(row, column);
  char header[64];
  // Example: row 3 column 12 gives the header [LOC_3_12]; 64 bytes hold it for any two int values.
  std::snprintf(header, sizeof header, "\n[LOC_%d_%d]\n", row, column);
  Write(header);
  Write("\nback_plane:\n");
  EmitPlane("back_plane");
  Write("\nmiddle_plane:\n");
  EmitPlane("middle_plane");
  Write("\naction_plane:\n");
  // The column is in range here because WriteLevel calls this only for positions that IsFilled
  // accepted, and IsFilled checks the row's length.
  switch (MapRow(row)[static_cast<size_t>(column)]) {
    case 'N':
    case 'E':
      WallsStep("walls", true);
      AdditionsStep();
      break;
    case 'H':
      EmitPlane("attack");
      WallsStep("walls_boss", false);
      break;
    case 'S':
      EmitPlane("saver_plane");
      WallsStep("walls", true);
      AdditionsStep();
      break;
    case 'K':
      WallsStep("walls", true);
      AdditionsStep();
      EmitPlane("keys_plane");
      break;
    case 'M':
      WallsStep("walls", true);
      AdditionsStep();
      EmitPlane("mnich_plane");
      break;
    case 'B':
      WallsStep("walls", true);
      AdditionsStep();
      EmitPlane("brama_plane");
      break;
    case 'U':
      // Set before the upgrade plane is emitted. Each piece's context gets it by reference, so
      // rules can read or change it.
      upgradeCellFlag_ = 1;
      EmitPlane("upgrade_plane");
      WallsStep("walls", true);
      AdditionsStep();
      break;
    // Any other filled letter gets both an attack plane and an upgrade plane ahead of the walls.
    default:
      EmitPlane("attack");
      EmitPlane("upgrade_plane");
      WallsStep("walls", true);
      AdditionsStep();
      break;
  }
}

// The four sides of the location: two pieces around the gap where a neighbour lies, one closed
// piece where none does. The outer rock edge, when the level has one, closes column 0 on the
// left and row 0 on top.
void LevelPlan::WallsStep(const char* groupName, bool edgeRocks) {
  // A group that is not found gives -1, which EmitPiece passes on to the candidate search. The
  // rock group is used only when it is asked for and it exists.
  int walls = MainTypeIndex(groupName);
  int rocks = edgeRocks ? MainTypeIndex("walls_skaly") : -1;
  currentGroup_ = walls;
  // Example: flags NO_CELL_ABOVE|NO_CELL_LEFT give two right pieces, one closed left piece, one
  // closed top piece and one open bottom piece.
  if (!(currentCellFlags_ & NO_CELL_RIGHT)) {
    EmitPiece(kRightAbove);
    EmitPiece(kRightBelow);
  } else {
    EmitPiece(kRightClosed);
  }
  if (!(currentCellFlags_ & NO_CELL_LEFT)) {
    EmitPiece(kLeftAbove);
    EmitPiece(kLeftBelow);
  } else {
    // Rocks replace the walls group only on column 0, and only for the closed piece; EmitFromGroup
    // then restores the walls group for the remaining sides.
    EmitFromGroup(currentColumn_ == 0 && rocks >= 0 ? rocks : walls, kLeftClosed);
  }
  if (currentCellFlags_ & NO_CELL_ABOVE)
    EmitFromGroup(currentRow_ == 0 && rocks >= 0 ? rocks : walls, kTopClosed);
  else
    EmitPiece(kTopOpen);
  EmitPiece(currentCellFlags_ & NO_CELL_BELOW ? kBottomClosed : kBottomOpen);
}

void LevelPlan::EmitFromGroup(int group, int sideCode) {
  // Saving and restoring the group keeps the later sides of WallsStep on the walls group.
  int previous = currentGroup_;
  currentGroup_ = group;
  EmitPiece(sideCode);
  currentGroup_ = previous;
}

// Jungle levels dress every side of every location; the others take one decoration.
void LevelPlan::AdditionsStep() {
  if (!IsJungle(levelDirectory_)) {
    EmitPlane("dodatki_plane");
    return;
  }
  // Unlike EmitPlane, this step leaves currentGroup_ on the decoration group when it finishes.
  currentGroup_ = MainTypeIndex("dodatki_plane");
  // Emits one closed piece for each side, whatever neighbours the cell has.
  for (int sideCode : {kRightClosed, kLeftClosed, kTopClosed, kBottomClosed}) EmitPiece(sideCode);
}

void LevelPlan::EmitPlane(const char* groupName) {
  int previous = currentGroup_;
  currentGroup_ = MainTypeIndex(groupName);
  // Side code 0 asks for a piece with no side bits. The group is restored afterwards, so a plane
  // can be emitted between the sides of a walls step.
  EmitPiece(0);
  currentGroup_ = previous;
}
