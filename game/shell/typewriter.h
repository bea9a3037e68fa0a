#pragma once
// The typewriter effect of the message window: one new character per drawn frame, the cursor
// glyph "!" leading, the newest eight characters fading in. The typing position lives in the
// font (Font::typewriter): characters typed so far over the whole text, and the total count.
struct Font;
struct Screen;

// The typing position within a font's typewriter words.
constexpr int kTypedCount = 0;
constexpr int kFadeHead = 1;
constexpr int kLineCount = 2;
constexpr int kTotalCount = 3;

// Starts a new text: nothing typed yet; the glyphs go to `screen`.
void TypewriterReset(Font& font, Screen* screen);
// How TypewriterDraw treats a line.
constexpr int kLineTyping = 0;    // the next character is typed (unless the game is paused)
constexpr int kLineDone = 1;      // drawn whole
constexpr int kLineLastDone = 2;  // drawn whole, the cursor blinking after it

// Draws one line whose first character is number `first` of the text. True when the line is
// typed out.
bool TypewriterDraw(Font& font, int x, int y, int first, const char* text, int finished);
// True when the last TypewriterDraw typed a character.
bool TypewriterTyped();
// The cursor's look per frame: call once per drawn frame of a typed text.
void TypewriterNextFrame(bool typing);
