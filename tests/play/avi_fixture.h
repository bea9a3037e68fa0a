#pragma once
// Small AVI files made by the test itself with the FFmpeg libraries: uncompressed pictures (so
// colours come through exactly) and 16-bit PCM sound, either of them left out on request.
//
// Every picture is split in two halves, `left` and `right`, so a stretch shows where the middle
// went; the blue of both halves counts the picture's number up by 8, so the first picture shown
// can be told from the later ones.
#include <cstdint>
#include <string>

namespace play_test {

struct Colour {
  uint8_t r, g, b;
  bool operator==(const Colour&) const = default;
};

struct AviRecipe {
  int width = 320;
  int height = 240;
  int frames = 10;
  int fps = 10;
  bool video = true;
  bool audio = true;
  int sampleRate = 22050;
  Colour left{200, 40, 0};
  Colour right{0, 160, 40};
};

// Writes the file; an empty string, or the reason it failed.
std::string WriteAvi(const std::string& path, const AviRecipe& recipe);

// The colour of picture `index` on one side.
Colour PictureColour(const AviRecipe& recipe, bool leftHalf, int index);

}  // namespace play_test
