/*
 * Exercises the general utility calls: checksums with fixed expected values, the 256-entry
 * universal palette, and appending a folder separator in a char buffer or a CString. It also
 * covers cached system queries and the dialog helpers on a headless backend. The dialog tests read
 * state back through plat::dialog, either from the backend or from the count of open modeless
 * dialogs. String resources are looked up in tables that stay registered while a plat::res::Table
 * object lives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "talvek.h"
#include "talvek/plat/dialog.h"
#include "talvek/plat/res.h"

namespace {

TEST(Checksums, KnownValues) {
  const char* text = "123456789";
  // Known values for the check string "123456789". A start value of 0 begins a fresh CRC-32, and a
  // null buffer gives 0 whatever the length.
  EXPECT_EQ(vqeCRC32(0, text, 9), 0xCBF43926u);
  EXPECT_EQ(vqeCRC16(text, 9), 0x6E90);
  EXPECT_EQ(vqeCRC16("A", 1), 0xF5A3);
  EXPECT_EQ(vqeCRC16(text, 0), 0);
  EXPECT_EQ(vqeCtrlSum16("abc", 3), 0x63D9);
  EXPECT_EQ(vqeCtrlSum16("", 0), 0x00FF);
  EXPECT_EQ(vqeCRC32(0, nullptr, 5), 0u);
}

TEST(Checksums, Crc32ChainsOverPieces) {
  std::string text = "The engine's checksums chain over pieces of a text.";
  // Passing the CRC of the first 20 bytes as the start value for the rest gives the same result as
  // one pass over the whole text.
  DWORD whole = vqeCRC32(0, text.data(), text.size());
  DWORD first = vqeCRC32(0, text.data(), 20);
  EXPECT_EQ(vqeCRC32(first, text.data() + 20, text.size() - 20), whole);
}

TEST(UniversalPalette, GreyRampAndColourCube) {
  CPalette palette;
  vqeCreateUniversalPalette(&palette);
  // The checks below sample black slots at 0 to 10, grey values at 11 and 29, a value of 42 in
  // red, green or blue alone at 31, 36 and 66, and black again from 246 to 255.
  ASSERT_EQ(palette.GetEntryCount(), 256u);
  EXPECT_EQ(palette.GetVersion(), 0x300);
  PALETTEENTRY e[256];
  palette.GetPaletteEntries(0, 256, e);
  auto rgb = [&](int i) { return std::to_string(e[i].peRed) + "," + std::to_string(e[i].peGreen) + "," +
                                 std::to_string(e[i].peBlue) + "," + std::to_string(e[i].peFlags); };
  EXPECT_EQ(rgb(0), "0,0,0,0");
  EXPECT_EQ(rgb(9), "0,0,0,0");
  EXPECT_EQ(rgb(10), "0,0,0,0");
  EXPECT_EQ(rgb(11), "12,13,12,0");
  EXPECT_EQ(rgb(29), "243,252,243,0");
  EXPECT_EQ(rgb(30), "0,0,0,0");
  EXPECT_EQ(rgb(31), "42,0,0,0");
  EXPECT_EQ(rgb(36), "0,42,0,0");
  EXPECT_EQ(rgb(66), "0,0,42,0");
  EXPECT_EQ(rgb(245), "213,213,213,0");
  EXPECT_EQ(rgb(246), "0,0,0,0");
  EXPECT_EQ(rgb(255), "0,0,0,0");
}

TEST(DirBackSlash, BufferForm) {
  // Capacity counts the terminator: "dir" needs 3+1+1 = 5 bytes to become "dir\", so capacity 5
  // succeeds and 4 returns 0 with the text unchanged. Text that already ends in either separator
  // is left alone, and empty text becomes a lone backslash.
  struct Case {
    const char* text;
    DWORD capacity;
    int result;
    const char* after;
  } cases[] = {
      {"C:\\", 10, 1, "C:\\"},          {"/home/u/", 10, 1, "/home/u/"},
      {"dir", 10, 1, "dir\\"},          {"dir", 5, 1, "dir\\"},
      {"dir", 4, 0, "dir"},              {"", 4, 1, "\\"},
  };
  for (const Case& c : cases) {
    char buffer[16] = {};
    std::strcpy(buffer, c.text);
    EXPECT_EQ(vqeDirBackSlash(buffer, c.capacity), c.result) << c.text << " " << c.capacity;
    EXPECT_STREQ(buffer, c.after);
  }
  char full[4] = {'a', 'b', 'c', 'd'};  // not terminated inside the capacity
  EXPECT_EQ(vqeDirBackSlash(full, 4), 0);
  // A null buffer and a zero capacity are both rejected with 0.
  EXPECT_EQ(vqeDirBackSlash(nullptr, 4), 0);
  char some[4] = "x";
  EXPECT_EQ(vqeDirBackSlash(some, 0), 0);
}

TEST(DirBackSlash, StringForm) {
  CString empty;
  // An empty CString gets no separator and returns 0. A second call on "folder\" returns 1 without
  // adding another backslash.
  EXPECT_EQ(vqeDirBackSlash(empty), 0);
  EXPECT_TRUE(empty.IsEmpty());
  CString folder("folder");
  EXPECT_EQ(vqeDirBackSlash(folder), 1);
  EXPECT_STREQ(folder, "folder\\");
  EXPECT_EQ(vqeDirBackSlash(folder), 1);
  EXPECT_STREQ(folder, "folder\\");
}

TEST(SystemQueries, PlatformAndCachedAnswers) {
  EXPECT_EQ(vqeIsWindowsNT(), 1);
  DWORD speed = vqeGetProcessorSpeed();
  // The speed is measured once and later calls return the cached value, in MHz as the range below
  // assumes.
  EXPECT_EQ(vqeGetProcessorSpeed(), speed) << "measured once";
#if defined(__x86_64__) || defined(__i386__)
  // The time-stamp counter's rate: no processor this runs on ticks below 100 MHz or above 20 GHz.
  EXPECT_GE(speed, 100u);
  EXPECT_LE(speed, 20000u);
#endif
#if defined(__x86_64__)
  EXPECT_EQ(vqeIsMMXPresent(), 1) << "every 64-bit x86 processor has MMX";
#endif
  EXPECT_EQ(vqeIsMMXPresent(), vqeIsMMXPresent());
  // Only 0 or 5 are accepted as the reported level.
  DWORD level = vqeGetDirectXVersion();
  EXPECT_TRUE(level == 0 || level == 5);
}

TEST(DialogHelpers, ControlsKeepTheirStateHeadless) {
  // A made-up handle: the headless backend keeps control state per window and control ID, so no
  // real window is needed.
  HWND window = reinterpret_cast<HWND>(0x4000);
  // Returns 1 when the check state changes and 0 when the control already had that state.
  EXPECT_EQ(vqeSetCheckButton(window, 1002, TRUE), 1);
  EXPECT_EQ(vqeSetCheckButton(window, 1002, TRUE), 0);
  EXPECT_EQ(vqeSetCheckButton(window, 1002, FALSE), 1);
  vqeEnableDlgControl(window, 1007, FALSE);
  EXPECT_FALSE(plat::dialog::GetBackend()->IsControlEnabled(window, 1007));
  vqeEnableDlgControl(window, 1007, TRUE);
  EXPECT_TRUE(plat::dialog::GetBackend()->IsControlEnabled(window, 1007));
}

TEST(DialogHelpers, WaitWindowLivesWithTheObject) {
  int before = plat::dialog::OpenModelessDialogs();
  {
    // Constructing the object opens one modeless dialog and leaving this scope closes it, as the
    // counts before and after show.
    vqeCWaitWnd wait(nullptr, 132, nullptr);
    EXPECT_NE(wait.GetHwnd(), nullptr);
    EXPECT_EQ(plat::dialog::OpenModelessDialogs(), before + 1);
  }
  EXPECT_EQ(plat::dialog::OpenModelessDialogs(), before);
}

TEST(DialogHelpers, FolderChooserFollowsTheScriptOrCancels) {
  // The sandbox's script is empty: the chooser answers "cancelled".
  EXPECT_TRUE(vqeGetDirectory("Wybierz katalog", "/tmp").IsEmpty());
}

TEST(DialogHelpers, StringResources) {
  static const char text[] = "Instaluj";
  static const plat::res::Resource table[] = {{"STRING", 204, nullptr, text, sizeof text}};
  // String 204 is registered while this object lives; 205 is in no table and comes back empty.
  plat::res::Table registration(table);
  EXPECT_STREQ(vqeRStr(204), "Instaluj");
  EXPECT_TRUE(vqeRStr(205).IsEmpty());
}

}  // namespace
