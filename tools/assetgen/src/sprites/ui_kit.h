#pragma once
// Building blocks of the status panel, the menus and the message window: bevelled boxes and frames,
// and text painted with a gradient, an outline and a shadow.
#include <string>

#include "core/grid.h"
#include "core/palette.h"
#include "gfx/text_art.h"

namespace assetgen {

// A filled box with a light upper-left and a dark lower-right edge (sunken when raised is false).
void bevelBox(Image& img, Rect r, Ramp ramp, int fillLevel, bool raised = true);
// Only the bevelled border, width pixels wide; the inside stays as it is.
void bevelFrame(Image& img, Rect r, Ramp ramp, int width = 2);
// Diagonal warning stripes inside a box.
void hazardStripes(Image& img, Rect r, int period = 6);

struct TextStyle {
  FontFace face = FontFace::SansBold;
  int size = 12;
  Ramp ramp = Ramp::Gold;
  int top = 13, bottom = 7;    // ramp levels at the top and bottom of the letters
  uint8_t outline = kBlack;    // 0 = none
  int shadow = 1;              // shadow offset (0 = none)
  bool mono = false;
};

// Paints text with its pen start at x and its baseline at y; returns the advance.
int paintText(Image& img, const TextArt& art, int x, int y, const std::string& utf8, const TextStyle& st);
int textWidth(const TextArt& art, const std::string& utf8, const TextStyle& st);
// Centred on x.
void paintTextCentred(Image& img, const TextArt& art, int cx, int y, const std::string& utf8, const TextStyle& st);

}  // namespace assetgen
