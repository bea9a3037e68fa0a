/*
 * Loads a sprite from its frame table and PNG sheet. LoadSpriteFile reads the table, checks the
 * frame count and reads the sheet named beside it. It then parses and checks each frame entry in
 * turn before cutting that frame from the sheet with Sprite::add_frame. A bad entry stops loading
 * with an error naming the table and the frame, and frames added before it stay in the sprite.
 */
#include "pendra/sprite_file.h"

#include <cstdio>

#include "common/data_files.h"
#include "murrel/text.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/sprite.h"

namespace pendra {
namespace {

struct FrameRect {
  int x, y, width, height, originX, originY, originY2;
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  // Keeps the trailing separator, so "sprites/ship.spr" gives "sprites/" and a bare name gives an
  // empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ParseFrame(const char* entry, FrameRect& frame) {
  char tail = 0;
  // The trailing %c catches any character after the seventh number, even a space. That makes the
  // count 8, so the entry is rejected.
  return std::sscanf(entry, "%d,%d,%d,%d,%d,%d,%d%c", &frame.x, &frame.y, &frame.width,
                     &frame.height, &frame.originX, &frame.originY, &frame.originY2, &tail) == 7;
}

bool CheckFrame(const FrameRect& f, const IndexedImage& sheet, std::string& problem) {
  auto inShort = [](int v) { return v >= -32768 && v <= 32767; };
  // The upper bounds keep the sizes within SpriteFrame's 16-bit fields.
  if (f.width < 1 || f.height < 1 || f.width > 65535 || f.height > 65535) {
    problem = "width and height must be at least 1";
    return false;
  }
  // Subtracted, not added: a corner near the largest int must not overflow.
  if (f.x < 0 || f.y < 0 || f.x > sheet.width - f.width || f.y > sheet.height - f.height) {
    problem = "rectangle lies outside the sheet";
    return false;
  }
  if (!inShort(f.originX) || !inShort(f.originY) || !inShort(f.originY2)) {
    problem = "origin out of range";
    return false;
  }
  return true;
}

bool ReadSheet(const std::string& tablePath, Text& table, IndexedImage& sheet, std::string& error) {
  std::string sheetName = table.string("sheet", 0);
  if (sheetName.empty()) {
    error = "\"" + tablePath + "\": no \"sheet\"";
    return false;
  }
  std::string path = FolderOf(tablePath) + sheetName;
  std::vector<uint8_t> bytes;
  if (!contracts::ReadDataFile(path, bytes, error)) return false;
  if (!DecodeIndexedPng(bytes, path, sheet, error)) return false;
  // The palette is passed on for adoption only when the PNG carries one.
  if (sheet.paletteSize > 0) AdoptPaletteIfNoneLoaded(sheet.palette, sheet.paletteSize);
  return true;
}

}  // namespace

std::string SpriteTableName(const std::string& spriteName) {
  std::string lower;
  for (char ch : spriteName) lower += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
  return "sprites/" + lower + ".spr";
}

bool LoadSpriteFile(const std::string& spriteName, Sprite& sprite, std::string& error) {
  std::string tablePath = SpriteTableName(spriteName);
  Text table;
  if (!table.load(tablePath.c_str())) {
    error = table.last_error();
    return false;
  }
  int count = table.value("frames", 0);
  // Entries beyond `count` are ignored. The message clamps a negative entry count to 0.
  if (count < 1 || table.size("frame") < count) {
    error = "\"" + tablePath + "\": \"frames\" says " + std::to_string(count) + " but " +
            std::to_string(table.size("frame") < 0 ? 0 : table.size("frame")) + " \"frame\" entries follow";
    return false;
  }
  IndexedImage sheet;
  if (!ReadSheet(tablePath, table, sheet, error)) return false;
  for (int k = 0; k < count; ++k) {
    FrameRect frame{};
    std::string problem = "not seven numbers";
    // When ParseFrame fails, CheckFrame does not run, so the preset problem text is the one
    // reported.
    if (!ParseFrame(table.string("frame", k), frame) || !CheckFrame(frame, sheet, problem)) {
      error = "\"" + tablePath + "\": frame " + std::to_string(k) + ": " + problem;
      return false;
    }
    sprite.add_frame(sheet.pixels.data(), sheet.width, frame.x, frame.y, frame.width, frame.height,
                     frame.originX, frame.originY, frame.originY2);
  }
  return true;
}

}  // namespace pendra
