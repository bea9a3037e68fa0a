#include "shell/data_check.h"

#include <string_view>

#include "common/data_files.h"
#include "murrel/text.h"
#include "talvek/plat/fs.h"

namespace {

// Every run starts from the level list: without it there is no game, and a folder without it is
// not the game's data folder at all. The other files are reported by their readers as they are
// read, and the game goes on without what they hold.
constexpr const char* kLevelList = "levels";

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string Absolute(const std::string& folder) {
  std::string current = plat::fs::GetCurrentDirectory();
  if (folder.empty()) return current;
  if (plat::fs::IsAbsolute(folder)) return folder;
  return current + (current.empty() || current.back() == '/' ? "" : "/") + folder;
}

}  // namespace

std::string FindDataProblem() {
  const std::string& folder = contracts::DataFolder();
  if (!folder.empty() && !plat::fs::IsDirectory(folder)) return "there is no folder " + Quoted(folder);
  if (contracts::ResolveDataFile(kLevelList).empty() && !contracts::DataFileExists(kLevelList))
    return "the level list " + Quoted(kLevelList) + " is missing";
  Text levels;
  if (!levels.load(kLevelList)) return levels.last_error();
  if (levels.size(kLevelList) < 1)
    return Quoted(kLevelList) + " lists no levels (an empty or damaged file?)";
  return {};
}

std::string DataProblemMessage(const std::string& problem) {
  return "The game data cannot be used: " + problem + ".\nThe data was looked for in " +
         Absolute(contracts::DataFolder()) +
         ".\nGive the folder that holds the game data with --data DIR.";
}
