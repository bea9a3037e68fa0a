// sprview [--data DIR] NAME OUT.png
// Writes the frames of sprite NAME (sprites/<name>.spr of the data folder) as a contact sheet:
// one cell per frame with its number, its origin values and a cross on its hot-spot.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/data_files.h"
#include "contact_sheet.h"
#include "pendra/palette.h"
#include "pendra/sprite.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sprview [--data DIR] NAME OUT.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--data") == 0) {
    contracts::SetDataFolder(argv[arg + 1]);
    arg += 2;
  }
  if (argc - arg != 2) return Usage();
  const char* name = argv[arg];
  const char* output = argv[arg + 1];
  pendra::Palette::Get().LoadFromData();
  Sprite sprite;
  if (!sprite.load(name)) return 1;  // the problem is already reported
  std::string error;
  if (!pendra::WriteIndexedPng(output, sprview::MakeContactSheet(sprite), false, error)) {
    std::fprintf(stderr, "sprview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d frames, %ld bytes -> %s\n", name, sprite.frame_count(), sprite.data_size(), output);
  return 0;
}
