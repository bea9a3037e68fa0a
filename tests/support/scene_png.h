#pragma once
// Scene tests draw frames of the game; when the environment variable names a folder, each frame is
// also written there as a PNG in the game's palette, to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pendra/palette.h"
#include "pendra/png_image.h"

namespace testing_support {

inline void WriteScenePng(const char* folderVariable, const std::string& name, const std::vector<uint8_t>& pixels) {
  const char* folder = std::getenv(folderVariable);
  if (folder == nullptr) return;
  pendra::IndexedImage image;
  image.width = 320;
  image.height = 200;
  image.pixels = pixels;
  image.palette = pendra::Palette::Get().Colors();
  image.paletteSize = 256;
  std::string error;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(pendra::WriteIndexedPng(std::string(folder) + "/" + name + ".png", image, false, error)) << error;
}

}  // namespace testing_support
