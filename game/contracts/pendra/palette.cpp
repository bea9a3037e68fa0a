/*
 * Keeps the single game palette and the tables derived from it: a nearest-index cube and per-step
 * blend tables. Both are built on first use and dropped whenever the palette changes, and a
 * version number grows so outside users can rebuild their own derived data. The palette starts as
 * a built-in one, can be replaced by a sheet's palette through Adopt, or by the data-folder file
 * when LoadFromData succeeds. Each replacement also chooses Color::black.
 */
#include "pendra/palette.h"

#include <algorithm>

#include "common/data_files.h"
#include "common/report.h"
#include "murrel/text.h"

// Index 1 is black in the built-in palette, which the constructor sets again.
int Color::black = 1;

namespace pendra {
namespace {

PaletteColors BuiltInColors() {
  PaletteColors colors{};
  // Indices 0..15 are a grey ramp in steps of 17 (0, 17, ... 255). Index 1 is then forced to pure
  // black, so the default clearing index is black.
  for (int i = 0; i < 16; ++i) {
    uint8_t v = static_cast<uint8_t>(i * 17);
    colors[static_cast<size_t>(i)] = {v, v, v};
  }
  colors[1] = {0, 0, 0};
  // Indices 16..231 hold a 6x6x6 colour cube in steps of 51, so index 16 + 36r + 6g + b is (51r,
  // 51g, 51b).
  int index = 16;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        colors[static_cast<size_t>(index++)] = {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                                                static_cast<uint8_t>(b * 51)};
  // The remaining 24 indices, 232..255, are greys from 8 to 238 in steps of 10: index 255 gives 8
  // + 23 * 10 = 238.
  for (; index < 256; ++index) {
    uint8_t v = static_cast<uint8_t>(8 + (index - 232) * 10);
    colors[static_cast<size_t>(index)] = {v, v, v};
  }
  return colors;
}

// Weighted brightness with weights summing to 1000, kept in integers because it is only compared.
int Luma(const Rgb& c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

int DarkestOpaqueIndex(const PaletteColors& colors) {
  // Index 0 is transparent and never chosen; on equal brightness the lowest index wins.
  int best = 1;
  for (int i = 1; i < 256; ++i)
    if (Luma(colors[static_cast<size_t>(i)]) < Luma(colors[static_cast<size_t>(best)])) best = i;
  return best;
}

}  // namespace

int BlendStepOf(int level) {
  level = std::clamp(level, 0, 255);
  // Rounds to the nearest of 0..32: level 128 gives (4096 + 127) / 255 = 16, and level 255 gives
  // 32.
  return (level * kBlendSteps + 127) / 255;
}

Palette& Palette::Get() {
  static Palette palette;
  return palette;
}

Palette::Palette() {
  colors_ = BuiltInColors();
  Color::black = 1;
}

void Palette::Invalidate() {
  // The version grows first. Dropping the cube and blend tables makes Nearest and BlendTable
  // rebuild from the new colours on their next call.
  ++version_;
  cube_.reset();
  for (auto& table : blends_) table.reset();
}

void Palette::Set(const PaletteColors& colors, int count, int blackIndex) {
  // Entries at count and above become black (0, 0, 0), so a short palette leaves no old colours
  // behind.
  for (int i = 0; i < 256; ++i)
    colors_[static_cast<size_t>(i)] = i < count ? colors[static_cast<size_t>(i)] : Rgb{};
  // An explicit clearing index must be 1..255. Anything else, including the default -1, picks the
  // darkest non-transparent entry.
  Color::black = (blackIndex > 0 && blackIndex < 256) ? blackIndex : DarkestOpaqueIndex(colors_);
  Invalidate();
}

void Palette::Adopt(const PaletteColors& colors, int count) {
  Set(colors, count);
  adopted_ = true;
}

bool Palette::LoadFromData() {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!contracts::ReadDataFile("palette/game.pal", bytes, error)) return false;
  // 768 bytes is 256 entries of three bytes, r g b. Any other size is reported, and the palette is
  // left unchanged.
  if (bytes.size() != 768) {
    contracts::ReportProblem("\"palette/game.pal\": " + std::to_string(bytes.size()) +
                             " bytes, a palette has 768");
    return false;
  }
  PaletteColors colors{};
  for (size_t i = 0; i < 256; ++i) colors[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
  Text description;
  int black = -1;
  // Unless palette.txt loads and width("black") is nonzero, black stays -1 and Set picks the
  // darkest colour.
  if (description.load("palette/palette.txt") && description.width("black"))
    black = description.value("black", 0);
  Set(colors, 256, black);
  fromFile_ = true;
  return true;
}

uint8_t Palette::SearchNearest(int r, int g, int b) const {
  int best = 1;
  long bestDistance = -1;
  // Starts at 1, so the transparent index is never returned. On equal distance the lower index is
  // kept, because only a strictly smaller distance replaces it.
  for (int i = 1; i < 256; ++i) {
    const Rgb& c = colors_[static_cast<size_t>(i)];
    long dr = c.r - r, dg = c.g - g, db = c.b - b;
    // Weighted towards green, where the eye tells shades apart best.
    long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

uint8_t Palette::Nearest(int r, int g, int b) {
  if (!cube_) {
    // Built on the first call: each of the 32768 cells, indexed by 5 bits each of red, green and
    // blue, is searched once at the colour its bits expand to (cell value 25 becomes 25 * 255 / 31
    // = 205).
    cube_ = std::make_unique<std::array<uint8_t, 32 * 32 * 32>>();
    for (int i = 0; i < 32 * 32 * 32; ++i)
      (*cube_)[static_cast<size_t>(i)] =
          SearchNearest(((i >> 10) & 31) * 255 / 31, ((i >> 5) & 31) * 255 / 31, (i & 31) * 255 / 31);
  }
  // Inputs are clamped, then their top five bits select the cell: r = 200 gives 200 >> 3 = 25.
  int key = ((std::clamp(r, 0, 255) >> 3) << 10) | ((std::clamp(g, 0, 255) >> 3) << 5) |
            (std::clamp(b, 0, 255) >> 3);
  return (*cube_)[static_cast<size_t>(key)];
}

const uint8_t* Palette::BlendTable(int step) {
  // Steps 0 and kBlendSteps need no table, so requests are clamped into 1..31.
  step = std::clamp(step, 1, kBlendSteps - 1);
  auto& table = blends_[static_cast<size_t>(step)];
  if (table) return table->data();
  table = std::make_unique<std::array<uint8_t, 65536>>();
  // Each channel mixes keep/32 of src with step/32 of dst: at step 8, a red of 200 over 40 gives
  // (200 * 24 + 40 * 8) / 32 = 160.
  int keep = kBlendSteps - step;
  for (int src = 0; src < 256; ++src) {
    const Rgb& s = colors_[static_cast<size_t>(src)];
    for (int dst = 0; dst < 256; ++dst) {
      const Rgb& d = colors_[static_cast<size_t>(dst)];
      (*table)[static_cast<size_t>(src << 8 | dst)] =
          Nearest((s.r * keep + d.r * step) / kBlendSteps, (s.g * keep + d.g * step) / kBlendSteps,
                  (s.b * keep + d.b * step) / kBlendSteps);
    }
  }
  return table->data();
}

void AdoptPaletteIfNoneLoaded(const PaletteColors& colors, int count) {
  Palette& palette = Palette::Get();
  // Only the first sheet's palette is taken: once one is adopted, or the file was read, later
  // sheets change nothing.
  if (palette.FromFile() || palette.Adopted()) return;
  palette.Adopt(colors, count);
}

}  // namespace pendra
