#pragma once
// The one place where Pendra and Murrel reach the game's data: a named file of the mounted volumes
// (which win) or of the data folder, found without regard to letter case, with either separator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contracts {

// The data folder; empty (the default) means the current folder.
void SetDataFolder(const std::string& folder);
const std::string& DataFolder();

// The path of an existing loose data file, or empty when there is none. Each part of the name is
// matched exactly first, then without regard to case (the first match in byte order wins).
std::string ResolveDataFile(std::string_view name);
bool DataFileExists(std::string_view name);

// Reads a whole file of any path; a folder, a device or an unreadable file gives `error` naming
// the path and the problem.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Reads a whole data file; on failure `error` names the file and the problem.
bool ReadDataFile(std::string_view name, std::vector<uint8_t>& bytes, std::string& error);

// Where a data file of this name is to be written: the existing folders found as above, the
// last part kept as given (or the existing file of that name in another case).
std::string DataFileForWriting(std::string_view name);

}  // namespace contracts
