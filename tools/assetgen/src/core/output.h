#pragma once
// Where generated files go, the random streams, and the manifest of everything written.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/rng.h"
#include "core/sprite.h"

namespace assetgen {

class Output {
 public:
  Output(std::filesystem::path root, uint64_t seed);

  const std::filesystem::path& root() const { return root_; }
  uint64_t seed() const { return seed_; }
  Rng rng(std::string_view name) const { return Rng::forName(seed_, name); }
  // Path of a file under the root; its folder is created.
  std::filesystem::path file(const std::string& relative);

  void writeSprite(const SpriteDef& sprite);
  void writeText(const std::string& relative, const std::string& bytes);
  void writeBinary(const std::string& relative, const std::vector<uint8_t>& bytes);
  void recordSound(const std::string& name, const std::string& relative);
  void recordTrack(int number, const std::string& role, const std::string& relative);
  void recordFile(const std::string& relative);
  // Writes manifest.txt (sorted, so thread order never shows); the build's stamp, written last.
  void writeManifest();

 private:
  std::filesystem::path root_;
  uint64_t seed_;
  std::mutex mutex_;
  std::vector<std::string> sprites_, sounds_, tracks_, files_;
};

}  // namespace assetgen
