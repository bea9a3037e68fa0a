/*
 * Draws a level's map without a window. A headless world is set up and the level is started from
 * its shipped file. Each occupied grid cell is entered, run for one tick and drawn into a 320 by
 * 200 buffer. The buffer is halved by taking every second pixel and tiled into one indexed PNG.
 * Only the bounding box of occupied cells is laid out, with a gap around each tile, and the world
 * and level list are released whatever the outcome.
 */
#include "loader/level_map_command.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/data_files.h"
#include "loader/game_hooks.h"
#include "levels/level_warning.h"
#include "loader/level_start.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "talvek/sdl/input_replay.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/world_resources.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kCellWidth = kScreenWidth / 2;
constexpr int kCellHeight = kScreenHeight / 2;
constexpr int kGap = 4;

// Starts inverted, with first at kGridSize and last at -1, so the first occupied cell sets all
// four; a lastRow still below 0 means no cell was found.
struct GridBounds {
  int firstRow = kGridSize, lastRow = -1, firstColumn = kGridSize, lastColumn = -1;
  bool Empty() const { return lastRow < 0; }
  int Rows() const { return lastRow - firstRow + 1; }
  int Columns() const { return lastColumn - firstColumn + 1; }
};

GridBounds BoundsOfLocations() {
  GridBounds bounds;
  for (int row = 0; row < kGridSize; ++row)
    for (int column = 0; column < kGridSize; ++column) {
      if (theWorld->At(row, column) == nullptr) continue;
      bounds.firstRow = std::min(bounds.firstRow, row);
      bounds.lastRow = std::max(bounds.lastRow, row);
      bounds.firstColumn = std::min(bounds.firstColumn, column);
      bounds.lastColumn = std::max(bounds.lastColumn, column);
    }
  return bounds;
}

// One location as the player first sees it: entered, one tick run so every object has taken
// its place and picture, then drawn.
std::vector<uint8_t> DrawLocation(int row, int column) {
  // The buffer starts black and its pitch equals its width, so row y begins at y * 320.
  std::vector<uint8_t> pixels(kScreenWidth * kScreenHeight, static_cast<uint8_t>(Color::black));
  ::Screen screen;
  screen.init(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth, 0);
  theWorld->Enter(row, column);
  theWorld->Frame();
  screen.origin(0, 0);
  theWorld->Draw(&screen);
  return pixels;
}

void PlaceHalfSize(pendra::IndexedImage& map, const std::vector<uint8_t>& pixels, int left, int top) {
  // Nearest-pixel halving: tile pixel (x, y) takes screen pixel (2x, 2y), so x 159 reads column
  // 318.
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      map.pixels[static_cast<size_t>(top + y) * map.width + left + x] = pixels[(y * 2) * kScreenWidth + x * 2];
}

// The frame is two pixels thick, just outside the cell and inside the 4-pixel gap. The horizontal
// runs span -2 to kCellWidth + 1, so they also fill the corners.
void FrameCell(pendra::IndexedImage& map, int left, int top, uint8_t colour) {
  for (int i = -2; i < kCellWidth + 2; ++i)
    for (int edge : {top - 2, top - 1, top + kCellHeight, top + kCellHeight + 1})
      map.pixels[static_cast<size_t>(edge) * map.width + left + i] = colour;
  for (int i = -2; i < kCellHeight + 2; ++i)
    for (int edge : {left - 2, left - 1, left + kCellWidth, left + kCellWidth + 1})
      map.pixels[static_cast<size_t>(top + i) * map.width + edge] = colour;
}

pendra::IndexedImage DrawMap(const GridBounds& bounds) {
  pendra::IndexedImage map;
  // Each cell takes its size plus one gap, and one more gap closes the far edge: 3 columns give 3
  // * 164 + 4 = 496 pixels.
  map.width = bounds.Columns() * (kCellWidth + kGap) + kGap;
  map.height = bounds.Rows() * (kCellHeight + kGap) + kGap;
  uint8_t empty = pendra::Palette::Get().Nearest(40, 40, 48);
  map.pixels.assign(static_cast<size_t>(map.width) * map.height, empty);
  for (int row = bounds.firstRow; row <= bounds.lastRow; ++row)
    for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
      // Empty cells inside the bounds keep the background colour.
      if (theWorld->At(row, column) == nullptr) continue;
      int left = kGap + (column - bounds.firstColumn) * (kCellWidth + kGap);
      int top = kGap + (row - bounds.firstRow) * (kCellHeight + kGap);
      PlaceHalfSize(map, DrawLocation(row, column), left, top);
      if (row == theWorld->startRow && column == theWorld->startColumn)
        FrameCell(map, left, top, pendra::Palette::Get().Nearest(255, 220, 0));
    }
  map.palette = pendra::Palette::Get().Colors();
  map.paletteSize = 256;
  return map;
}

void SetUpWorld() {
  theWorld = NewGameWorld();
  InstallGameHooks();
  LoadWorldResources();
  pendra::Palette::Get().LoadFromData();
}

}  // namespace

int LevelMapCommand(int levelNumber, const std::string& outputFile, const std::string& dataFolder) {
  plat::sdl::UseHeadlessDrivers();
  contracts::SetDataFolder(dataFolder);
  SetUpWorld();
  LevelList list;
  LoadLevels(list);
  int result = 1;
  // Valid numbers run from 1 to lastLevel + 1, since lastLevel is the last 0-based index.
  if (levelNumber < 1 || levelNumber > list.lastLevel + 1) {
    std::fprintf(stderr, "halvard: --level-map: the level list of \"%s\" has %d level(s), not %d\n",
                 dataFolder.c_str(), list.lastLevel + 1, levelNumber);
  } else {
    theWorld->generateFlag = 1;  // the level file as it ships
    StartLevel(list.levels[levelNumber - 1].dir, levelNumber - 1);
    GridBounds bounds = BoundsOfLocations();
    std::string error;
    if (bounds.Empty()) {
      std::fprintf(stderr, "halvard: --level-map: level %d has no locations\n", levelNumber);
    } else if (!pendra::WriteIndexedPng(outputFile, DrawMap(bounds), false, error)) {
      std::fprintf(stderr, "halvard: --level-map: %s\n", error.c_str());
    } else {
      std::printf("halvard: level %d (%s), %d x %d locations: %s\n", levelNumber, list.levels[levelNumber - 1].dir,
                  bounds.Rows(), bounds.Columns(), outputFile.c_str());
      result = 0;
    }
  }
  FreeLevels(list);
  ReleaseGameWorld(theWorld);
  theWorld = nullptr;
  return result;
}

std::string LevelMapFileName(int levelNumber) {
  char name[32];
  // Two-digit zero padding, so 7 gives "level-map-07.png"; 32 bytes hold the name for any int.
  std::snprintf(name, sizeof name, "level-map-%02d.png", levelNumber);
  return name;
}
