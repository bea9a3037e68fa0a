// The sprite file reader on made-up files: the input is a frame table and the bytes of the sheet
// picture it names, separated by the first zero byte, written into a data folder of their own.
// The reader either fills the sprite with the frames the table promises or names the problem.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/data_files.h"
#include "pendra/sprite.h"
#include "pendra/sprite_file.h"

namespace {

std::string PrepareDataFolder() {
  const char* root = std::getenv("TALVEK_ROOT");
  std::filesystem::path folder = std::filesystem::path(root != nullptr ? root : "/tmp") / "fuzz-sprite-data";
  std::filesystem::create_directories(folder / "sprites");
  contracts::SetDataFolder(folder.string());
  return folder.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = PrepareDataFolder();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t zero = input.find('\0');
  std::string_view table = input.substr(0, zero);
  std::string_view sheet = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
  WriteFile(folder + "/sprites/fuzz.spr", table);
  WriteFile(folder + "/sprites/sheet.png", sheet);

  Sprite sprite;
  std::string error;
  if (pendra::LoadSpriteFile("Fuzz", sprite, error)) {
    if (!error.empty() || sprite.frame_count() < 1) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
