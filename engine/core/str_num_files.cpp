// Files of one unbroken numbered sequence (part1.dat, part2.dat, ...), found by the finder.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "talvek/core.h"
#include "talvek/strings.h"

namespace {

// Every result of the finder, joined with ";" and split again, as one token array.
const char** CollectFiles(const char* roots, const char* files) {
  vqeCPathFinder finder(roots, files);
  std::string joined;
  while (const char* path = finder.FindNext()) {
    if (!joined.empty()) joined += ';';
    joined += path;
  }
  return vqeStrTokAlloc(joined.c_str(), ";,", nullptr, nullptr, nullptr, nullptr, nullptr,
                        VQE_TOK_DROP_EMPTY);
}

// The length of the path up to its last "." (the whole path when its name has no ".").
size_t StemLength(const char* path) {
  const char* dot = std::strrchr(path, '.');
  const char* separator = std::max(std::strrchr(path, '\\'), std::strrchr(path, '/'));
  return dot != nullptr && (separator == nullptr || dot > separator) ? dot - path
                                                                    : std::strlen(path);
}

size_t CommonPrefix(const char* const* paths, size_t count) {
  size_t prefix = StemLength(paths[0]);
  for (size_t i = 1; i < count && prefix > 0; ++i)
    while (prefix > 0 && std::strncmp(paths[0], paths[i], prefix) != 0) --prefix;
  return prefix;
}

// The number behind the prefix: decimal digits up to the end or a "."; false otherwise.
bool NumberAfter(const char* path, size_t prefix, unsigned long long& number) {
  const char* p = path + prefix;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    if (number > 100000000000000000ull) return false;
    number = number * 10 + (*p - '0');
  }
  return *p == '\0' || *p == '.';
}

const char** Empty(const char** files) {
  vqeStrTokFree(files);
  return vqeStrTokAlloc(nullptr, nullptr);
}

}  // namespace

const char** vqeNumFilesAlloc(const char* roots, const char* files) {
  const char** found = CollectFiles(roots, files);
  size_t count = 0;
  while (found[count]) ++count;
  if (count <= 1) return found;
  size_t prefix = CommonPrefix(found, count);
  if (prefix == 0) return Empty(found);
  std::vector<std::pair<unsigned long long, const char*>> numbered;
  for (size_t i = 0; i < count; ++i) {
    unsigned long long number = 0;
    if (!NumberAfter(found[i], prefix, number)) return Empty(found);
    numbered.emplace_back(number, found[i]);
  }
  std::sort(numbered.begin(), numbered.end());
  for (size_t i = 1; i < count; ++i)
    if (numbered[i].first != numbered[i - 1].first + 1) return Empty(found);
  for (size_t i = 0; i < count; ++i) found[i] = numbered[i].second;
  return found;
}

const char** vqeNumFilesFree(const char** files) { return vqeStrTokFree(files); }
