// Bounded formatting into a caller's buffer. Each conversion is formatted on its own with the
// argument read at its real type, so the output is the C library's except for "%p", which prints
// the old platform's form (the hexadecimal digits in capitals, zero-filled to the pointer's
// width), and wide texts, which are converted to the program's code page.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "str_format_directive.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"

namespace {

using talvek::str::ArgSize;
using talvek::str::ConversionSpec;

std::string FlagText(const ConversionSpec& directive, bool withHash = true) {
  std::string flags;
  if (directive.leftAlign) flags += '-';
  if (directive.plus) flags += '+';
  if (directive.space) flags += ' ';
  if (directive.zero) flags += '0';
  // Pointers are formatted with withHash false, so "#" never adds a "0X" prefix to them.
  if (directive.hash && withHash) flags += '#';
  return flags;
}

// "%" with the flags, width and precision of the conversion, then the given tail.
std::string SubFormat(const ConversionSpec& directive, const char* tail, bool withHash = true) {
  std::string format = "%" + FlagText(directive, withHash);
  if (directive.width > 0) format += std::to_string(directive.width);
  if (directive.precision >= 0) format += "." + std::to_string(directive.precision);
  // For example, left alignment, width 8 and precision 3 with tail "ld" give "%-8.3ld".
  return format + tail;
}

template <class Value>
void Append(std::string& out, const std::string& format, Value value) {
  char small[128];
  // The first pass uses a stack buffer. snprintf returns the full length even when it truncates,
  // so longer output is formatted a second time into a buffer of exactly that size.
  int length = std::snprintf(small, sizeof small, format.c_str(), value);
  // A formatting error from the C library leaves nothing appended.
  if (length < 0) return;
  if (static_cast<size_t>(length) < sizeof small) {
    out.append(small, length);
    return;
  }
  std::string large(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(large.data(), large.size(), format.c_str(), value);
  out.append(large.data(), length);
}

void AppendSigned(const ConversionSpec& directive, va_list* args, std::string& out) {
  char conv[2] = {directive.conversion, 0};
  switch (directive.size) {
    case ArgSize::Char:
      // Char and short arguments arrive promoted to int, so they are read as int and narrowed
      // before the "hh" or "h" conversion sees them.
      Append(out, SubFormat(directive, "hh") + conv, static_cast<signed char>(va_arg(*args, int)));
      break;
    case ArgSize::Short:
      Append(out, SubFormat(directive, "h") + conv, static_cast<short>(va_arg(*args, int)));
      break;
    case ArgSize::Long: Append(out, SubFormat(directive, "l") + conv, va_arg(*args, long)); break;
    case ArgSize::LongLong:
      Append(out, SubFormat(directive, "ll") + conv, va_arg(*args, long long));
      break;
    case ArgSize::Pointer:
      // "z" with ssize_t makes size_t-sized integers ("z", "t", "I") print at full pointer width.
      Append(out, SubFormat(directive, "z") + conv, va_arg(*args, ssize_t));
      break;
    default: Append(out, SubFormat(directive, "") + conv, va_arg(*args, int)); break;
  }
}

void AppendUnsigned(const ConversionSpec& directive, va_list* args, std::string& out) {
  char conv[2] = {directive.conversion, 0};
  switch (directive.size) {
    case ArgSize::Char:
      Append(out, SubFormat(directive, "hh") + conv,
             static_cast<unsigned char>(va_arg(*args, unsigned)));
      break;
    case ArgSize::Short:
      Append(out, SubFormat(directive, "h") + conv,
             static_cast<unsigned short>(va_arg(*args, unsigned)));
      break;
    case ArgSize::Long:
      Append(out, SubFormat(directive, "l") + conv, va_arg(*args, unsigned long));
      break;
    case ArgSize::LongLong:
      Append(out, SubFormat(directive, "ll") + conv, va_arg(*args, unsigned long long));
      break;
    case ArgSize::Pointer:
      Append(out, SubFormat(directive, "z") + conv, va_arg(*args, size_t));
      break;
    default: Append(out, SubFormat(directive, "") + conv, va_arg(*args, unsigned)); break;
  }
}

void AppendPointer(const ConversionSpec& directive, va_list* args, std::string& out) {
  ConversionSpec digits = directive;
  // Zero-filling comes from the precision, not the "0" flag, so a width still pads with spaces.
  digits.zero = false;
  constexpr int kDigits = static_cast<int>(sizeof(void*) * 2);
  // The precision is at least two digits per pointer byte; for example, 16 on a 64-bit build, so
  // 0x1A0 prints "00000000000001A0".
  if (digits.precision < kDigits) digits.precision = kDigits;
  auto value = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
  Append(out, SubFormat(digits, "llX", false), static_cast<unsigned long long>(value));
}

void AppendFloat(const ConversionSpec& directive, va_list* args, std::string& out) {
  char conv[2] = {directive.conversion, 0};
  if (directive.size == ArgSize::LongDouble)
    Append(out, SubFormat(directive, "L") + conv, va_arg(*args, long double));
  else
    Append(out, SubFormat(directive, "") + conv, va_arg(*args, double));
}

// A wide text in the program's code page; characters it cannot hold become "?".
std::string WideToAnsi(const wchar_t* text, size_t length) {
  std::string utf8;
  for (size_t i = 0; i < length; ++i) {
    uint32_t code = static_cast<uint32_t>(text[i]);
    // Code points above the Unicode range and lone surrogate values become "?" before encoding.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = '?';
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (code >> 18));
      utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  // The text is built as UTF-8 and then converted to the program's code page.
  return plat::text::Utf8ToAnsi(utf8);
}

void AppendPadded(const ConversionSpec& directive, std::string text, std::string& out) {
  // Text and character conversions are padded here by hand because they are built as strings, not
  // by snprintf; the "0" flag is not applied.
  size_t width = directive.width > 0 ? static_cast<size_t>(directive.width) : 0;
  if (text.size() >= width) {
    out += text;
  } else if (directive.leftAlign) {
    out += text;
    out.append(width - text.size(), ' ');
  } else {
    out.append(width - text.size(), ' ');
    out += text;
  }
}

void AppendCharacter(const ConversionSpec& directive, va_list* args, std::string& out) {
  if (directive.wide) {
    // wchar_t arguments are promoted and read as wint_t.
    wchar_t ch = static_cast<wchar_t>(va_arg(*args, wint_t));
    AppendPadded(directive, WideToAnsi(&ch, 1), out);
  } else {
    AppendPadded(directive, std::string(1, static_cast<char>(va_arg(*args, int))), out);
  }
}

void AppendString(const ConversionSpec& directive, va_list* args, std::string& out) {
  const void* pointer = va_arg(*args, const void*);
  std::string text = "(null)";
  // A null pointer prints "(null)", which the precision then cuts like any other text.
  if (pointer != nullptr && directive.wide) {
    const wchar_t* wide = static_cast<const wchar_t*>(pointer);
    size_t length = 0;
    // With a precision, only that many wide characters are read, so an array with no terminator
    // works as long as it holds that many.
    while (wide[length] && (directive.precision < 0 || length < static_cast<size_t>(directive.precision)))
      ++length;
    text = WideToAnsi(wide, length);
  } else if (pointer != nullptr) {
    const char* narrow = static_cast<const char*>(pointer);
    text.assign(narrow, directive.precision < 0 ? std::strlen(narrow)
                                           : strnlen(narrow, static_cast<size_t>(directive.precision)));
  }
  // A precision smaller than "(null)" also shortens it.
  if (directive.precision >= 0 && text.size() > static_cast<size_t>(directive.precision))
    text.resize(directive.precision);
  AppendPadded(directive, text, out);
}

void StoreCount(const ConversionSpec& directive, va_list* args, size_t count) {
  void* target = va_arg(*args, void*);
  // A null target still takes its argument from the list but stores nothing.
  if (target == nullptr) return;
  switch (directive.size) {
    case ArgSize::Char: *static_cast<signed char*>(target) = static_cast<signed char>(count); break;
    case ArgSize::Short: *static_cast<short*>(target) = static_cast<short>(count); break;
    case ArgSize::Long: *static_cast<long*>(target) = static_cast<long>(count); break;
    case ArgSize::LongLong: *static_cast<long long*>(target) = static_cast<long long>(count); break;
    case ArgSize::Pointer: *static_cast<size_t*>(target) = count; break;
    default: *static_cast<int*>(target) = static_cast<int>(count); break;
  }
}

void AppendConversion(const ConversionSpec& directive, va_list* args, std::string& out) {
  switch (directive.conversion) {
    case 'd': case 'i': AppendSigned(directive, args, out); break;
    case 'o': case 'u': case 'x': case 'X': AppendUnsigned(directive, args, out); break;
    case 'p': AppendPointer(directive, args, out); break;
    case 'e': case 'E': case 'f': case 'g': case 'G': case 'a': case 'A':
      AppendFloat(directive, args, out);
      break;
    case 'c': case 'C': AppendCharacter(directive, args, out); break;
    case 's': case 'S': AppendString(directive, args, out); break;
    // The count is the output built so far, before any cut to the caller's buffer size.
    case 'n': StoreCount(directive, args, out.size()); break;
    default: break;  // an unknown conversion prints nothing and takes no argument
  }
}

std::string FormatText(const char* format, va_list args) {
  std::string out;
  va_list list;
  // Conversions and any "*" widths read from one copy of the list in order. The list the caller
  // passed is never advanced.
  va_copy(list, args);
  for (const char* p = format; *p;) {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      out += p;
      break;
    }
    out.append(p, percent - p);
    // "%%" is handled before parsing, so it takes no argument.
    if (percent[1] == '%') {
      out += '%';
      p = percent + 2;
      continue;
    }
    ConversionSpec directive;
    // A format ending right after "%" gives conversion 0. Nothing is appended, and p stops at the
    // terminator, which ends the loop.
    p = talvek::str::ParseConversion(percent + 1, &list, directive);
    AppendConversion(directive, &list, out);
  }
  va_end(list);
  return out;
}

}  // namespace

char* vqeStrVFormat(DWORD size, char* buffer, const char* format, va_list args) {
  // With no room for even a terminator, the buffer is returned untouched.
  if (size == 0 || buffer == nullptr) return buffer;
  // A null format gives an empty string.
  std::string text = format ? FormatText(format, args) : std::string();
  // The output is cut to size - 1 characters and always terminated; for example, size 4 and
  // "hello" give "hel".
  size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

char* vqeStrFormat(DWORD size, char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vqeStrVFormat(size, buffer, format, args);
  va_end(args);
  return buffer;
}
