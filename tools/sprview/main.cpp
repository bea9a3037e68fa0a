// sprview [--data DIR] [--scale N] NAME OUT.png
// Writes the frames of sprite NAME (sprites/<name>.spr of the data folder) as a contact sheet:
// one cell per frame with its number, its origin values and a cross on its hot-spot; --scale
// enlarges the sheet by a whole factor (1..8) for small art.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/data_files.h"
#include "contact_sheet.h"
#include "pendra/palette.h"
#include "pendra/sprite.h"
#include "talvek/plat/guarded_main.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sprview [--data DIR] [--scale N] NAME OUT.png\n");
  return 2;
}

pendra::IndexedImage Enlarged(const pendra::IndexedImage& image, int scale) {
  if (scale <= 1) return image;
  pendra::IndexedImage out = image;
  out.width = image.width * scale;
  out.height = image.height * scale;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] =
          image.pixels[static_cast<size_t>((y / scale) * image.width + x / scale)];
  return out;
}

}  // namespace

static int RunProgram(int argc, char** argv) {
  int arg = 1;
  int scale = 1;
  while (arg + 1 < argc && argv[arg][0] == '-') {
    if (std::strcmp(argv[arg], "--data") == 0) contracts::SetDataFolder(argv[arg + 1]);
    else if (std::strcmp(argv[arg], "--scale") == 0) scale = std::atoi(argv[arg + 1]);
    else return Usage();
    arg += 2;
  }
  if (scale < 1 || scale > 8) return Usage();
  if (argc - arg != 2) return Usage();
  const char* name = argv[arg];
  const char* output = argv[arg + 1];
  pendra::Palette::Get().LoadFromData();
  Sprite sprite;
  if (!sprite.load(name)) return 1;  // the problem is already reported
  std::string error;
  if (!pendra::WriteIndexedPng(output, Enlarged(sprview::MakeContactSheet(sprite), scale), false, error)) {
    std::fprintf(stderr, "sprview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d frames, %ld bytes -> %s\n", name, sprite.frame_count(), sprite.data_size(), output);
  return 0;
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("sprview", [&] { return RunProgram(argc, argv); });
}
