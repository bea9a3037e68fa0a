/*
 * Converts between the CP1250 single-byte code page and UTF-8, folds case for that code page, and
 * holds one process-wide pseudo-random generator. Both conversion directions go through the table
 * of high-half code points. CompareNoCase and Fold use a fold table built at compile time, so
 * ordering follows folded byte values, not any locale.
 */
#include "talvek/plat/text.h"

#include <array>

namespace plat::text {
namespace {

// Unicode code points of CP1250 bytes 0x80..0xFF; 0 where the code page has no character.
constexpr std::array<uint16_t, 128> kHighHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Writes one to three bytes. Its only callers pass table entries or 0xFFFD, all below 0x10000,
// which is all the three-byte form covers.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; returns 0xFFFFFFFF for a malformed one.
uint32_t DecodeUtf8(std::string_view text, size_t& pos) {
  unsigned char lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  // Lead bytes 0x80..0xBF are continuation bytes and are rejected. For example, 0xC5 0x82 decodes
  // as (0x05 << 6) | 0x02 = 0x142.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFFFFFFu;
  // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  uint32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // On a cut or bad sequence, pos stays after the bytes already accepted, so the caller resumes
    // at the offending byte and always moves forward.
    if (pos >= text.size()) return 0xFFFFFFFFu;
    unsigned char next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return 0xFFFFFFFFu;
    code = (code << 6) | (next & 0x3F);
    ++pos;
  }
  return code;
}

constexpr std::array<unsigned char, 256> BuildFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // Capitals of the high half and their small letters.
  const unsigned char pairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
                                    {0x8F, 0x9F}, {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA},
                                    {0xAF, 0xBF}, {0xBC, 0xBE}};
  for (const auto& pair : pairs) table[pair[0]] = pair[1];
  // Capitals 0xC0..0xDE map to 0xE0..0xFE by adding 0x20, except 0xD7, which maps to itself.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 0x20);
  return table;
}

// Built at compile time, so folding works in code that runs during static initialisation.
constexpr std::array<unsigned char, 256> kFold = BuildFoldTable();

ClassicRandom g_processRandom;

}  // namespace

std::string AnsiToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() + cp1250.size() / 2);
  for (char ch : cp1250) {
    unsigned char byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
    } else {
      uint16_t code = kHighHalf[byte - 0x80];
      AppendUtf8(out, code ? code : 0xFFFD);
    }
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    uint32_t code = DecodeUtf8(utf8, pos);
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    // Any code point not found in the table, and each malformed sequence, becomes one "?".
    char mapped = '?';
    for (size_t i = 0; i < kHighHalf.size(); ++i) {
      if (kHighHalf[i] != 0 && kHighHalf[i] == code) {
        mapped = static_cast<char>(0x80 + i);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

unsigned char FoldChar(unsigned char ch) { return kFold[ch]; }

unsigned char FoldAscii(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') ? static_cast<unsigned char>(ch + 32) : ch;
}

std::string Fold(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(FoldChar(static_cast<unsigned char>(ch)));
  return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int ca = FoldChar(static_cast<unsigned char>(a[i]));
    int cb = FoldChar(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  // The first differing folded bytes decide, e.g. "abc" against "ABD" gives 'c' - 'd' = -1; if one
  // text is a prefix of the other, the shorter sorts first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void Srand(uint32_t seed) { g_processRandom.Seed(seed); }

int Rand() { return g_processRandom.Next(); }

}  // namespace plat::text
