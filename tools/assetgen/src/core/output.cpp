/*
 * Writes generated files under one root folder and collects what was written for the manifest.
 * Jobs call the write and record methods, possibly from several threads, and the mutex guards
 * folder creation and the four lists. writeManifest reads the lists without the lock, so it runs
 * after the jobs, sorting copies of them into manifest.txt.
 */
#include "core/output.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/palette.h"
#include "core/png_io.h"
#include "core/sheet.h"

namespace assetgen {

Output::Output(std::filesystem::path root, uint64_t seed) : root_(std::move(root)), seed_(seed) {}

std::filesystem::path Output::file(const std::string& relative) {
  std::filesystem::path p = root_ / relative;
  // Only folder creation is locked; the caller opens the returned path afterwards.
  std::lock_guard lock(mutex_);
  std::filesystem::create_directories(p.parent_path());
  return p;
}

void Output::writeText(const std::string& relative, const std::string& bytes) {
  std::ofstream out(file(relative), std::ios::binary);
  out << bytes;
  // The stream state is checked after writing, so both an open failure and a write failure throw.
  if (!out) throw std::runtime_error((root_ / relative).string() + ": cannot write");
}

void Output::writeBinary(const std::string& relative, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file(relative), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error((root_ / relative).string() + ": cannot write");
}

// Packs the frames into one sheet PNG plus a .spr table that names the PNG by file name, then
// records "name,group,frameCount".
void Output::writeSprite(const SpriteDef& sprite) {
  if (sprite.frames.empty()) throw std::runtime_error("sprite " + sprite.name + " has no frames");
  std::string stem = spriteFileStem(sprite.name);
  Sheet sheet = packSheet(sprite);
  writeIndexedPng(file("sprites/" + stem + ".png"), sheet.image, gamePalette());
  writeText("sprites/" + stem + ".spr", frameTable(sprite, sheet, stem + ".png"));
  std::lock_guard lock(mutex_);
  sprites_.push_back(sprite.name + "," + sprite.group + "," + std::to_string(sprite.frames.size()));
}

void Output::recordSound(const std::string& name, const std::string& relative) {
  std::lock_guard lock(mutex_);
  sounds_.push_back(name + "," + relative);
}

void Output::recordTrack(int number, const std::string& role, const std::string& relative) {
  std::lock_guard lock(mutex_);
  tracks_.push_back(std::to_string(number) + "," + role + "," + relative);
}

void Output::recordFile(const std::string& relative) {
  std::lock_guard lock(mutex_);
  files_.push_back(relative);
}

void Output::writeManifest() {
  std::ostringstream s;
  s << "# Everything assetgen generated, seed " << seed_ << "\n";
  // entries is taken by value, so sorting leaves the member lists in call order.
  auto section = [&s](const char* key, std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    s << key << ":\n";
    for (const auto& e : entries) s << e << "\n";
  };
  section("sprites", sprites_);
  section("sounds", sounds_);
  section("tracks", tracks_);
  section("files", files_);
  writeText("manifest.txt", s.str());
}

}  // namespace assetgen
