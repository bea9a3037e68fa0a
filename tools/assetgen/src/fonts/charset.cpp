/*
 * Builds the font character lists, pairing each Unicode code point with the byte the font file
 * stores for it. Also encodes single code points as UTF-8.
 */
#include "fonts/charset.h"

namespace assetgen {

// Built once on first call and returned by reference. The order here fixes where the Polish glyphs
// sit in the text fonts.
const std::vector<FontChar>& polishLetters() {
  static const std::vector<FontChar> letters = {
      {U'Ą', 0xA5}, {U'Ć', 0xC6}, {U'Ę', 0xCA}, {U'Ł', 0xA3}, {U'Ń', 0xD1}, {U'Ó', 0xD3}, {U'Ś', 0x8C}, {U'Ź', 0x8F},
      {U'Ż', 0xAF}, {U'ą', 0xB9}, {U'ć', 0xE6}, {U'ę', 0xEA}, {U'ł', 0xB3}, {U'ń', 0xF1}, {U'ó', 0xF3}, {U'ś', 0x9C},
      {U'ź', 0x9F}, {U'ż', 0xBF}};
  return letters;
}

std::vector<FontChar> textFontChars() {
  std::vector<FontChar> out{{U' ', ' '}};
  for (char c = 'A'; c <= 'Z'; ++c) out.push_back({static_cast<char32_t>(c), static_cast<unsigned char>(c)});
  for (char c = 'a'; c <= 'z'; ++c) out.push_back({static_cast<char32_t>(c), static_cast<unsigned char>(c)});
  for (const auto& p : polishLetters()) out.push_back(p);
  for (char c = '0'; c <= '9'; ++c) out.push_back({static_cast<char32_t>(c), static_cast<unsigned char>(c)});
  // Each of these marks is stored as its own ASCII byte.
  for (char c : std::string(".-:/?!()'*+=%<>&")) out.push_back({static_cast<char32_t>(c), static_cast<unsigned char>(c)});
  out.push_back({U'„', 0x84});
  out.push_back({U'”', 0x94});
  return out;
}

// Covers code points below 0x10000, in one to three bytes. For example, 0x142 gives 0xC5 then
// 0x82.
std::string utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace assetgen
