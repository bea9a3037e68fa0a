/*
 * Fills a Font from a text file and its sprite, then draws and measures text glyph by glyph. A
 * character is matched to a glyph by a linear search of glyphChars, and each glyph frame's width
 * moves the pen. The space glyph moves the pen but is never drawn. The printf-style forms format
 * into a stack buffer and hand the result to the plain forms.
 */
#include "world/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "common/report.h"
#include "murrel/text.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"

void LoadFont(Font& font, const char* file, const Sprite* sprite) {
  Text text;
  if (!text.load(file)) contracts::ReportProblem(text.last_error());
  // Resetting the whole Font also clears target and the typewriter words; a failed load is
  // reported, yet the font is still filled and marked loaded.
  font = Font{};
  font.loaded = 1;
  font.spaceIndex = text.value("which_space", 0);
  font.glyphCount = std::clamp(text.size("CHARS"), 0, kMaxGlyphs);
  // Only the first character of each CHARS entry is kept.
  for (int k = 0; k < font.glyphCount; ++k) font.glyphChars[k] = text.string("CHARS", k)[0];
  // The space glyph's slot is overwritten with ' ', so spaces in text find that glyph.
  if (font.spaceIndex >= 0 && font.spaceIndex < kMaxGlyphs) font.glyphChars[font.spaceIndex] = ' ';
  font.sprite = sprite;
}

int GlyphOf(const Font& font, char ch) {
  // Indices 0..glyphCount are searched, one past the loaded count; glyphChars has kMaxGlyphs + 1
  // entries, so k stays in bounds.
  for (int k = 0; k <= font.glyphCount && k <= kMaxGlyphs; ++k)
    if (font.glyphChars[k] == ch) return k;
  return -1;
}

int GlyphWidth(const Font& font, int glyph) {
  const SpriteFrame* frame = font.sprite != nullptr ? font.sprite->frame(glyph) : nullptr;
  return frame != nullptr ? frame->width : 0;
}

int DrawGlyph(const Font& font, Screen* screen, int pen, int y, int glyph, int flags, int level) {
  if (glyph != font.spaceIndex && screen != nullptr)
    screen->draw(pen, y, font.sprite, glyph, flags, level);
  return GlyphWidth(font, glyph);
}

int PlainTextWidth(const Font& font, const char* text) {
  int width = 0;
  for (const char* ch = text; *ch != '\0'; ++ch) {
    int glyph = GlyphOf(font, *ch);
    if (glyph >= 0) width += GlyphWidth(font, glyph);
  }
  return width;
}

void DrawPlainText(const Font& font, int x, int y, Screen* screen, const char* text, int flags, int level) {
  int pen = x;
  for (const char* ch = text; *ch != '\0'; ++ch) {
    int glyph = GlyphOf(font, *ch);
    if (glyph >= 0) pen += DrawGlyph(font, screen, pen, y, glyph, flags, level);
  }
}

int TextWidth(const Font& font, const char* format, ...) {
  char text[kTextBuffer];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a longer result to kTextBuffer - 1 characters.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return PlainTextWidth(font, text);
}

void DrawText(const Font& font, int x, int y, Screen* screen, const char* format, ...) {
  char text[kTextBuffer];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DrawPlainText(font, x, y, screen, text);
}
