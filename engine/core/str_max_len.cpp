// An upper bound of the length printf would produce, computed from the format and its
// arguments without formatting anything.
#include <cmath>
#include <cstring>
#include <cwchar>

#include "str_format_directive.h"
#include "talvek/strings.h"

namespace {

using talvek::str::ArgSize;
using talvek::str::ConversionSpec;

uint64_t CharacterBound(const ConversionSpec& directive, va_list* args) {
  (void)va_arg(*args, int);
  uint64_t count = 2;
  // A precision does not shorten a character, so it is not applied here.
  return count < static_cast<uint64_t>(directive.width) ? directive.width : count;
}

uint64_t StringBound(const ConversionSpec& directive, va_list* args) {
  const void* text = va_arg(*args, const void*);
  uint64_t count = 6;  // "(null)"
  if (text != nullptr) {
    count = directive.wide ? std::wcslen(static_cast<const wchar_t*>(text))
                      : std::strlen(static_cast<const char*>(text));
    if (count < 1) count = 1;
  }
  // Cut to the precision first and then raise to the width, so the bound stays a bound.
  if (directive.precision >= 0 && count >= static_cast<uint64_t>(directive.precision)) count = directive.precision;
  return count < static_cast<uint64_t>(directive.width) ? directive.width : count;
}

unsigned IntegerDigits(long double value) {
  if (!std::isfinite(value)) return 3;
  value = std::fabs(value);
  return value < 10 ? 1 : static_cast<unsigned>(std::floor(std::log10(value))) + 1;
}

uint64_t FloatBound(const ConversionSpec& directive, va_list* args) {
  long double value = directive.size == ArgSize::LongDouble ? va_arg(*args, long double)
                                                       : va_arg(*args, double);
  uint64_t widthAndPrecision = static_cast<uint64_t>(directive.width) +
                               static_cast<uint64_t>(directive.precision < 0 ? 0 : directive.precision);
  uint64_t count = widthAndPrecision < 128 ? 128 : widthAndPrecision;
  // Sign, integer digits, point, fraction and exponent: what a huge value or precision needs.
  bool fixed = directive.conversion == 'f';
  uint64_t needed = 1 + (fixed ? IntegerDigits(value) : 1) + 1 +
                    static_cast<uint64_t>(directive.precision < 0 ? 6 : directive.precision) + 6;
  return count < needed ? needed : count;
}

void SkipInteger(const ConversionSpec& directive, va_list* args) {
  if (directive.conversion == 'p') {
    (void)va_arg(*args, void*);
    return;
  }
  switch (directive.size) {
    case ArgSize::Long: (void)va_arg(*args, long); break;
    case ArgSize::LongLong: (void)va_arg(*args, long long); break;
    case ArgSize::Pointer: (void)va_arg(*args, size_t); break;
    default: (void)va_arg(*args, int); break;
  }
}

uint64_t IntegerBound(const ConversionSpec& directive, va_list* args) {
  SkipInteger(directive, args);
  uint64_t precision = directive.precision < 0 ? 0 : directive.precision;
  uint64_t widthAndPrecision = static_cast<uint64_t>(directive.width) + precision;
  if (widthAndPrecision < 32) return 32;
  // A precision alone leaves no room for the sign; one more keeps the bound a bound.
  return widthAndPrecision < precision + 1 ? precision + 1 : widthAndPrecision;
}

uint64_t ConversionBound(const ConversionSpec& directive, va_list* args) {
  uint64_t prefix = directive.hash ? 2 : 0;
  switch (directive.conversion) {
    case 'c': case 'C':
      return prefix + CharacterBound(directive, args);
    case 's': case 'S':
      return prefix + StringBound(directive, args);
    case 'e': case 'E': case 'f': case 'g': case 'G': case 'a': case 'A':
      return prefix + FloatBound(directive, args);
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p':
      return prefix + IntegerBound(directive, args);
    case 'n':
      (void)va_arg(*args, void*);
      return prefix;
    default:
      return prefix;
  }
}

}  // namespace

DWORD vqeiMaxStrLen(const char* format, va_list args) {
  if (format == nullptr) return 1;
  va_list list;
  va_copy(list, args);
  uint64_t total = 0;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      ++total;
      ++p;
    } else if (p[1] == '%') {
      ++total;
      p += 2;
    } else {
      ConversionSpec directive;
      p = talvek::str::ParseConversion(p + 1, &list, directive);
      total += ConversionBound(directive, &list);
    }
  }
  va_end(list);
  return total + 1 >= ALL_BITS ? ALL_BITS : static_cast<DWORD>(total + 1);
}
