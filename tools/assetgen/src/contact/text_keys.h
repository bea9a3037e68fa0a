#pragma once
// Reads the keys of a Text-syntax file written by assetgen itself (no areas): "#" comments,
// "key:" lines, one entry per following line.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

using TextKeys = std::map<std::string, std::vector<std::string>>;
TextKeys readTextKeys(const std::filesystem::path& path);
std::vector<std::string> splitCommas(const std::string& entry);

}  // namespace assetgen
