/*
 * Decodes palette PNGs from a byte buffer and writes them to files through libpng, turning
 * libpng's longjmp error reporting into a false result with a message. Reading feeds libpng from
 * memory through a position-keeping reader, and a helper does the decoding inside a setjmp guard.
 * A libpng error stores its text through the error pointer and jumps back to that guard, where the
 * structures are destroyed and the image is reset. Writing always produces 8-bit pixels with a
 * 256-entry palette.
 */
#include "pendra/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pendra {
namespace {

// Source for libpng's read callback: the buffer, and how far into it libpng has read.
struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Asking past the end raises a libpng error, which KeepError turns into the message and a jump
  // back to the caller's setjmp.
  if (reader->position + length > reader->bytes->size()) png_error(png, "file is cut short");
  std::memcpy(out, reader->bytes->data() + reader->position, length);
  reader->position += length;
}

// libpng reports through longjmp; the message is kept for the caller.
void KeepError(png_structp png, png_const_charp message) {
  // The error pointer is the caller's problem string, given when the struct was created.
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors end decoding.
void IgnoreWarning(png_structp, png_const_charp) {}

// Nothing with a destructor may live in this frame: libpng leaves it with longjmp on errors.
bool ReadInto(png_structp png, png_infop info, IndexedImage& image, std::vector<png_bytep>& rows,
              std::string& problem) {
  // png_read_info must come first: it reads the header that the size and colour type come from.
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  // Only palette pictures are accepted, since their bytes are palette indices as they stand.
  if (colorType != PNG_COLOR_TYPE_PALETTE) {
    problem = "not a palette picture (PNG colour type " + std::to_string(colorType) + ")";
    return false;
  }
  // Each side must be 1..16384, which keeps the pixel buffer at most 2^28 bytes.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    problem = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return false;
  }
  // Pictures of 1, 2 or 4 bits per pixel are unpacked to one byte per index. Interlace handling
  // lets png_read_image run every pass, and png_read_update_info applies these settings before any
  // rows are read.
  if (depth < 8) png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_colorp colors = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colors, &count) && count > 0) {
    // More than 256 entries are cut to 256 to fit PaletteColors; a picture without PLTE leaves
    // paletteSize at 0.
    image.paletteSize = count > 256 ? 256 : count;
    for (int i = 0; i < image.paletteSize; ++i)
      image.palette[static_cast<size_t>(i)] = {colors[i].red, colors[i].green, colors[i].blue};
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  // Row pointers aim straight into image.pixels, so libpng writes the indices in place. They live
  // in the caller's vector because this frame may be left by longjmp.
  rows.assign(height, nullptr);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(y) * width;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodeIndexedPng(const std::vector<uint8_t>& bytes, const std::string& origin,
                      IndexedImage& image, std::string& error) {
  // The image is reset first, so nothing from an earlier picture survives.
  image = IndexedImage{};
  // The eight-byte PNG signature is checked before libpng is started.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "\"" + origin + "\": not a PNG file";
    return false;
  }
  std::string problem;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &problem, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A missing read or info struct is reported as lack of memory.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "\"" + origin + "\": out of memory";
    return false;
  }
  MemoryReader reader{&bytes, 0};
  png_set_read_fn(png, &reader, ReadFromMemory);
  std::vector<png_bytep> rows;
  // volatile keeps ok's value reliable after a longjmp back into this frame.
  volatile bool ok = false;
  // setjmp returns 0 on the way in; a libpng error comes back here with nonzero, and ok stays
  // false.
  if (setjmp(png_jmpbuf(png)) == 0) ok = ReadInto(png, info, image, rows, problem);
  png_destroy_read_struct(&png, &info, nullptr);
  // On failure the image is cleared, so callers never see a half-filled picture. A failure that
  // left no message is reported as a broken PNG.
  if (!ok) {
    error = "\"" + origin + "\": " + (problem.empty() ? "broken PNG" : problem);
    image = IndexedImage{};
  }
  return ok;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, bool transparentZero,
                     std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "\"" + path + "\": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  std::string problem;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = false;
  // Without an info struct, or after a libpng error jumps back, ok stays false.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colors[256];
    for (int i = 0; i < 256; ++i)
      colors[i] = {image.palette[static_cast<size_t>(i)].r, image.palette[static_cast<size_t>(i)].g,
                   image.palette[static_cast<size_t>(i)].b};
    // All 256 palette entries are written, whatever paletteSize says.
    png_set_PLTE(png, info, colors, 256);
    png_byte alpha = 0;
    // A one-entry tRNS chunk makes index 0 fully transparent and leaves every other index opaque.
    if (transparentZero) png_set_tRNS(png, info, &alpha, 1, nullptr);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
      png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width));
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // A failed close can lose buffered data, so it also makes the write fail.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) error = "\"" + path + "\": " + (problem.empty() ? "write failed" : problem);
  return ok;
}

}  // namespace pendra
