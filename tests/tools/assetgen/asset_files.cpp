/*
 * Reads the generated asset files back for tests: key-per-line text files, raw bytes, 8-bit
 * palette PNGs through libpng, sprite tables with their sheets, and 16-bit WAV samples. loadSprite
 * ties these together: it parses the .spr table with readKeys, loads the named sheet with
 * readPalettePng from the table's own folder, and turns each "frame" entry into a SpriteFrame
 * checked against the sheet's size. Sprite::pixel and opaqueAt then look pixels up on that sheet.
 * The readers report a missing or malformed file by throwing std::runtime_error with the path in
 * the message.
 */
#include "asset_files.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace assets {

std::filesystem::path root() { return ASSETS_DIR; }

std::string lowerCase(std::string s) {
  // Only ASCII A to Z change; every other byte, including non-ASCII, is kept as it is.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Empty fields are kept: "a,,b" gives {"a", "", "b"}, a trailing separator gives a trailing empty
// entry, and an empty string gives one empty entry.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

Keys readKeys(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": missing");
  Keys keys;
  std::vector<std::string>* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    // Files with CRLF line endings read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // A repeated key reopens the same list, since operator[] returns the existing entry, so two
    // "frame:" blocks add to one vector.
    if (line.back() == ':') {
      current = &keys[line.substr(0, line.size() - 1)];
    } else if (current) {
      current->push_back(line);
    } else {
      // An entry line before the first key has nowhere to go, so the file is refused.
      throw std::runtime_error(path.string() + ": entry outside a key");
    }
  }
  return keys;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": missing");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {
struct PngSink {
  char message[200] = "";
};
// The sink arrives through libpng's error pointer; the message is cut to 199 characters, and the
// longjmp returns to the setjmp in decode.
void onPngError(png_structp png, png_const_charp msg) {
  std::snprintf(static_cast<PngSink*>(png_get_error_ptr(png))->message, 200, "%s", msg);
  png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

bool decode(FILE* f, Picture* out, PngSink* sink) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, sink, onPngError, onPngWarning);
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero only when onPngError jumps back here, and the read structs are freed
  // before the failure is reported.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // Only 8-bit palette pictures give one byte per pixel as a palette index; other pictures fail
  // with their own message in the sink.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    std::snprintf(sink->message, 200, "not an 8-bit palette picture");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out->width = static_cast<int>(png_get_image_width(png, info));
  out->height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  // paletteSize takes the PLTE count, but only the first 256 entries are copied, to match the
  // 768-byte palette array.
  png_get_PLTE(png, info, &colours, &out->paletteSize);
  for (int i = 0; i < out->paletteSize && i < 256; ++i) {
    out->palette[i * 3] = colours[i].red;
    out->palette[i * 3 + 1] = colours[i].green;
    out->palette[i * 3 + 2] = colours[i].blue;
  }
  png_bytep alpha = nullptr;
  int count = 0;
  // tRNS is optional; without it alpha stays empty.
  if (png_get_tRNS(png, info, &alpha, &count, nullptr)) out->alpha.assign(alpha, alpha + count);
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  // Each row is read straight into pixels at y * width, one index byte per column.
  for (int y = 0; y < out->height; ++y) png_read_row(png, &out->pixels[static_cast<size_t>(y) * out->width], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
}  // namespace

Picture readPalettePng(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error(path.string() + ": missing");
  Picture p;
  PngSink sink;
  bool ok = decode(f, &p, &sink);
  // The file is closed before a failure is thrown, so it is released on both paths.
  std::fclose(f);
  if (!ok) throw std::runtime_error(path.string() + ": " + sink.message);
  return p;
}

// frames.at throws for a frame number out of range; coordinates outside the frame give 0, so
// opaqueAt treats them as empty, and the frame's x and y place it on the sheet.
uint8_t Sprite::pixel(size_t f, int c, int r) const {
  const SpriteFrame& fr = frames.at(f);
  if (c < 0 || r < 0 || c >= fr.w || r >= fr.h) return 0;
  return sheet.at(fr.x + c, fr.y + r);
}

// dx and dy count from the hot-spot: with originX 5 and dx -2 the frame column is 3. Any nonzero
// palette index counts as opaque.
bool Sprite::opaqueAt(size_t f, int dx, int dy) const {
  return pixel(f, frames.at(f).originX + dx, frames.at(f).originY + dy) != 0;
}

Sprite loadSprite(const std::string& name) {
  // The table's file name is lower-cased, so "sprObject" is read from sprites/sprobject.spr.
  std::filesystem::path table = root() / "sprites" / (lowerCase(name) + ".spr");
  Keys keys = readKeys(table);
  // operator[] gives an empty list for an absent key, so a missing "sheet" or "frames" has size 0
  // and is refused here.
  if (keys["sheet"].size() != 1 || keys["frames"].size() != 1) throw std::runtime_error(table.string() + ": sheet or frames missing");
  Sprite s;
  s.name = name;
  s.sheet = readPalettePng(table.parent_path() / keys["sheet"][0]);
  size_t count = std::stoul(keys["frames"][0]);
  if (keys["frame"].size() != count) throw std::runtime_error(table.string() + ": frame count differs from the frame entries");
  for (const auto& entry : keys["frame"]) {
    auto v = split(entry, ',');
    if (v.size() != 7) throw std::runtime_error(table.string() + ": frame entry needs seven numbers: " + entry);
    // Fields in order: x, y, w, h, originX, originY, originY2.
    SpriteFrame f{std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2]), std::stoi(v[3]), std::stoi(v[4]), std::stoi(v[5]), std::stoi(v[6])};
    // Picture::at does no bounds checking, so this keeps every lookup from pixel on the sheet.
    if (f.w < 1 || f.h < 1 || f.x < 0 || f.y < 0 || f.x + f.w > s.sheet.width || f.y + f.h > s.sheet.height)
      throw std::runtime_error(table.string() + ": frame outside its sheet: " + entry);
    s.frames.push_back(f);
  }
  return s;
}

Wav readWav(const std::filesystem::path& path) {
  std::vector<uint8_t> b = readBytes(path);
  // Both readers are little-endian and unchecked; the size tests before each chunk keep them
  // inside the buffer.
  auto u32 = [&](size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24); };
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error(path.string() + ": not a WAV file");
  Wav w;
  // Chunks follow the 12-byte RIFF header; each has a 4-byte tag and a 4-byte size before its
  // body.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = u32(at + 4);
    if (at + 8 + size > b.size()) throw std::runtime_error(path.string() + ": chunk past the end");
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      w.format = static_cast<int>(u16(at + 8));
      w.channels = static_cast<int>(u16(at + 10));
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = static_cast<int>(u16(at + 22));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // Samples are read as 16-bit whatever the fmt chunk says, and an odd last byte is dropped.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)));
    }
    // RIFF pads a chunk with an odd size to an even length, so one more byte is skipped.
    at += 8 + size + (size & 1);
  }
  return w;
}

}  // namespace assets
