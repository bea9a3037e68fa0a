#pragma once
// The display: one 320x200 back buffer, presented through the palette to the game window.
// Once per drawn frame: get_screen(), draw, release_screen(code), show_screen().
//
// Release codes: 0 plain; 1 fade the released picture to black (the display then stays dark
// until a code 2 or 3, or for at most a moment); 2 fade in; 3 a short dissolve from the
// previous picture; 4 save the picture as a numbered PNG screenshot, then present it.
#include <string>

#include "pendra/presenter.h"
#include "pendra/screen.h"

class Video {
 public:
  // This frame's back buffer (its origin reset to 0, 0). The palette is read on first use.
  static Screen* get_screen();
  static void release_screen(int code);
  static void show_screen();

  // Brightness levels 0 (darkest) .. max_gamma (the palette as it is).
  static constexpr int max_gamma = 16;
  static void update_palette(int gamma);

  static int low_detail_level;  // 1: every other row doubled, a cheaper picture
  static int synchronized;      // 1: presentation waits for the display's refresh
  static int upside_down;       // screens are stored top row first: always 0
  static void set_low_detail_level(int flag);
  static void set_synchronized(int flag);

  // Options beyond the original display.
  static void set_scale_mode(pendra::ScaleMode mode);
  // Where screenshots go (default: <state folder>/screenshots). The path of the last one.
  static void set_screenshot_folder(const std::string& folder);
  static const std::string& last_screenshot();
  // Releases the renderer (before the window goes).
  static void shutdown();
};
