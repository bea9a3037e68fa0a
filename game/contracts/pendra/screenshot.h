#pragma once
// Screenshots: the 320x200 picture as a palette PNG named shot0000.png, shot0001.png, ... with
// the first free number in the folder.
#include <cstdint>
#include <string>

#include "pendra/png_image.h"

namespace pendra {

std::string DefaultScreenshotFolder();
// Writes the picture; the file's path, or empty (the problem reported) on failure.
std::string SaveScreenshot(const std::string& folder, const uint8_t* pixels, int width, int height,
                           int pitch, const PaletteColors& colors);

}  // namespace pendra
