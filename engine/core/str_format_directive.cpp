#include "str_format_directive.h"

#include <cctype>

namespace talvek::str {
namespace {

const char* ReadFlags(const char* p, ConversionSpec& directive) {
  for (;; ++p) {
    switch (*p) {
      case '-': directive.leftAlign = true; break;
      case '+': directive.plus = true; break;
      case ' ': directive.space = true; break;
      case '0': directive.zero = true; break;
      case '#': directive.hash = true; break;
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

const char* ReadWidthAndPrecision(const char* p, va_list* args, ConversionSpec& directive) {
  bool fromArgs = false;
  p = ReadNumber(p, args, directive.width, fromArgs);
  if (fromArgs && directive.width < 0) {  // a negative width from the list means left alignment
    directive.leftAlign = true;
    directive.width = directive.width == -2147483647 - 1 ? 0 : -directive.width;
  }
  if (*p != '.') return p;
  directive.precision = 0;
  p = ReadNumber(p + 1, args, directive.precision, fromArgs);
  if (directive.precision < 0) directive.precision = -1;  // a negative precision counts as none
  return p;
}

// Size prefixes: "F" and "N" (far and near) are skipped; "h", "hh", "l", "ll", "L", "q", "j",
// "z", "t", "w" and the "I", "I32", "I64" forms set the argument size.
const char* ReadSize(const char* p, ConversionSpec& directive) {
  for (;; ++p) {
    switch (*p) {
      case 'F': case 'N': break;
      case 'h':
        directive.narrow = true;
        directive.size = directive.size == ArgSize::Short ? ArgSize::Char : ArgSize::Short;
        break;
      case 'l':
        directive.wide = true;
        directive.size = directive.size == ArgSize::Long ? ArgSize::LongLong : ArgSize::Long;
        break;
      case 'w': directive.wide = true; break;
      case 'L': directive.size = ArgSize::LongDouble; break;
      case 'q': case 'j': directive.size = ArgSize::LongLong; break;
      case 'z': case 't': directive.size = ArgSize::Pointer; break;
      case 'I':
        if (p[1] == '6' && p[2] == '4') {
          directive.size = ArgSize::LongLong;
          p += 2;
        } else if (p[1] == '3' && p[2] == '2') {
          directive.size = ArgSize::Default;
          p += 2;
        } else {
          directive.size = ArgSize::Pointer;
        }
        break;
      default: return p;
    }
  }
}

}  // namespace

const char* ParseConversion(const char* p, va_list* args, ConversionSpec& directive) {
  directive = ConversionSpec{};
  p = ReadFlags(p, directive);
  p = ReadWidthAndPrecision(p, args, directive);
  p = ReadSize(p, directive);
  directive.conversion = *p;
  if (directive.conversion == 'C' || directive.conversion == 'S') directive.wide = !directive.narrow;
  if (directive.conversion == 'c' || directive.conversion == 's') directive.wide = directive.wide && !directive.narrow;
  return *p ? p + 1 : p;
}

}  // namespace talvek::str
