/*
 * Builds Windows file images in memory from little-endian put16/put32 fields. bmpBytes writes an
 * uncompressed 8-bit bitmap with a 256-entry colour table and bottom-up, 4-byte-padded rows.
 * icoBytes writes an icon directory whose entries point at PNG images appended after it.
 */
#include "bitmaps/bmp.h"

namespace assetgen {
namespace {
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
}  // namespace

std::vector<uint8_t> bmpBytes(const Image& img, const Palette& palette) {
  // Rounds the width up to a multiple of 4; for example, 121 becomes 124.
  uint32_t rowBytes = (static_cast<uint32_t>(img.width()) + 3) & ~3u;
  uint32_t pixels = rowBytes * static_cast<uint32_t>(img.height());
  // A 14-byte file header, a 40-byte info header and 256 four-byte BGRX entries; the pixel offset
  // assumes the palette has 256 entries.
  uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + pixels);
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<uint32_t>(img.width()));
  put32(b, static_cast<uint32_t>(img.height()));  // positive: rows bottom-up
  put16(b, 1);
  put16(b, 8);
  put32(b, 0);  // no compression
  put32(b, pixels);
  put32(b, 2835);  // 72 dpi
  put32(b, 2835);
  put32(b, 256);
  put32(b, 0);
  for (const Rgb& c : palette) {
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  // Rows are emitted from the bottom up, to match the positive height.
  for (int y = img.height() - 1; y >= 0; --y) {
    for (int x = 0; x < img.width(); ++x) b.push_back(img.at(x, y));
    for (uint32_t p = static_cast<uint32_t>(img.width()); p < rowBytes; ++p) b.push_back(0);
  }
  return b;
}

std::vector<uint8_t> icoBytes(const std::vector<std::vector<uint8_t>>& pngs, const std::vector<int>& sizes) {
  std::vector<uint8_t> b;
  put16(b, 0);
  put16(b, 1);
  put16(b, static_cast<uint32_t>(pngs.size()));
  // A 6-byte header plus 16 bytes per entry; each image's offset then advances by the size of the
  // image before it.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    // A width or height byte of 0 stands for 256.
    b.push_back(static_cast<uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
    b.push_back(static_cast<uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
    b.push_back(0);
    b.push_back(0);
    put16(b, 1);
    put16(b, 32);
    put32(b, static_cast<uint32_t>(pngs[i].size()));
    put32(b, offset);
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  for (const auto& p : pngs) b.insert(b.end(), p.begin(), p.end());
  return b;
}

}  // namespace assetgen
