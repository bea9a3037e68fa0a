/*
 * Canvas is an RGB surface of w_ × h_ pixels stored as 3 bytes each in px_. Every drawing call
 * clips to the bounds, and save writes the buffer out as a PNG.
 */
#pragma once
// A full-colour drawing surface for contact sheets.
#include <filesystem>
#include <string>
#include <vector>

#include "core/palette.h"
#include "gfx/text_art.h"

namespace assetgen {

class Canvas {
 public:
  Canvas(int w, int h, Rgb background);
  int width() const { return w_; }
  int height() const { return h_; }
  void set(int x, int y, Rgb c);
  void fillRect(int x, int y, int w, int h, Rgb c);
  void checker(int x, int y, int w, int h);
  void text(const TextArt& art, int x, int y, const std::string& s, Rgb c, int size = 10);
  void save(const std::filesystem::path& path) const;

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

}  // namespace assetgen
