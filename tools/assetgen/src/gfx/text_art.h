#pragma once
// Text rendered with FreeType from the DejaVu fonts, as coverage masks to be coloured by the caller.
#include <cstdint>
#include <memory>
#include <string>

#include "core/grid.h"

namespace assetgen {

enum class FontFace { Sans, SansBold, Mono, MonoBold, Serif, SerifBold };

struct TextMask {
  FloatGrid coverage;  // 0..1
  int baseline = 0;    // row of the baseline inside the mask
  int penX = 0;        // column of the starting pen inside the mask
  int advance = 0;     // pen advance of the whole string
};

class TextArt {
 public:
  TextArt();
  ~TextArt();
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;

  // Renders UTF-8 text at a pixel size; mono gives hard 0/1 pixels using the font's hinting.
  TextMask render(FontFace face, int pixelSize, const std::string& utf8, bool mono) const;
  // One code point, with its own metrics.
  TextMask glyph(FontFace face, int pixelSize, char32_t codepoint, bool mono) const;
  int ascender(FontFace face, int pixelSize) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& text);

}  // namespace assetgen
