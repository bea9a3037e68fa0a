#include "str_format_spec.h"

#include <cctype>

namespace talvek::str {
namespace {

const char* ReadFlags(const char* p, ConversionSpec& spec) {
  for (;; ++p) {
    switch (*p) {
      case '-': spec.leftAlign = true; break;
      case '+': spec.plus = true; break;
      case ' ': spec.space = true; break;
      case '0': spec.zero = true; break;
      case '#': spec.hash = true; break;
      default: return p;
    }
  }
}

// Digits, or "*" from the argument list; `value` stays untouched when neither is there.
const char* ReadNumber(const char* p, va_list* args, int& value, bool& fromArgs) {
  fromArgs = false;
  if (*p == '*') {
    value = va_arg(*args, int);
    fromArgs = true;
    return p + 1;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return p;
  long number = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    if (number < 1000000) number = number * 10 + (*p - '0');
    ++p;
  }
  value = static_cast<int>(number);
  return p;
}

const char* ReadWidthAndPrecision(const char* p, va_list* args, ConversionSpec& spec) {
  bool fromArgs = false;
  p = ReadNumber(p, args, spec.width, fromArgs);
  if (fromArgs && spec.width < 0) {  // a negative width from the list means left alignment
    spec.leftAlign = true;
    spec.width = spec.width == -2147483647 - 1 ? 0 : -spec.width;
  }
  if (*p != '.') return p;
  spec.precision = 0;
  p = ReadNumber(p + 1, args, spec.precision, fromArgs);
  if (spec.precision < 0) spec.precision = -1;  // a negative precision counts as none
  return p;
}

// Size prefixes: "F" and "N" (far and near) are skipped; "h", "hh", "l", "ll", "L", "q", "j",
// "z", "t", "w" and the "I", "I32", "I64" forms set the argument size.
const char* ReadSize(const char* p, ConversionSpec& spec) {
  for (;; ++p) {
    switch (*p) {
      case 'F': case 'N': break;
      case 'h':
        spec.narrow = true;
        spec.size = spec.size == ArgSize::Short ? ArgSize::Char : ArgSize::Short;
        break;
      case 'l':
        spec.wide = true;
        spec.size = spec.size == ArgSize::Long ? ArgSize::LongLong : ArgSize::Long;
        break;
      case 'w': spec.wide = true; break;
      case 'L': spec.size = ArgSize::LongDouble; break;
      case 'q': case 'j': spec.size = ArgSize::LongLong; break;
      case 'z': case 't': spec.size = ArgSize::Pointer; break;
      case 'I':
        if (p[1] == '6' && p[2] == '4') {
          spec.size = ArgSize::LongLong;
          p += 2;
        } else if (p[1] == '3' && p[2] == '2') {
          spec.size = ArgSize::Default;
          p += 2;
        } else {
          spec.size = ArgSize::Pointer;
        }
        break;
      default: return p;
    }
  }
}

}  // namespace

const char* ParseConversion(const char* p, va_list* args, ConversionSpec& spec) {
  spec = ConversionSpec{};
  p = ReadFlags(p, spec);
  p = ReadWidthAndPrecision(p, args, spec);
  p = ReadSize(p, spec);
  spec.conversion = *p;
  if (spec.conversion == 'C' || spec.conversion == 'S') spec.wide = !spec.narrow;
  if (spec.conversion == 'c' || spec.conversion == 's') spec.wide = spec.wide && !spec.narrow;
  return *p ? p + 1 : p;
}

}  // namespace talvek::str
