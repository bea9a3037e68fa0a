/*
 * Builds PNG contact sheets of sprite frames. writeContactSheets reads the sprite entries from
 * manifest.txt, groups them, and hands each group to writeGroup. writeGroup first lays every
 * sprite out to learn the sheet's height, then draws the frames at a size-dependent zoom with
 * hot-spot marks and labels. forcedZoom is file-wide state: writePreview sets it to override
 * zoomFor and resets it afterwards.
 */
#include "contact/contact.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "contact/canvas.h"
#include "contact/font_sample.h"
#include "contact/rooms.h"
#include "contact/sprite_file.h"
#include "contact/text_keys.h"

namespace assetgen {
namespace {

constexpr int kSheetWidth = 1400;
constexpr int kLabel = 13;

// When nonzero, every sprite uses this zoom instead of the automatic choice.
int forcedZoom = 0;

int zoomFor(const LoadedSprite& s) {
  if (forcedZoom) return forcedZoom;
  int big = 1;
  for (const auto& f : s.frames) big = std::max({big, f.image.width(), f.image.height()});
  // Picks the zoom from the largest frame side; for example, 30 pixels gives zoom 3.
  return big <= 24 ? 4 : big <= 48 ? 3 : big <= 110 ? 2 : 1;
}

struct Cell {
  int x, y, w, h;
};

// Lays the frames of one sprite out in rows; returns the height used.
int layout(const LoadedSprite& s, int zoom, int top, std::vector<Cell>& cells) {
  // Starts 16 pixels below top, leaving room for the sprite's name line.
  int x = 8, y = top + 16, rowH = 0;
  for (const auto& f : s.frames) {
    bool marker = f.image.width() == 1 && f.image.height() == 1;
    // A 1 × 1 frame is a marker and gets a 96-pixel cell so its coordinate label fits; other cells
    // are at least 22 pixels wide.
    int w = std::max(marker ? 96 : 22, f.image.width() * zoom) + 8;
    int h = f.image.height() * zoom + kLabel + 6;
    // Wraps to a new row once the right margin would be passed, but never at a row start, so an
    // over-wide frame still gets placed.
    if (x + w > kSheetWidth - 8 && x > 8) {
      x = 8;
      y += rowH;
      rowH = 0;
    }
    cells.push_back({x, y, w, h});
    x += w;
    rowH = std::max(rowH, h);
  }
  // Returns the block's height, including a 10-pixel gap below it.
  return y + rowH - top + 10;
}

void drawFrame(Canvas& c, const TextArt& art, const LoadedFrame& f, const Palette& pal, int zoom, const Cell& cell, int k) {
  int fw = f.image.width() * zoom, fh = f.image.height() * zoom;
  c.checker(cell.x, cell.y, fw, fh);
  for (int y = 0; y < f.image.height(); ++y)
    for (int x = 0; x < f.image.width(); ++x)
      if (uint8_t i = f.image.at(x, y)) c.fillRect(cell.x + x * zoom, cell.y + y * zoom, zoom, zoom, pal[i]);
  // Hot-spot: a magenta cross where it lies inside the frame, a tick on the border otherwise.
  int hx = cell.x + f.originX * zoom + zoom / 2, hy = cell.y + f.originY * zoom + zoom / 2;
  // The cross is clamped inside the frame so it stays visible, and the label then reports the real
  // coordinates.
  int cx = std::clamp(hx, cell.x, cell.x + fw - 1), cy = std::clamp(hy, cell.y, cell.y + fh - 1);
  for (int d = -3; d <= 3; ++d) {
    c.set(cx + d, cy, {255, 0, 255});
    c.set(cx, cy + d, {255, 0, 255});
  }
  bool marker = f.image.width() == 1 && f.image.height() == 1;
  std::string label = std::to_string(k);
  // Coordinates are shown only for markers and for hot-spots that lie outside the frame.
  if (marker || hx != cx || hy != cy)
    label += "  " + std::to_string(f.originX) + "," + std::to_string(f.originY) + "," + std::to_string(f.originY2);
  c.text(art, cell.x, cell.y + fh + 1, label, {230, 230, 160}, 9);
}

void writeGroup(const std::string& group, const std::vector<LoadedSprite>& sprites, const std::filesystem::path& out,
                const TextArt& art) {
  // Layout runs first for all sprites, so the canvas height is known before drawing starts.
  std::vector<std::vector<Cell>> cells(sprites.size());
  std::vector<int> tops;
  int top = 30;
  for (size_t i = 0; i < sprites.size(); ++i) {
    tops.push_back(top);
    top += layout(sprites[i], zoomFor(sprites[i]), top, cells[i]);
  }
  Canvas c(kSheetWidth, top + 10, {32, 36, 44});
  c.text(art, 8, 6, "group " + group + " — " + std::to_string(sprites.size()) + " sprites (magenta: hot-spot)",
         {255, 255, 255}, 14);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const LoadedSprite& s = sprites[i];
    c.text(art, 8, tops[i], s.name + "   (" + std::to_string(s.frames.size()) + " frames)", {140, 220, 255}, 11);
    for (size_t k = 0; k < s.frames.size(); ++k) drawFrame(c, art, s.frames[k], s.palette, zoomFor(s), cells[i][k], static_cast<int>(k));
  }
  c.save(out / (group + ".png"));
}

}  // namespace

int writeContactSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
  TextKeys manifest = readTextKeys(assetsDir / "manifest.txt");
  std::map<std::string, std::vector<LoadedSprite>> groups;
  for (const auto& entry : manifest["sprites"]) {
    auto fields = splitCommas(entry);
    // Each entry must have exactly three fields: fields[0] is the sprite name and fields[1] is its
    // group.
    if (fields.size() != 3) throw std::runtime_error("manifest.txt: bad sprite entry " + entry);
    groups[fields[1]].push_back(loadSprite(assetsDir / "sprites", fields[0]));
  }
  std::filesystem::create_directories(outDir);
  TextArt art;
  // groups is a std::map, so the sheets are written in group-name order.
  for (const auto& [group, sprites] : groups) {
    writeGroup(group, sprites, outDir, art);
    std::printf("contact: %s.png (%zu sprites)\n", group.c_str(), sprites.size());
  }
  // Room previews and font samples are written only when their source files exist.
  if (std::filesystem::exists(assetsDir / "scenery" / "walls.txt")) writeRoomPreviews(assetsDir, outDir);
  if (std::filesystem::exists(assetsDir / "fonts" / "fontsHistory")) writeFontSamples(assetsDir, outDir);
  return 0;
}

}  // namespace assetgen

namespace assetgen {

int writePreview(const std::filesystem::path& assetsDir, const std::string& name, int zoom,
                 const std::filesystem::path& outFile) {
  std::vector<LoadedSprite> sprites;
  for (const auto& one : splitCommas(name)) sprites.push_back(loadSprite(assetsDir / "sprites", one));
  forcedZoom = zoom;
  TextArt art;
  std::filesystem::path dir = outFile.parent_path().empty() ? "." : outFile.parent_path();
  // The output file's stem becomes the group name, so writeGroup writes <stem>.png into its parent
  // directory; name may list several sprites separated by commas.
  writeGroup(outFile.stem().string(), sprites, dir, art);
  forcedZoom = 0;
  return 0;
}

}  // namespace assetgen
