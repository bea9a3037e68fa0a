#pragma once
// Palette pictures in PNG: sprite sheets are read from them, screenshots and contact sheets
// written as them. Only palette (colour type 3) pictures are read: every byte is an index.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pendra {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
using PaletteColors = std::array<Rgb, 256>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height indices, rows top to bottom
  PaletteColors palette{};
  int paletteSize = 0;
};

// Reads a palette PNG from memory; false with `error` (naming `origin`) when it is not one.
bool DecodeIndexedPng(const std::vector<uint8_t>& bytes, const std::string& origin,
                      IndexedImage& image, std::string& error);
// Writes a palette PNG (8 bits, the whole palette; index 0 transparent when `transparentZero`).
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, bool transparentZero,
                     std::string& error);

}  // namespace pendra
