#pragma once
// A 5x7 pixel font built in, so the control-settings dialog has clear labels without any game
// data. Letters are drawn in capitals; a character without a glyph is a small box.
#include <string_view>

struct Screen;

namespace quillon {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;

// Draws the text with its top-left corner at (x, y), clipped to the screen.
void DrawSmallText(Screen& screen, int x, int y, std::string_view text, int color);
int SmallTextWidth(std::string_view text);

}  // namespace quillon
