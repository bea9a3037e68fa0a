/*
 * Draws a message one character per frame. Characters before the typed count are drawn, with the
 * newest eight shaded. While typing, the first untyped character is drawn as the cursor and the
 * count goes up by one. Typing state lives in the Font's typewriter words; the cursor's shade and
 * blink live in one file-wide Cursor that TypewriterNextFrame re-arms each frame.
 */
#include "shell/typewriter.h"

#include <cstring>

#include "shell/front_end_values.h"
#include "world/font.h"
#include "world/obj.h"

namespace {

constexpr int kFadeLength = 8;
constexpr int kFadeStep = 25;

struct Cursor {
  int level = 150;
  int blinkCounter = 0;
  int blinkState = 0;
  bool typed = false;
};

Cursor cursor;

void DrawChar(Font& font, int& pen, int y, char ch, int flags, int level) {
  int glyph = GlyphOf(font, ch);
  if (glyph >= 0) pen += DrawGlyph(font, font.target, pen, y, glyph, flags, level);
}

int BlinkLevel() { return cursor.blinkState != 0 ? 180 : 0; }

}  // namespace

void TypewriterReset(Font& font, Screen* screen) {
  for (int& word : font.typewriter) word = 0;
  font.target = screen;
}

// While typing, the cursor shade cycles 0, 50, 100 (the starting 150 wraps to 0 on the first
// frame); otherwise the blink flips every fifth frame.
void TypewriterNextFrame(bool typing) {
  cursor.typed = false;
  if (typing) {
    cursor.level += 50;
    if (cursor.level >= 150) cursor.level = 0;
    return;
  }
  if (++cursor.blinkCounter >= 5) {
    cursor.blinkCounter = 0;
    cursor.blinkState ^= 1;
  }
}

bool TypewriterTyped() { return cursor.typed; }

bool TypewriterDraw(Font& font, int x, int y, int first, const char* text, int finished) {
  int length = static_cast<int>(std::strlen(text));
  int& typed = font.typewriter[kTypedCount];
  int pen = x;
  for (int i = 0; i < length; ++i) {
    int number = first + i;
    if (number < typed) {
      int age = typed - number;  // 1 for the newest character
      bool fading = finished == kLineTyping && age <= kFadeLength;
      // Age 1 gets level 25 * 8 = 200 and age 8 gets 25; older characters, and every character of
      // a finished line, draw unshaded.
      DrawChar(font, pen, y, text[i], fading ? kShadeFlag : 0, fading ? kFadeStep * (kFadeLength + 1 - age) : 0);
      continue;
    }
    if (finished != kLineTyping) break;
    // The character being typed shows as the cursor.
    DrawChar(font, pen, y, '!', kShadeFlag, cursor.level);
    // cursor.typed lets only one character be typed per frame, however many lines are drawn in it.
    if (frontEndValues.paused == 0 && !cursor.typed) {
      ++typed;
      font.typewriter[kFadeHead] = typed;
      ++font.typewriter[kTotalCount];
      cursor.typed = true;
    }
    return false;
  }
  font.typewriter[kLineCount] = length;
  if (finished == kLineLastDone) DrawChar(font, pen, y, '!', kShadeFlag, BlinkLevel());
  return typed >= first + length;
}
