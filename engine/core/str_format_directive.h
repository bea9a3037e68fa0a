#pragma once
// One printf conversion, as both the formatter and the length bound read it.
#include <cstdarg>
#include <cstdint>

namespace talvek::str {

enum class ArgSize { Default, Char, Short, Long, LongLong, LongDouble, Pointer };

struct ConversionSpec {
  bool leftAlign = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool hash = false;
  int width = 0;
  int precision = -1;  // -1: none given
  bool wide = false;   // "l" or "w" before c/s, or the capital forms C and S
  bool narrow = false; // "h" before c/s/C/S
  ArgSize size = ArgSize::Default;
  char conversion = 0;  // 0 when the format ended inside the conversion
};

// Reads one conversion starting right after its "%". Widths and precisions given as "*" are
// taken from the argument list. Returns the position after the conversion character (at the
// terminator when the format ends first).
const char* ParseConversion(const char* p, va_list* args, ConversionSpec& directive);

}  // namespace talvek::str
