#pragma once
// The characters the game's fonts carry and their code page 1250 bytes.
#include <string>
#include <vector>

namespace assetgen {

struct FontChar {
  char32_t codepoint;
  unsigned char cp1250;
};

// Polish letters: capitals then small letters.
const std::vector<FontChar>& polishLetters();
// The text fonts' characters in glyph order: space, A-Z, a-z, Polish capitals and small letters,
// digits, then the marks ". - : / ? ! ( ) ' * + = % < > &" and the quotation marks „ ”.
std::vector<FontChar> textFontChars();
// UTF-8 of one code point.
std::string utf8Of(char32_t cp);

}  // namespace assetgen
