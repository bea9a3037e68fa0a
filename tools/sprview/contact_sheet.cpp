/*
 * MakeContactSheet first joins every frame's extent around its hot-spot into one box. All cells
 * therefore share one size, and the hot-spot sits at the same place in every cell. From the box it
 * takes the cell size (at least one label wide, at most 400 px) and the number of columns that fit
 * in about 1024 px. Each cell then gets its background, the frame, a cross on the hot-spot and two
 * label lines.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <string>

#include "pendra/palette.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "quillon/small_font.h"

namespace sprview {
namespace {

constexpr int kPad = 6;
// Room for two text lines, the frame number and the origin values, with 3 px above them and 2 px
// between.
constexpr int kLabelHeight = 2 * quillon::kGlyphHeight + 6;
constexpr int kLargestCell = 400;
constexpr int kSheetWidth = 1024;

// The area a frame covers around its hot-spot (the hot-spot itself included).
struct Extent {
  // right and bottom are exclusive, so the default covers only the hot-spot pixel.
  int left = 0, top = 0, right = 1, bottom = 1;
};

// For example a 20x30 frame with origin (8,28) spans x -8..12 and y -28..2. The min and max keep
// the hot-spot inside even when the origin lies outside the frame.
Extent ExtentOf(const SpriteFrame& f) {
  return {std::min(-f.originX, 0), std::min(-f.originY, 0), std::max(f.width - f.originX, 1),
          std::max(f.height - f.originY, 1)};
}

std::string LabelOf(const SpriteFrame& f) {
  return std::to_string(f.originX) + "," + std::to_string(f.originY) + "," + std::to_string(f.originY2);
}

void Plot(pendra::IndexedImage& image, int x, int y, int color) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height)
    image.pixels[static_cast<size_t>(y * image.width + x)] = static_cast<uint8_t>(color);
}

}  // namespace

pendra::IndexedImage MakeContactSheet(const Sprite& sprite) {
  pendra::Palette& palette = pendra::Palette::Get();
  int background = palette.Nearest(64, 64, 72), cellColor = palette.Nearest(40, 40, 48);
  int text = palette.Nearest(230, 230, 230), cross = palette.Nearest(255, 40, 200);
  Extent box{0, 0, 1, 1};
  for (int k = 0; k < sprite.frame_count(); ++k) {
    Extent e = ExtentOf(*sprite.frame(k));
    box = {std::min(box.left, e.left), std::min(box.top, e.top), std::max(box.right, e.right),
           std::max(box.bottom, e.bottom)};
  }
  // The cell is at least as wide as a worst-case origin label, so the label fits under it.
  int cellWidth = std::clamp(box.right - box.left, quillon::SmallTextWidth("-0000,-0000,0"), kLargestCell);
  int cellHeight = std::min(box.bottom - box.top, kLargestCell);
  // Columns fit within 1024 px but never exceed the frame count; for example a cell width of 58
  // gives 1024/64 = 16 columns.
  int columns = std::max(1, std::min(sprite.frame_count(), kSheetWidth / (cellWidth + kPad)));
  int rows = (sprite.frame_count() + columns - 1) / columns;
  pendra::IndexedImage image;
  image.width = kPad + columns * (cellWidth + kPad);
  image.height = kPad + std::max(rows, 1) * (cellHeight + kLabelHeight + kPad);
  image.pixels.assign(static_cast<size_t>(image.width * image.height), static_cast<uint8_t>(background));
  image.palette = palette.Colors();
  image.paletteSize = 256;
  Screen screen;
  screen.init(image.pixels.data(), image.width, image.height, image.width, 0);
  for (int k = 0; k < sprite.frame_count(); ++k) {
    const SpriteFrame& f = *sprite.frame(k);
    int cellX = kPad + (k % columns) * (cellWidth + kPad);
    int cellY = kPad + (k / columns) * (cellHeight + kLabelHeight + kPad);
    for (int y = 0; y < cellHeight; ++y)
      for (int x = 0; x < cellWidth; ++x) Plot(image, cellX + x, cellY + y, cellColor);
    // A box whose left edge is -8 puts the hot-spot 8 px into the cell.
    int hotX = cellX - box.left, hotY = cellY - box.top;
    Screen cell;
    // This Screen starts at the cell's corner and uses the sheet's row stride, so draw takes the
    // hot-spot in cell coordinates.
    cell.init(image.pixels.data() + cellY * image.width + cellX, cellWidth, cellHeight, image.width, 0);
    cell.draw(hotX - cellX, hotY - cellY, &sprite, k, 0, 0);
    // Arms of 3 px on each side. The centre pixel is skipped so the frame's own pixel stays
    // visible, and Plot drops points outside the sheet.
    for (int d = -3; d <= 3; ++d) {
      if (d == 0) continue;
      Plot(image, hotX + d, hotY, cross);
      Plot(image, hotX, hotY + d, cross);
    }
    int labelY = cellY + cellHeight + 3;
    quillon::DrawSmallText(screen, cellX, labelY, std::to_string(k), text);
    quillon::DrawSmallText(screen, cellX, labelY + quillon::kGlyphHeight + 2, LabelOf(f), text);
  }
  return image;
}

}  // namespace sprview
