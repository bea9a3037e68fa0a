#pragma once
// Readers for the generated files, written for the tests (independent of the generator's code).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assets {

std::filesystem::path root();  // the build's generated assets
std::string lowerCase(std::string s);

// A Text-syntax file: "#" comments, "key:" lines, one entry per following line.
using Keys = std::map<std::string, std::vector<std::string>>;
Keys readKeys(const std::filesystem::path& path);
std::vector<std::string> split(const std::string& s, char sep);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices
  std::array<uint8_t, 768> palette{};
  int paletteSize = 0;
  std::vector<uint8_t> alpha;  // tRNS entries
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture readPalettePng(const std::filesystem::path& path);

struct SpriteFrame {
  int x, y, w, h, originX, originY, originY2;
};
struct Sprite {
  std::string name;
  std::vector<SpriteFrame> frames;
  Picture sheet;
  // Palette index of frame f's pixel (c, r) relative to the frame; 0 outside it.
  uint8_t pixel(size_t f, int c, int r) const;
  bool opaqueAt(size_t f, int dx, int dy) const;  // relative to the hot-spot
};
// Loads "sprites/<lower-case name>.spr" and its sheet the way the game's loader is documented to.
Sprite loadSprite(const std::string& name);

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;  // interleaved
};
Wav readWav(const std::filesystem::path& path);

std::vector<uint8_t> readBytes(const std::filesystem::path& path);

}  // namespace assets
