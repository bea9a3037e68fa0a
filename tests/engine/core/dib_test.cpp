/*
 * Tests vqeCDib against small bitmaps in the fixtures folder. Each colour depth is loaded,
 * measured and drawn pixel by pixel into a CMemoryDC. Further tests check stretching, source
 * rectangles, clip regions and palette selection. TestWindows is installed as the dialog backend
 * to supply a canvas and control rectangles, so drawing into a window control can be measured.
 * Damaged copies of one fixture check that each refusal writes its own line to the log. Resource
 * loading goes through a registered plat::res table, and Attach and DeleteObject check how the
 * bitmap handle is replaced and released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek.h"
#include "talvek/dib.h"
#include "talvek/plat/dialog.h"
#include "talvek/plat/res.h"

namespace {

using testing_support::Lines;
using testing_support::ReadFile;

// Builds paths under TALVEK_FIXTURES_DIR/bmp. The case test builds its own path with different
// letter case.
std::string Fixture(const std::string& name) { return std::string(TALVEK_FIXTURES_DIR) + "/bmp/" + name; }

// Keeps only the three colour bytes of an RGBQUAD, so pixels compare by colour alone. The
// operator<< makes gtest print a mismatch as (r,g,b).
struct Rgb {
  BYTE r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
// Reads one pixel of the memory DC and reorders the RGBQUAD fields into r, g, b.
Rgb At(const CMemoryDC& dc, LONG x, LONG y) {
  RGBQUAD q = dc.GetPixel(x, y);
  return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

// Each case gives the bitmap's size, its bits per pixel and its colour-table count, which is 0 for
// 24-bit. The expected function gives the colour at each pixel, with row 0 at the top.
struct FixtureCase {
  const char* file;
  LONG width, height;
  WORD bits;
  UINT colors;
  std::function<Rgb(LONG x, LONG y)> expected;
};

const FixtureCase kFixtures[] = {
    {"pal1_3x2.bmp", 3, 2, 1, 2,
     [](LONG x, LONG y) {
       // The 1-bit case maps each cell to one of two colours. For example, (1,0) is 0, so it is
       // red.
       static const int rows[2][3] = {{1, 0, 1}, {0, 1, 1}};
       return rows[y][x] ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
     }},
    {"pal4_5x3.bmp", 5, 3, 4, 16,
     [](LONG x, LONG y) {
       // The index wraps at 16, the size of the table. For example, (2,1) gives i = 7, which is
       // (112, 143, 56).
       int i = (x + 5 * y) % 16;
       return Rgb{BYTE(i * 16), BYTE(255 - i * 16), BYTE(i * 8)};
     }},
    {"pal8_4x4.bmp", 4, 4, 8, 20,
     [](LONG x, LONG y) {
       // The index wraps at 20. For example, (2,2) gives i = 10, which is (100, 50, 100); the
       // stretch test below reuses this pixel.
       int i = (x * 4 + y) % 20;
       return Rgb{BYTE(i * 10), BYTE(i * 5), BYTE(200 - i * 10)};
     }},
    {"rgb24_3x2.bmp", 3, 2, 24, 0,
     [](LONG x, LONG y) {
       static const Rgb rows[2][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                      {{255, 255, 255}, {0, 0, 0}, {10, 20, 30}}};
       return rows[y][x];
     }},
    {"pal8_topdown_2x2.bmp", 2, 2, 8, 4,
     [](LONG x, LONG y) {
       // Each cell indexes a four-colour table. For example, (1,0) holds index 2, so it is (0,
       // 200, 0).
       static const Rgb colors[4] = {{0, 0, 0}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
       static const int rows[2][2] = {{1, 2}, {3, 0}};
       return colors[rows[y][x]];
     }},
};

// Lets gtest name a failing case by its file, instead of dumping the struct's bytes, which include
// a std::function.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class DibFixture : public testing::TestWithParam<FixtureCase> {};

// The DC is exactly the bitmap's size, so with null rectangles every fixture pixel must land on
// the matching DC pixel.
TEST_P(DibFixture, LoadsAndDrawsEveryPixel) {
  const FixtureCase& c = GetParam();
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture(c.file).c_str()));
  SIZE size = GetBitmapSize(&dib);
  EXPECT_EQ(size.cx, c.width);
  EXPECT_EQ(size.cy, c.height);
  EXPECT_EQ(dib.GetDescription().bmBitsPixel, c.bits);
  EXPECT_EQ(dib.GetDescription().bmWidth, c.width);
  RGBQUAD table[256];
  // GetColorTable returns the number of entries copied. A 24-bit bitmap has no table and gives 0.
  EXPECT_EQ(dib.GetColorTable(table, 256), c.colors);

  CMemoryDC dc(c.width, c.height);
  ASSERT_TRUE(dib.Draw(&dc, nullptr, nullptr, nullptr, TRUE, nullptr, TRUE));
  for (LONG y = 0; y < c.height; ++y)
    for (LONG x = 0; x < c.width; ++x) EXPECT_EQ(At(dc, x, y), c.expected(x, y)) << x << "," << y;
}

// Each instance is named after its file up to the first dot, for example "pal1_3x2".
INSTANTIATE_TEST_SUITE_P(EveryDepth, DibFixture, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The file must be found although every letter case of the path differs from the fixture's.
TEST(DibLoad, FindsTheFileWhateverTheCase) {
  vqeCDib dib;
  EXPECT_TRUE(dib.Load((std::string(TALVEK_FIXTURES_DIR) + "/BMP/PAL8_4X4.Bmp").c_str()));
}

// The 20-entry colour table becomes a logical palette of version 0x300 with zero flags. Entry 3
// follows the pal8 rule with i = 3, giving (30, 15, 170).
TEST(DibPalette, ColourTableBecomesALogicalPalette) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("pal8_4x4.bmp").c_str()));
  const CPalette& palette = dib.GetPalette();
  EXPECT_EQ(palette.GetVersion(), 0x300);
  ASSERT_EQ(palette.GetEntryCount(), 20u);
  PALETTEENTRY entry{};
  palette.GetPaletteEntries(3, 1, &entry);
  EXPECT_EQ(entry.peRed, 30);
  EXPECT_EQ(entry.peGreen, 15);
  EXPECT_EQ(entry.peBlue, 170);
  EXPECT_EQ(entry.peFlags, 0);
}

// A 24-bit bitmap has no table, so its palette must equal, byte for byte, the 256 entries that
// vqeCreateUniversalPalette builds.
TEST(DibPalette, TrueColourBitmapGetsTheUniversalPalette) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("rgb24_3x2.bmp").c_str()));
  CPalette universal;
  vqeCreateUniversalPalette(&universal);
  ASSERT_EQ(dib.GetPalette().GetEntryCount(), 256u);
  PALETTEENTRY a[256], b[256];
  dib.GetPalette().GetPaletteEntries(0, 256, a);
  universal.GetPaletteEntries(0, 256, b);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
}

// Doubling 3x2 to 6x4 makes each destination pixel read source (x/2, y/2). So (3,1) reads (1,0),
// which is green, and (5,3) reads (2,1), which is (10,20,30).
TEST(DibDraw, StretchesByNearestNeighbour) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("rgb24_3x2.bmp").c_str()));
  CMemoryDC dc(6, 4);
  RECT destination{0, 0, 6, 4};
  ASSERT_TRUE(dib.Draw(&dc, &destination, nullptr, nullptr, FALSE, nullptr, TRUE));
  EXPECT_EQ(At(dc, 0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(dc, 1, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(dc, 3, 1), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(dc, 5, 3), (Rgb{10, 20, 30}));

  // Halving 4x4 to 2x2 makes destination (1,1) read source (2,2), where i = (2*4+2) % 20 = 10.
  vqeCDib big;
  ASSERT_TRUE(big.Load(Fixture("pal8_4x4.bmp").c_str()));
  CMemoryDC small(2, 2);
  RECT half{0, 0, 2, 2};
  big.Draw(&small, &half, nullptr, nullptr, TRUE, nullptr, TRUE);
  EXPECT_EQ(At(small, 1, 1), kFixtures[2].expected(2, 2));
}

// The single source pixel is stretched over 2x2, but the clip region admits only column 0, so
// column 1 keeps the fill colour. Draw must also remove the clip region from the DC afterwards.
TEST(DibDraw, SourceRectangleAndClipRegion) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("rgb24_3x2.bmp").c_str()));
  CMemoryDC dc(4, 4);
  dc.Fill(1, 2, 3);
  CRgn clip;
  clip.CreateRectRgn(0, 0, 1, 4);
  RECT source{2, 1, 3, 2};  // the (10, 20, 30) pixel
  RECT destination{0, 0, 2, 2};
  ASSERT_TRUE(dib.Draw(&dc, &destination, &source, &clip, TRUE, nullptr, TRUE));
  EXPECT_EQ(At(dc, 0, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(dc, 0, 1), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(dc, 1, 0), (Rgb{1, 2, 3}));  // outside the clip region
  EXPECT_EQ(dc.GetClipRgn(), nullptr);
}

// The DrawDib handle is opened by the first Draw, not by Load. The palette that was selected
// before Draw must be selected again afterwards. An empty vqeCDib refuses to draw and reports
// width 0.
TEST(DibDraw, PaletteIsSelectedWhileDrawingAndPutBack) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("pal1_3x2.bmp").c_str()));
  CMemoryDC dc(3, 2);
  CPalette previous;
  dc.SelectPalette(&previous, FALSE);
  EXPECT_FALSE(dib.IsDrawDibOpen());
  dib.Draw(&dc, nullptr, nullptr, nullptr, TRUE, nullptr, FALSE);
  EXPECT_TRUE(dib.IsDrawDibOpen());
  EXPECT_EQ(dc.GetSelectedPalette(), &previous);
  vqeCDib empty;
  EXPECT_FALSE(empty.Draw(&dc, nullptr, nullptr, nullptr, TRUE, nullptr, TRUE));
  EXPECT_EQ(GetBitmapSize(&empty).cx, 0);
}

// A window of 10 x 8 pixels with control 1001 at (2, 1)-(5, 3).
class TestWindows : public plat::dialog::Backend {
 public:
  void EnableControl(HWND, UINT, bool) override {}
  bool IsControlEnabled(HWND, UINT) override { return true; }
  void CheckControl(HWND, UINT, bool) override {}
  bool IsControlChecked(HWND, UINT) override { return false; }
  bool ChooseFolder(const std::string&, const std::string&, std::string&) override { return false; }
  HWND CreateModeless(HINSTANCE, UINT, HWND) override { return nullptr; }
  void DestroyWindow(HWND) override {}
  // Id 0 gives the whole 10x8 client area and 1001 gives the control. Any other id fails, which
  // makes Draw return false.
  bool ControlRect(HWND, UINT id, RECT& rect) override {
    if (id == 0) rect = RECT{0, 0, 10, 8};
    else if (id == 1001) rect = RECT{2, 1, 5, 3};
    else return false;
    return true;
  }
  // Every request gets the same canvas, so tests can read what was drawn. Releases are counted to
  // check that each canvas taken is given back.
  CDC* GetCanvas(HWND) override { return &canvas; }
  void ReleaseCanvas(HWND, CDC*) override { ++released; }
  void Invalidate(HWND window) override { invalidated.push_back(window); }
  // Only the handle in `child` counts as a child, whatever the parent.
  bool IsChild(HWND parent, HWND window) override { return window == child; }

  CMemoryDC canvas{10, 8};
  int released = 0;
  std::vector<HWND> invalidated;
  HWND child = reinterpret_cast<HWND>(0x2000);
};

// Control 1001 spans (2,1)-(5,3), a 3x2 area, so the bitmap is drawn unscaled. Right and bottom
// edges are exclusive, so (5,3) stays black. Id 0 stretches the bitmap over the whole window, so
// (9,7) gets the last source pixel.
TEST(DibWindow, DrawsIntoTheControlRectangle) {
  TestWindows windows;
  plat::dialog::SetBackend(&windows);
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("rgb24_3x2.bmp").c_str()));
  HWND window = reinterpret_cast<HWND>(0x1000);
  EXPECT_TRUE(dib.Draw(window, 1001, nullptr, nullptr, TRUE, nullptr, TRUE));
  EXPECT_EQ(At(windows.canvas, 2, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(windows.canvas, 4, 2), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(windows.canvas, 5, 3), (Rgb{0, 0, 0}));
  EXPECT_EQ(windows.released, 1);
  EXPECT_FALSE(dib.Draw(window, 77, nullptr, nullptr, TRUE, nullptr, TRUE));
  EXPECT_TRUE(dib.Draw(window, 0, nullptr, nullptr, TRUE, nullptr, TRUE));
  EXPECT_EQ(At(windows.canvas, 9, 7), (Rgb{10, 20, 30}));

  // OnPaletteChanged is called with the window itself, its child and an unrelated window as the
  // changer. Together with OnQueryNewPalette, these four calls must invalidate the window exactly
  // twice. The backend is reset at the end so later tests run without one.
  EXPECT_TRUE(vqeCDib::OnQueryNewPalette(window));
  vqeCDib::OnPaletteChanged(window, window);
  vqeCDib::OnPaletteChanged(window, windows.child);
  vqeCDib::OnPaletteChanged(window, reinterpret_cast<HWND>(0x3000));
  EXPECT_EQ(windows.invalidated, (std::vector<HWND>{window, window}));
  plat::dialog::SetBackend(nullptr);
}

// With no dialog backend installed there is no canvas, so drawing into a window fails.
TEST(DibWindow, HeadlessWindowsDrawNothing) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("pal1_3x2.bmp").c_str()));
  EXPECT_FALSE(dib.Draw(reinterpret_cast<HWND>(0x1000), 0, nullptr, nullptr, TRUE, nullptr, TRUE));
}

std::vector<BYTE> FixtureBytes(const char* name) {
  std::string text = ReadFile(Fixture(name));
  return std::vector<BYTE>(text.begin(), text.end());
}

// Writes a little-endian 32-bit value, the byte order of bitmap header fields.
void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// `problem` is the text expected after "vqeCDib: <path>: " in the last log line.
struct BrokenCase {
  const char* name;
  std::function<void(std::vector<BYTE>&)> damage;
  const char* problem;
};

// The offsets follow the 14-byte file header: 10 is the pixel offset, and 14+4, 14+8, 14+14, 14+16
// and 14+32 are the width, height, bit count, compression and colour count. The 4x4 8-bit pixels
// take 16 bytes, so cutting 3 leaves 13. 30000 x 30000 at 8 bits needs 900000000 bytes, against
// the 16 present.
TEST(DibLoad, DamagedFilesAreRefusedWithTheirProblem) {
  const BrokenCase cases[] = {
      {"signature", [](auto& b) { b[0] = 'X'; }, "not a bitmap file (no \"BM\" signature)"},
      {"short", [](auto& b) { b.resize(10); }, "the file is too short for a bitmap"},
      {"rows", [](auto& b) { b.resize(b.size() - 3); }, "the pixel data is cut short (13 of 16 bytes)"},
      {"rle", [](auto& b) { PutDword(b, 14 + 16, 1); }, "compressed bitmaps are not supported (compression 1)"},
      {"depth", [](auto& b) { b[14 + 14] = 16; }, "16 bits per pixel is not supported (1, 4, 8 or 24)"},
      {"width", [](auto& b) { PutDword(b, 14 + 4, 0); }, "the bitmap size 0 x 4 is not valid"},
      {"table", [](auto& b) { PutDword(b, 14 + 32, 300); }, "the colour table has 300 entries for 8 bits per pixel"},
      {"huge", [](auto& b) { PutDword(b, 14 + 4, 30000); PutDword(b, 14 + 8, 30000); },
       "the pixel data is cut short (16 of 900000000 bytes)"},
      {"offset", [](auto& b) { PutDword(b, 10, 9999); }, "the pixel data offset 9999 is outside the file"},
  };
  // Each case starts from a fresh copy and is written into the current folder as
  // broken_<name>.bmp.
  for (const BrokenCase& c : cases) {
    std::vector<BYTE> bytes = FixtureBytes("pal8_4x4.bmp");
    c.damage(bytes);
    std::string path = std::string("broken_") + c.name + ".bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    vqeCDib dib;
    EXPECT_FALSE(dib.Load(path.c_str())) << c.name;
    EXPECT_EQ(Lines(ReadFile(vqeGetLogName())).back(), "vqeCDib: " + path + ": " + c.problem);
  }
}

// rfind with position 0 checks only that the last log line starts with the prefix.
TEST(DibLoad, MissingFileIsNamedInTheLog) {
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("pal1_3x2.bmp").c_str()));
  EXPECT_FALSE(dib.Load("no_such_picture.bmp"));
  EXPECT_EQ(Lines(ReadFile(vqeGetLogName())).back().rfind("vqeCDib: no_such_picture.bmp: ", 0), 0u);
  EXPECT_EQ(GetBitmapSize(&dib).cx, 3);  // the previous bitmap stays
}

// Resource 130 holds the whole file, while "logo" holds only the bytes after the 14-byte file
// header. Both must draw identical pixels. "LOGO" finds "logo", so the name lookup ignores letter
// case.
TEST(DibLoad, ProgramResourcesByNumberAndName) {
  static const std::vector<BYTE> file = FixtureBytes("pal4_5x3.bmp");
  static const std::vector<BYTE> packed(file.begin() + 14, file.end());  // no file header
  static const plat::res::Resource table[] = {
      {"BITMAP", 130, nullptr, file.data(), file.size()},
      {"BITMAP", 0, "logo", packed.data(), packed.size()},
  };
  plat::res::Table registration(table);
  vqeCDib byNumber, byName, missing;
  ASSERT_TRUE(byNumber.Load(nullptr, vqeMakeIntResource(130)));
  ASSERT_TRUE(byName.Load(nullptr, "LOGO"));
  EXPECT_EQ(GetBitmapSize(&byName).cx, 5);
  CMemoryDC a(5, 3), b(5, 3);
  byNumber.Draw(&a, nullptr, nullptr, nullptr, TRUE, nullptr, TRUE);
  byName.Draw(&b, nullptr, nullptr, nullptr, TRUE, nullptr, TRUE);
  EXPECT_EQ(a.Pixels(), b.Pixels());
  EXPECT_FALSE(missing.Load(nullptr, vqeMakeIntResource(131)));
  EXPECT_EQ(Lines(ReadFile(vqeGetLogName())).back(), "vqeCDib: bitmap resource 131: there is no such resource");
}

// A 7-pixel 24-bit row is 21 bytes, padded to the next multiple of 4, which is 24. Attach replaces
// the loaded bitmap, and a true-colour bitmap gets 256 palette entries. DeleteObject clears both
// the description and the palette.
TEST(DibAttach, TakesTheHandleAndReleasesThePreviousOne) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 7;
  header.biHeight = 5;
  header.biPlanes = 1;
  header.biBitCount = 24;
  vqeCDib dib;
  ASSERT_TRUE(dib.Load(Fixture("pal1_3x2.bmp").c_str()));
  ASSERT_TRUE(dib.Attach(CreateDIBSection(header, nullptr, 0)));
  EXPECT_EQ(GetBitmapSize(&dib).cx, 7);
  EXPECT_EQ(dib.GetDescription().bmWidthBytes, 24);
  EXPECT_EQ(dib.GetPalette().GetEntryCount(), 256u);
  EXPECT_TRUE(dib.DeleteObject());
  EXPECT_EQ(dib.GetDescription().bmWidth, 0);
  EXPECT_FALSE(dib.GetPalette().IsCreated());
}

}  // namespace
