#pragma once
// Bitmap fonts: frame k of the font's sprite is glyph k, its width the pen advance.
#include <cstdint>

class Sprite;
struct Screen;

constexpr int kMaxGlyphs = 100;
constexpr int kTextBuffer = 4096;

struct Font {
  int32_t loaded = 0;
  int32_t glyphCount = 0;  // glyph indices run 0..glyphCount
  int32_t spaceIndex = 0;  // the glyph that stands for the space character
  const Sprite* sprite = nullptr;
  Screen* target = nullptr;
  char glyphChars[kMaxGlyphs + 1] = {};
  int32_t typewriter[4] = {};  // the message window's typing position (see shell/typewriter.h)
};

// Reads the font file ("which_space", "CHARS") and takes `sprite` for the glyphs.
void LoadFont(Font& font, const char* file, const Sprite* sprite);
// The glyph of a character, or -1 when the font has none.
int GlyphOf(const Font& font, char ch);
// The pen advance of glyph k.
int GlyphWidth(const Font& font, int glyph);
// Draws one glyph with its left edge on the pen; the pen advance.
int DrawGlyph(const Font& font, Screen* screen, int pen, int y, int glyph, int flags, int level);

// printf-style, into a buffer of kTextBuffer characters. A character without a glyph is skipped
// and does not move the pen.
int TextWidth(const Font& font, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DrawText(const Font& font, int x, int y, Screen* screen, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The same on a finished text.
int PlainTextWidth(const Font& font, const char* text);
void DrawPlainText(const Font& font, int x, int y, Screen* screen, const char* text, int flags = 0,
                   int level = 0);
