/*
 * Writes indexed and RGB PNG files and reads back 8-bit palette PNGs through libpng. The public
 * functions fill a WriteJob or ReadResult and pass it to writeRaw or readRaw. Those two keep every
 * libpng call and the setjmp recovery point inside one plain function. On error, onError copies
 * libpng's message into an ErrorSink and jumps back there, and the caller turns the false return
 * into a std::runtime_error carrying that message. File closes its handle on every exit path,
 * including throws.
 */
#include "core/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace assetgen {
namespace {

// libpng reports errors by long jumps; the jumps stay inside the C-style helpers below, which hold no
// objects with destructors. Messages are copied into a plain buffer.
struct ErrorSink {
  char message[256] = "";
};

// libpng calls this on a fatal error and it must not return. It copies the text, truncated to fit
// the 256-byte buffer, then long-jumps back to the setjmp in writeRaw or readRaw.
void onError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct WriteJob {
  int width, height, colourType;
  const png_color* palette;  // null for RGB
  const uint8_t* pixels;
  int bytesPerPixel;
};

bool writeRaw(FILE* file, const WriteJob& job, ErrorSink* sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero a second time when onError jumps back. The structs are freed and false
  // is returned, so the caller can throw with the sink's message.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, job.width, job.height, 8, job.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Indexed images get all 256 palette entries plus a one-entry tRNS chunk that gives index 0
  // alpha 0. RGB jobs pass a null palette and get neither chunk.
  if (job.palette) {
    png_set_PLTE(png, info, job.palette, 256);
    png_byte alpha[1] = {0};
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < job.height; ++y)
    png_write_row(png, const_cast<png_bytep>(job.pixels + static_cast<size_t>(y) * job.width * job.bytesPerPixel));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct ReadResult {
  int width = 0, height = 0, colourType = 0, bitDepth = 0;
  png_color palette[256];
  int paletteCount = 0;
  // Stays 255 when the file has no tRNS chunk. Only an explicit alpha of 0 on entry 0 later sets
  // firstTransparent.
  int firstAlpha = 255;
};

// Reads the header; when pixels is not null also the rows (width × height bytes).
bool readRaw(FILE* file, ReadResult* out, uint8_t* pixels, ErrorSink* sink) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, sink, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out->width = static_cast<int>(png_get_image_width(png, info));
  out->height = static_cast<int>(png_get_image_height(png, info));
  out->colourType = png_get_color_type(png, info);
  out->bitDepth = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  if (png_get_PLTE(png, info, &colours, &out->paletteCount))
    std::memcpy(out->palette, colours, sizeof(png_color) * std::min(out->paletteCount, 256));
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) && alphaCount > 0) out->firstAlpha = alpha[0];
  // Rows are read only when a buffer is given and the image is 8-bit palette, one byte per pixel,
  // so the buffer must hold width × height bytes. Otherwise only the header fields are filled.
  if (pixels && out->colourType == PNG_COLOR_TYPE_PALETTE && out->bitDepth == 8) {
    for (int y = 0; y < out->height; ++y) png_read_row(png, pixels + static_cast<size_t>(y) * out->width, nullptr);
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

class File {
 public:
  File(const std::filesystem::path& path, const char* mode) : f_(std::fopen(path.c_str(), mode)) {
    if (!f_) throw std::runtime_error(path.string() + ": cannot open");
  }
  ~File() { std::fclose(f_); }
  FILE* get() const { return f_; }

 private:
  FILE* f_;
};

void writeJob(const std::filesystem::path& path, const WriteJob& job) {
  File file(path, "wb");
  ErrorSink sink;
  if (!writeRaw(file.get(), job, &sink)) throw std::runtime_error(path.string() + ": " + sink.message);
}

}  // namespace

void writeIndexedPng(const std::filesystem::path& path, const Image& img, const Palette& palette) {
  png_color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  writeJob(path, {img.width(), img.height(), PNG_COLOR_TYPE_PALETTE, colours, img.cells().data(), 1});
}

void writeRgbPng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgb) {
  if (rgb.size() != static_cast<size_t>(w) * h * 3) throw std::runtime_error(path.string() + ": wrong pixel count");
  writeJob(path, {w, h, PNG_COLOR_TYPE_RGB, nullptr, rgb.data(), 3});
}

IndexedPng readIndexedPng(const std::filesystem::path& path) {
  ErrorSink sink;
  ReadResult header;
  {
    File file(path, "rb");
    // First pass reads the header alone, with pixels null. This lets the type and size checks
    // below run before any pixel buffer is allocated; the file is then reopened for the rows.
    if (!readRaw(file.get(), &header, nullptr, &sink)) throw std::runtime_error(path.string() + ": " + sink.message);
  }
  if (header.colourType != PNG_COLOR_TYPE_PALETTE || header.bitDepth != 8)
    throw std::runtime_error(path.string() + ": not an 8-bit palette PNG");
  // Each side is capped at 16384, so the allocated image is at most 16384 × 16384 bytes.
  if (header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384)
    throw std::runtime_error(path.string() + ": unreasonable picture size");
  IndexedPng out;
  out.image = Image(header.width, header.height);
  File file(path, "rb");
  if (!readRaw(file.get(), &header, out.image.cells().data(), &sink))
    throw std::runtime_error(path.string() + ": " + sink.message);
  // Entries past paletteCount keep the values out.palette was initialised with.
  for (int i = 0; i < std::min(header.paletteCount, 256); ++i)
    out.palette[i] = {header.palette[i].red, header.palette[i].green, header.palette[i].blue};
  out.firstTransparent = header.firstAlpha == 0;
  return out;
}

}  // namespace assetgen
