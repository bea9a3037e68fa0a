/*
 * Saves an indexed picture as a PNG under the first unused shotNNNN name in a folder. It copies
 * the rows into a packed IndexedImage with a 256-colour palette before writing.
 */
#include "pendra/screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "talvek/plat/env.h"

namespace pendra {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string NextFreeName(const std::string& folder) {
  char name[32];
  // Tries shot0000.png to shot9999.png in order. Any existing entry of that name, file or folder,
  // counts as taken, and an empty name comes back when all 10000 are taken.
  for (int number = 0; number < 10000; ++number) {
    std::snprintf(name, sizeof name, "/shot%04d.png", number);
    if (!Exists(folder + name)) return folder + name;
  }
  return {};
}

}  // namespace

std::string DefaultScreenshotFolder() {
  return plat::env::RootPath(plat::env::Root::State) + "/screenshots";
}

std::string SaveScreenshot(const std::string& folder, const uint8_t* pixels, int width, int height,
                           int pitch, const PaletteColors& colors) {
  if (!plat::env::WriteAllowed(folder)) return {};
  mkdir(folder.c_str(), 0755);
  std::string path = NextFreeName(folder);
  if (path.empty()) {
    contracts::ReportProblem("Screenshot not saved: \"" + folder + "\" holds 10000 already");
    return {};
  }
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.palette = colors;
  image.paletteSize = 256;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Source rows are pitch bytes apart; in the image they are packed width bytes apart.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                pixels + static_cast<long>(y) * pitch, static_cast<size_t>(width));
  std::string error;
  if (!WriteIndexedPng(path, image, false, error)) {
    contracts::ReportProblem("Screenshot not saved: " + error);
    return {};
  }
  return path;
}

}  // namespace pendra
