// The value text forms shared by every parameter device. Numbers are read and written in the C
// locale whatever locale the program runs in.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "talvek/params.h"
#include "talvek/strings.h"

namespace {

// Stops at the terminating NUL, since it is none of the listed blanks.
const char* SkipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' ||
         *text == '\v')
    ++text;
  return text;
}

// Only a "0x" right after the blanks counts; a sign before it takes the decimal path instead.
bool IsHexText(const char* text) {
  text = SkipBlanks(text);
  return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Integer parse with automatic base, as strtol with base 0 reads "0x..." texts. Values beyond 32
// bits keep their low 32 bits.
LONG ParseHex(const char* text) {
  // The "0x" prefix is skipped, and from_chars stops at the first non-hex character; with no
  // digits the value stays 0.
  text = SkipBlanks(text);
  uint64_t value = 0;
  std::from_chars(text + 2, text + std::char_traits<char>::length(text), value, 16);
  // For example, "0x80000000" becomes LONG's minimum and "0x1FFFFFFFF" becomes -1.
  return static_cast<LONG>(static_cast<uint32_t>(value));
}

// Decimal floating-point parse of the leading number; 0 when there is none.
double ParseDecimal(const char* text) {
  text = SkipBlanks(text);
  // The sign is taken off by hand because from_chars accepts no leading "+", so "+2.5" still reads
  // 2.5.
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  double value = 0;
  const char* end = text + std::char_traits<char>::length(text);
  auto result = std::from_chars(text, end, value, std::chars_format::general);
  // A too-large number such as "1e999" becomes infinity, and the sign is applied afterwards.
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  else if (result.ec != std::errc()) value = 0;
  return negative ? -value : value;
}

// Truncates toward zero within range, so -2.7 gives -2; 3e9 clamps to 2147483647, and NaN gives 0.
LONG TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<LONG>::max();
  if (value <= -2147483648.0) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);
}

}  // namespace

// "0x1F" gives 31 and "12.9" gives 12.
LONG vqeCParBase::AuxFormatToInteger(const char* text) {
  if (text == nullptr) return 0;
  if (IsHexText(text)) return ParseHex(text);
  return TruncateToLong(ParseDecimal(text));
}

float vqeCParBase::AuxFormatToFloat(const char* text) {
  if (text == nullptr) return 0;
  // Hex goes through the 32-bit LONG first, so "0xFFFFFFFF" gives -1.0f.
  if (IsHexText(text)) return static_cast<float>(ParseHex(text));
  return static_cast<float>(ParseDecimal(text));
}

// All or nothing: with capacity 1, "0x01, 0x02" stores 0 bytes because the second token finds no
// room, and a null buffer fails whenever there is a token at all.
int vqeCParBase::AuxFormatToBinary(const char* text, unsigned char* buffer, DWORD* length) {
  DWORD capacity = length ? *length : 0;
  const char** tokens = vqeStrTokAlloc(text, "\n", ", \t", nullptr, "\r", ";#", "\x1A", 5);
  DWORD stored = 0;
  bool fits = true;
  for (const char** token = tokens; *token; ++token) {
    if (stored == capacity || buffer == nullptr) {
      fits = false;
      break;
    }
    // Only the low byte is kept, so "0x1FF" stores 0xFF.
    buffer[stored++] = static_cast<unsigned char>(AuxFormatToInteger(*token) & 0xFF);
  }
  vqeStrTokFree(tokens);
  if (!fits) stored = 0;
  if (length) *length = stored;
  return static_cast<int>(stored);
}

CString vqeCParBase::IntegerToAuxFormat(LONG value) {
  char text[16];
  // 16 characters hold any 32-bit value; "-2147483648" needs 11.
  auto result = std::to_chars(text, text + sizeof text, value);
  return CString(std::string(text, result.ptr));
}

// Six decimals are always written: 1.5f gives "1.500000".
CString vqeCParBase::FloatToAuxFormat(float value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                              std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return CString("0.000000");
  return CString(std::string(text, result.ptr));
}

CString vqeCParBase::BinaryToAuxFormat(const unsigned char* bytes, DWORD length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // Five characters per byte: "0x", two lowercase digits and a blank, so {0x0A, 0xFF} gives "0x0a
  // 0xff " with a trailing blank.
  text.reserve(length * 5);
  for (DWORD i = 0; i < length; ++i) {
    text += "0x";
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
    text += ' ';
  }
  return CString(text);
}
