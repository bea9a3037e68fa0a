/*
 * Turns text drawings of glyphs into Masks. Each drawing is a string of '/'-separated rows, parsed
 * into a grid as wide as its longest row, with a height fixed by the caller. pixelGlyph builds
 * Polish letters from a base glyph plus a mark added by withMark, with ł drawn whole, and looks
 * everything else up in baseGlyphs. smallDigit and largeDigit use their own tables, parsed with 5
 * and 6 rows. Characters with no drawing give a default-constructed Mask.
 */
#include "fonts/pixel_font.h"

#include <map>
#include <string>

namespace assetgen {
namespace {

// Rows from row 0, separated by '/'; '#' is ink.
const std::map<char32_t, const char*>& baseGlyphs() {
  // A leading '/' leaves row 0 blank, so capitals start on row 1, and drawings beginning with '//'
  // start on row 2. Rows shorter than the widest stay blank on the right.
  static const std::map<char32_t, const char*> g = {
      {U'A', "/.#./#.#/###/#.#/#.#"}, {U'B', "/##./#.#/##./#.#/##."}, {U'C', "/.##/#../#../#../.##"},
      {U'D', "/##./#.#/#.#/#.#/##."}, {U'E', "/###/#../##./#../###"}, {U'F', "/###/#../##./#../#.."},
      {U'G', "/.##/#../#.#/#.#/.##"}, {U'H', "/#.#/#.#/###/#.#/#.#"}, {U'I', "/###/.#./.#./.#./###"},
      {U'J', "/..#/..#/..#/#.#/.#."}, {U'K', "/#.#/#.#/##./#.#/#.#"}, {U'L', "/#../#../#../#../###"},
      {U'M', "/#...#/##.##/#.#.#/#...#/#...#"}, {U'N', "/#..#/##.#/#.##/#..#/#..#"},
      {U'O', "/.#./#.#/#.#/#.#/.#."}, {U'P', "/##./#.#/##./#../#.."}, {U'Q', "/.#./#.#/#.#/##./.##"},
      {U'R', "/##./#.#/##./#.#/#.#"}, {U'S', "/.##/#../.#./..#/##."}, {U'T', "/###/.#./.#./.#./.#."},
      {U'U', "/#.#/#.#/#.#/#.#/###"}, {U'V', "/#.#/#.#/#.#/#.#/.#."}, {U'W', "/#...#/#...#/#.#.#/##.##/#...#"},
      {U'X', "/#.#/#.#/.#./#.#/#.#"}, {U'Y', "/#.#/#.#/.#./.#./.#."}, {U'Z', "/###/..#/.#./#../###"},
      {U'a', "//.##/#.#/#.#/.##"}, {U'b', "#../#../##./#.#/#.#/##."}, {U'c', "//.##/#../#../.##"},
      {U'd', "..#/..#/.##/#.#/#.#/.##"}, {U'e', "//.#./###/#../.##"}, {U'f', ".##/#../###/#../#../#.."},
      {U'g', "//.##/#.#/#.#/.##/..#/##."}, {U'h', "#../#../##./#.#/#.#/#.#"}, {U'i', "#/./#/#/#/#"},
      {U'j', ".#/../.#/.#/.#/.#/.#/#."}, {U'k', "#../#../#.#/##./#.#/#.#"}, {U'l', "#/#/#/#/#/#"},
      {U'm', "//####./#.#.#/#.#.#/#.#.#"}, {U'n', "//##./#.#/#.#/#.#"}, {U'o', "//.#./#.#/#.#/.#."},
      {U'p', "//##./#.#/#.#/##./#../#.."}, {U'q', "//.##/#.#/#.#/.##/..#/..#"}, {U'r', "//#.#/##./#../#.."},
      {U's', "//.##/#../..#/##."}, {U't', "/.#./###/.#./.#./.##"}, {U'u', "//#.#/#.#/#.#/.##"},
      {U'v', "//#.#/#.#/#.#/.#."}, {U'w', "//#...#/#.#.#/#.#.#/.#.#."}, {U'x', "//#.#/.#./.#./#.#"},
      {U'y', "//#.#/#.#/#.#/.##/..#/##."}, {U'z', "//###/.#./#../###"},
      {U'0', "/###/#.#/#.#/#.#/###"}, {U'1', "/.#./##./.#./.#./###"}, {U'2', "/##./..#/.#./#../###"},
      {U'3', "/##./..#/.#./..#/##."}, {U'4', "/#.#/#.#/###/..#/..#"}, {U'5', "/###/#../##./..#/##."},
      {U'6', "/.##/#../###/#.#/###"}, {U'7', "/###/..#/.#./.#./.#."}, {U'8', "/###/#.#/###/#.#/###"},
      {U'9', "/###/#.#/###/..#/##."},
      {U'.', "/////#"}, {U'-', "///###"}, {U':', "//#//#"}, {U'/', "/..#/..#/.#./#../#.."},
      {U'?', "/##./..#/.#./.../.#."}, {U'!', "/#/#/#//#"}, {U'(', "/.#/#./#./#./.#"}, {U')', "/#./.#/.#/.#/#."},
      {U'\'', "/#/#"}, {U'*', "//#//#"}, {U'+', "//.#./###/.#."}, {U'=', "//###//###"},
      {U'%', "/#.#/..#/.#./#../#.#"}, {U'<', "/..#/.#./#../.#./..#"}, {U'>', "/#../.#./..#/.#./#.."},
      {U'&', "/.#./#.#/.#./#.#/.##"}, {U'„', "/////#.#/#.#"}, {U'”', "/#.#/#.#"},
  };
  return g;
}

// Splits on every '/', keeping empty pieces, so consecutive slashes make blank rows. For example,
// "/.#/#." gives rows "", ".#" and "#.", which is a 2-wide mask with ink at (1,1) and (0,2). Rows
// past height are dropped, and width is at least 1.
Mask parse(const char* rows, int height) {
  std::string s(rows);
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = s.find('/', start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  size_t width = 1;
  for (const auto& l : lines) width = std::max(width, l.size());
  Mask m(static_cast<int>(width), height);
  for (size_t y = 0; y < lines.size() && static_cast<int>(y) < height; ++y)
    for (size_t x = 0; x < lines[y].size(); ++x)
      if (lines[y][x] == '#') m.at(static_cast<int>(x), static_cast<int>(y)) = 1;
  return m;
}

// Polish letters: a base letter plus its mark.
enum class Mark { Acute, Dot, Ogonek, Stroke };

// Changes the parsed base glyph in place, except for the ogonek, which needs one more column on
// the right.
Mask withMark(char32_t base, Mark mark, bool capital) {
  Mask m = parse(baseGlyphs().at(base), kPixelFontRows);
  int w = m.width();
  switch (mark) {
    case Mark::Acute:
      // Acute puts one pixel on row 0 right of centre, clamped to the last column. Small letters
      // get a second pixel on row 1 at the centre, so a width-3 glyph gains (2,0) and (1,1).
      if (capital) m.at(std::min(w - 1, w / 2 + 1), 0) = 1;
      else {
        m.at(std::min(w - 1, w / 2 + 1), 0) = 1;
        m.at(w / 2, 1) = 1;
      }
      break;
    // One pixel on row 0 at the centre column, for both cases.
    case Mark::Dot: m.at(w / 2, capital ? 0 : 0) = 1; break;
    // Copies the glyph into a mask one column wider and adds a tail at (w-1,6) and (w,7), in the
    // descender rows.
    case Mark::Ogonek: {
      Mask wide(w + 1, kPixelFontRows);
      for (int y = 0; y < kPixelFontRows; ++y)
        for (int x = 0; x < w; ++x) wide.at(x, y) = m.at(x, y);
      wide.at(w - 1, 6) = 1;
      wide.at(w, 7) = 1;
      return wide;
    }
    // Only capitals get the stroke pixel. Small ł never reaches here, because pixelGlyph takes it
    // from smallL.
    case Mark::Stroke:
      if (capital) m.at(1, 3) = 1;
      break;
  }
  return m;
}

Mask smallL() { return parse(".#./.#./.##/##./.#./.#.", kPixelFontRows); }

}  // namespace

// Polish letters are matched first. Each call rebuilds them from the base drawing.
Mask pixelGlyph(char32_t cp) {
  switch (cp) {
    case U'Ą': return withMark(U'A', Mark::Ogonek, true);
    case U'Ć': return withMark(U'C', Mark::Acute, true);
    case U'Ę': return withMark(U'E', Mark::Ogonek, true);
    case U'Ł': return withMark(U'L', Mark::Stroke, true);
    case U'Ń': return withMark(U'N', Mark::Acute, true);
    case U'Ó': return withMark(U'O', Mark::Acute, true);
    case U'Ś': return withMark(U'S', Mark::Acute, true);
    case U'Ź': return withMark(U'Z', Mark::Acute, true);
    case U'Ż': return withMark(U'Z', Mark::Dot, true);
    case U'ą': return withMark(U'a', Mark::Ogonek, false);
    case U'ć': return withMark(U'c', Mark::Acute, false);
    case U'ę': return withMark(U'e', Mark::Ogonek, false);
    case U'ł': return smallL();
    case U'ń': return withMark(U'n', Mark::Acute, false);
    case U'ó': return withMark(U'o', Mark::Acute, false);
    case U'ś': return withMark(U's', Mark::Acute, false);
    case U'ź': return withMark(U'z', Mark::Acute, false);
    case U'ż': return withMark(U'z', Mark::Dot, false);
    default: break;
  }
  auto it = baseGlyphs().find(cp);
  return it == baseGlyphs().end() ? Mask() : parse(it->second, kPixelFontRows);
}

// Parsed with height 5 even where a drawing has fewer rows.
Mask smallDigit(char32_t cp) {
  static const std::map<char32_t, const char*> g = {
      {U'0', "###/#.#/#.#/#.#/###"}, {U'1', ".#./##./.#./.#./###"}, {U'2', "##./..#/.#./#../###"},
      {U'3', "##./..#/.#./..#/##."}, {U'4', "#.#/#.#/###/..#/..#"}, {U'5', "###/#../##./..#/##."},
      {U'6', ".##/#../###/#.#/###"}, {U'7', "###/..#/.#./.#./.#."}, {U'8', "###/#.#/###/#.#/###"},
      {U'9', "###/#.#/###/..#/##."}, {U':', "./#/./#/."}, {U'/', "..#/..#/.#./#../#.."}};
  auto it = g.find(cp);
  return it == g.end() ? Mask() : parse(it->second, 5);
}

// Parsed with height 6.
Mask largeDigit(char32_t cp) {
  static const std::map<char32_t, const char*> g = {
      {U'0', ".##./#..#/#..#/#..#/#..#/.##."}, {U'1', "..#./.##./..#./..#./..#./.###"},
      {U'2', ".##./#..#/..#./.#../#.../####"}, {U'3', "###./...#/.##./...#/...#/###."},
      {U'4', "#..#/#..#/####/...#/...#/...#"}, {U'5', "####/#.../###./...#/...#/###."},
      {U'6', ".##./#.../###./#..#/#..#/.##."}, {U'7', "####/...#/..#./..#./.#../.#.."},
      {U'8', ".##./#..#/.##./#..#/#..#/.##."}, {U'9', ".##./#..#/#..#/.###/...#/.##."}};
  auto it = g.find(cp);
  return it == g.end() ? Mask() : parse(it->second, 6);
}

}  // namespace assetgen
