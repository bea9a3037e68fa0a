#pragma once
// Helpers for the level tests: a world that records what a plan tells it, plans read from
// texts in memory, and level directories copied into the test's sandbox.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "levels/level_output.h"
#include "levels/level_plan.h"
#include "levels/level_world.h"
#include "murrel/text.h"
#include "sandbox.h"

namespace level_tests {

class RecordingWorld : public LevelWorld {
 public:
  void SetStartCell(int row, int column) override {
    startRow = row;
    startColumn = column;
  }
  void SetCurrentCell(int row, int column) override { visited.push_back({row, column}); }
  int SpriteFrameCount(const char* spriteName) override {
    auto it = frames.find(spriteName);
    return it == frames.end() ? 0 : it->second;
  }

  int startRow = -1, startColumn = -1;
  std::vector<std::pair<int, int>> visited;
  std::map<std::string, int> frames;
};

// Reads a plan from the texts of "types" and "level_bin".
inline void ReadPlan(LevelPlan& plan, const std::string& types, const std::string& levelBin,
                     LevelWorld* world = nullptr, const char* directory = "test") {
  Text typesText, levelBinText;
  typesText.load_from_memory(types, "types");
  levelBinText.load_from_memory(levelBin, "level_bin");
  plan.ReadDefinitionTexts(directory, world, typesText, levelBinText);
}

// The lines a plan writes for one request in the given cell.
inline std::string Emit(LevelPlan& plan, int row, int column, int sideCode) {
  StringLevelOutput output;
  plan.SetOutput(&output);
  plan.SelectCell(row, column);
  plan.EmitPiece(sideCode);
  plan.SetOutput(nullptr);
  return output.Text();
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Copies a fixture level directory into the sandbox's current folder (the data folder).
inline void CopyFixtureLevel(const std::string& fixture, const std::string& directory) {
  std::filesystem::path from = std::filesystem::path(TALVEK_FIXTURES_DIR) / "levels" / fixture;
  std::filesystem::create_directories(directory);
  std::filesystem::copy(
      from, directory,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The texts of the warning boxes shown since `first` boxes had been shown (the transcript
// covers the whole test program).
inline std::vector<std::string> WarningsSince(size_t first) {
  std::vector<std::string> texts;
  std::vector<testing_support::BoxRecord> boxes = testing_support::MessageBoxes();
  for (size_t i = first; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
  return texts;
}

inline size_t BoxCount() { return testing_support::MessageBoxes().size(); }

}  // namespace level_tests
