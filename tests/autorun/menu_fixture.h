#pragma once
// Small menus for the tests: bitmaps whose states are told apart by colour, DIB.INI texts, and a
// window stand-in that records what the elements asked of it.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "menu/menu_host.h"

namespace menu_fixture {

struct Colour {
  uint8_t r, g, b;
  bool operator==(const Colour&) const = default;
};
// The four states of a test button, stacked downwards in its bitmap.
constexpr Colour kEnabled{200, 0, 0}, kSelected{0, 200, 0}, kPushed{0, 0, 200}, kDisabled{90, 90, 90};
constexpr Colour kBackground{10, 20, 30};

// A 24-bit bitmap file of width x (height per band x bands), each band one colour.
inline void WriteBands(const std::string& path, int width, int bandHeight,
                       const std::vector<Colour>& bands) {
  int height = bandHeight * static_cast<int>(bands.size());
  int stride = (width * 3 + 3) & ~3;
  uint32_t imageSize = static_cast<uint32_t>(stride * height);
  std::vector<uint8_t> file(54 + imageSize, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, imageSize);
  for (int y = 0; y < height; ++y) {
    const Colour& c = bands[static_cast<size_t>(y / bandHeight)];
    size_t row = 54 + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride);
    for (int x = 0; x < width; ++x) {
      file[row + 3 * x] = c.b;
      file[row + 3 * x + 1] = c.g;
      file[row + 3 * x + 2] = c.r;
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A button section: a 40 x 10 button at (x, y) cut from a four-band bitmap.
inline std::string ButtonSection(const std::string& name, int x, int y, const std::string& extra = "") {
  return "[button." + name + "]\nbitmap = " + name + ".bmp\nposition = " + std::to_string(x) + "," +
         std::to_string(y) + "\nsize = 40,10\ncut.enabled = 0,0\ncut.selected = 0,10\n"
         "cut.pushed = 0,20\ncut.disabled = 0,30\n" + extra + "\n";
}

// Writes the bitmaps of the named buttons and a 640 x 480 background into the current folder.
inline void WriteMenuBitmaps(const std::vector<std::string>& buttons) {
  for (const std::string& name : buttons) WriteBands(name + ".bmp", 40, 10, {kEnabled, kSelected, kPushed, kDisabled});
  WriteBands("background.bmp", 64, 48, {kBackground});
}

inline const char* kBackgroundSection =
    "[picture.background]\nbitmap = background.bmp\nsize = 64,48\ncut.enabled = 0,0\n\n";

// Records the elements' requests.
class RecordingHost : public autorun::MenuHost {
 public:
  struct Posted {
    UINT message;
    WPARAM wParam;
  };
  void SetCapture() override { capture = true; }
  void ReleaseCapture() override { capture = false; }
  bool HasCapture() const override { return capture; }
  void PlaySound(UINT id) override { sounds.push_back(id); }
  void PostMessage(UINT message, WPARAM wParam, LPARAM) override { posted.push_back({message, wParam}); }
  void Invalidate(const RECT&) override { ++invalidated; }
  UINT ButtonMessage() const override { return 0xC123; }

  bool capture = false;
  std::vector<UINT> sounds;
  std::vector<Posted> posted;
  int invalidated = 0;
};

}  // namespace menu_fixture
