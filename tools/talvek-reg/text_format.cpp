/*
 * Converts registry values between their stored CP1250 bytes and a UTF-8 text form, in both
 * directions. The formatters pick the most specific form whose shape the data fits and fall back
 * to hex. They escape control bytes and bytes CP1250 leaves undefined, so every byte can be
 * recovered. The parsers reverse those forms, converting plain UTF-8 runs through ToAnsi and
 * decoding escapes byte by byte; each returns an empty string on success or a message. The helpers
 * in the anonymous namespace serve both directions.
 */
#include "text_format.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "talvek/plat/reg.h"
#include "talvek/plat/text.h"

namespace talvek_reg {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // what CP1250's undefined bytes become

// A high byte counts as undefined when converting it alone to UTF-8 yields kReplacement; bytes
// below 0x80 are never treated as undefined.
bool IsUndefined(unsigned char byte) {
  char ch = static_cast<char>(byte);
  return byte >= 0x80 && plat::text::AnsiToUtf8(std::string_view(&ch, 1)) == kReplacement;
}

// Bytes that would not survive as literal text: controls, DEL and undefined high bytes. Both
// QuoteText and FormatKeyPath escape these.
bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || IsUndefined(byte); }

// Two digits, high nibble first; for example 0x3A gives "3a", or "3A" when upper is set.
std::string Hex(unsigned char byte, bool upper = false) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  return {digits[byte >> 4], digits[byte & 15]};
}

// Returns -1 for anything that is not a hex digit in either case, and callers treat that as a
// malformed escape.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A run of plain UTF-8 text, as CP1250.
std::string AppendRun(std::string_view utf8, std::string& out) {
  // The converted text is appended even when conversion failed; the caller stops on the returned
  // message.
  std::string ansi;
  std::string error = ToAnsi(utf8, ansi);
  out += ansi;
  return error;
}

// A quoted text starting at text[pos]; pos ends after the closing quote.
std::string ParseQuoted(std::string_view text, size_t& pos, std::string& out) {
  out.clear();
  if (pos >= text.size() || text[pos] != '"') return "expected a text in double quotes";
  ++pos;
  while (pos < text.size() && text[pos] != '"') {
    if (text[pos] != '\\') {
      size_t end = text.find_first_of("\"\\", pos);
      if (end == std::string_view::npos) end = text.size();
      std::string error = AppendRun(text.substr(pos, end - pos), out);
      if (!error.empty()) return error;
      pos = end;
      continue;
    }
    // A lone backslash at the very end reads as escape '\0', which falls to the default branch and
    // is reported as an unknown escape.
    char escape = pos + 1 < text.size() ? text[pos + 1] : '\0';
    pos += 2;
    switch (escape) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // pos already points past "\x" here, so it sits on the first digit; for example "\x7f"
        // appends byte 0x7F.
        int high = pos < text.size() ? HexDigit(text[pos]) : -1;
        int low = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
        if (high < 0 || low < 0) return "\\x needs two hexadecimal digits";
        out += static_cast<char>(high * 16 + low);
        pos += 2;
        break;
      }
      default: return std::string("unknown escape \\") + escape;
    }
  }
  // The loop ran off the end of the text without meeting a closing quote.
  if (pos >= text.size()) return "a text has no closing double quote";
  ++pos;
  return {};
}

// One quoted text filling all of `text`.
std::string ParseWholeQuoted(std::string_view text, std::string& out) {
  size_t pos = 0;
  std::string error = ParseQuoted(text, pos, out);
  // Anything after the closing quote is refused, and so is a zero byte (which \x00 can produce);
  // the message points to the hex form for such data.
  if (error.empty() && pos != text.size()) return "unexpected text after the closing quote";
  if (error.empty() && out.find('\0') != std::string::npos)
    return "a text cannot hold a zero byte (use the hex form)";
  return error;
}

// Comma-separated hex pairs, with spaces allowed around each. For example "0a, ff" gives bytes
// 0x0A 0xFF, and a single digit is also accepted ("a" gives 0x0A). An empty text gives no bytes,
// and a trailing comma is refused.
std::string ParseHexBytes(std::string_view text, std::string& bytes) {
  bytes.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view digits = text.substr(pos, end - pos);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    if (digits.empty() || digits.size() > 2) return "bytes are written as hexadecimal pairs: 0a,ff";
    int value = 0;
    for (char ch : digits) {
      if (HexDigit(ch) < 0) return "bytes are written as hexadecimal pairs: 0a,ff";
      value = value * 16 + HexDigit(ch);
    }
    bytes += static_cast<char>(value);
    pos = end == text.size() ? end : end + 1;
    if (end != text.size() && pos == text.size()) return "a byte list ends with a comma";
  }
  return {};
}

// strtoll needs a terminated string, hence the copy. The text must be non-empty, fully consumed,
// free of overflow and within [low, high]; for example "2a" in base 16 gives 42.
std::string ParseNumber(std::string_view text, int base, int64_t low, int64_t high,
                        int64_t& number) {
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(copy.c_str(), &end, base);
  if (copy.empty() || *end != '\0' || errno != 0 || value < low || value > high)
    return "\"" + copy + "\" is not a number in range";
  number = value;
  return {};
}

// Least significant byte first, the layout REG_DWORD data uses; for example 0x64 gives bytes 64 00
// 00 00.
std::string LittleEndian(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Builds the REG_MULTI_SZ layout: each string followed by a zero byte, then one extra zero, so
// "a","b" gives a\0b\0\0. Empty items and items with zero bytes are refused, because either would
// make SplitMulti reject the data when it is read back. An empty list gives a single zero byte.
std::string ParseMulti(std::string_view text, std::string& data) {
  data.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    std::string item;
    std::string error = ParseQuoted(text, pos, item);
    if (error.empty() && item.empty()) error = "the strings of a multi value cannot be empty";
    if (error.empty() && item.find('\0') != std::string::npos)
      error = "a text cannot hold a zero byte (use the hex form)";
    if (!error.empty()) return error;
    data += item + std::string(1, '\0');
    if (pos < text.size() && text[pos++] != ',') return "multi strings are separated by commas";
    // After a comma the loop would otherwise end quietly at the end of the text, so a trailing
    // comma is caught here.
    if (pos == text.size() && text.back() == ',') return "a multi list ends with a comma";
  }
  data += '\0';
  return {};
}

// The strings of a well-formed multi value: each non-empty and terminated, then one more zero.
bool SplitMulti(const std::string& data, std::vector<std::string>& parts) {
  parts.clear();
  if (data.empty() || data.back() != '\0') return false;
  std::string body = data.substr(0, data.size() - 1);
  if (body.empty()) return true;
  if (body.back() != '\0') return false;
  body.pop_back();
  size_t start = 0;
  while (true) {
    size_t end = body.find('\0', start);
    std::string part = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty()) return false;
    parts.push_back(part);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// True when the only zero byte is the last one, which is the shape of a REG_SZ stored with its
// terminator.
bool IsTerminatedText(const std::string& data) {
  return !data.empty() && data.find('\0') == data.size() - 1;
}

// For example bytes 01 ff give "01,ff"; empty data gives an empty string.
std::string HexList(const std::string& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    out += Hex(static_cast<unsigned char>(data[i]));
  }
  return out;
}

// Lower-case hex without leading zeros, so type 7 gives "7".
std::string TypeInHex(DWORD type) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", type);
  return buffer;
}

}  // namespace

// Converts, then converts back and compares: any character with no CP1250 mapping changes on the
// round trip and is reported. ansi holds the converted text even on failure.
std::string ToAnsi(std::string_view utf8, std::string& ansi) {
  ansi = plat::text::Utf8ToAnsi(utf8);
  if (plat::text::AnsiToUtf8(ansi) != utf8)
    return "\"" + std::string(utf8) + "\" holds a character that CP1250 cannot hold";
  return {};
}

// Named escapes come first, then \xNN for NeedsEscape bytes. Each remaining high byte is then
// converted to UTF-8 on its own, which works because CP1250 is single-byte, and ASCII passes
// through unchanged.
std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '"') out += std::string("\\") + ch;
    else if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (NeedsEscape(byte)) out += "\\x" + Hex(byte);
    else if (byte >= 0x80) out += plat::text::AnsiToUtf8(std::string_view(&ch, 1));
    else out += ch;
  }
  return out + "\"";
}

// Tries forms from most to least specific. A REG_SZ whose only zero is its last byte is quoted
// without it, a non-empty REG_SZ with no zero becomes unterminated:, a REG_DWORD needs exactly
// four bytes, and a REG_MULTI_SZ must pass SplitMulti. Everything else falls to hex or hex(N) so
// no bytes are lost, including an empty REG_SZ, a REG_SZ with an inner zero, or a dword of the
// wrong length.
std::string FormatData(DWORD type, const std::string& data) {
  std::vector<std::string> parts;
  if (type == REG_SZ && IsTerminatedText(data))
    return QuoteText(std::string_view(data).substr(0, data.size() - 1));
  if (type == REG_SZ && !data.empty() && data.find('\0') == std::string::npos)
    return "unterminated:" + QuoteText(data);
  if (type == REG_DWORD && data.size() == 4) {
    uint32_t value = 0;
    // Builds the value from the top byte down, so stored bytes 64 00 00 00 give dword:00000064.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[i]);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "dword:%08x", value);
    return buffer;
  }
  if (type == REG_MULTI_SZ && SplitMulti(data, parts)) {
    std::string out = "multi:";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + QuoteText(parts[i]);
    return out;
  }
  std::string prefix = type == REG_BINARY ? "hex:" : "hex(" + TypeInHex(type) + "):";
  return prefix + HexList(data);
}

// The default value has an empty name and is written as "@".
std::string FormatValueLine(const Value& value) {
  return (value.name.empty() ? std::string("@") : QuoteText(value.name)) + "=" +
         FormatData(value.type, value.data);
}

// % itself is escaped so that a literal % can be told apart from an escape; for example "50%"
// becomes "50%25". Backslashes stay literal because they separate levels.
std::string FormatKeyPath(std::string_view path) {
  std::string out;
  for (char ch : path) {
    unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '%' || NeedsEscape(byte)) out += "%" + Hex(byte, true);
    else if (byte >= 0x80) out += plat::text::AnsiToUtf8(std::string_view(&ch, 1));
    else out += ch;
  }
  return out;
}

// Each %XX becomes one byte without conversion, and the text between escapes goes through ToAnsi.
// Malformed escapes such as "%4" or "%zz" are refused, and an empty text gives an empty path.
std::string ParseKeyPath(std::string_view text, std::string& path) {
  path.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '%') {
      int high = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
      int low = pos + 2 < text.size() ? HexDigit(text[pos + 2]) : -1;
      if (high < 0 || low < 0) return "% in a key path needs two hexadecimal digits";
      path += static_cast<char>(high * 16 + low);
      pos += 3;
      continue;
    }
    size_t end = text.find('%', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string error = AppendRun(text.substr(pos, end - pos), path);
    if (!error.empty()) return error;
    pos = end;
  }
  return {};
}

// Reads the name (@ or a quoted text) and requires "=" after it, then picks the data form by the
// prefix of the rest, in the order tested below. A quoted name holding a zero byte is refused.
std::string ParseValueLine(std::string_view line, Value& value, bool& remove) {
  size_t pos = 0;
  value = Value();
  remove = false;
  if (!line.empty() && line[0] == '@') {
    pos = 1;
  } else {
    std::string error = ParseQuoted(line, pos, value.name);
    if (!error.empty()) return error;
    if (value.name.find('\0') != std::string::npos) return "a value name cannot hold a zero byte";
  }
  if (pos >= line.size() || line[pos] != '=') return "expected = after the value name";
  std::string_view data = line.substr(pos + 1);
  if (data == "-") {
    remove = true;
    return {};
  }
  auto starts = [&](std::string_view prefix) { return data.substr(0, prefix.size()) == prefix; };
  // Adds back the terminator that FormatData strips; it is appended even when parsing failed, but
  // the error is still returned.
  if (starts("\"")) {
    value.type = REG_SZ;
    std::string error = ParseWholeQuoted(data, value.data);
    value.data += '\0';
    return error;
  }
  if (starts("unterminated:")) {
    value.type = REG_SZ;
    // 13 is the length of "unterminated:". An empty text is refused because FormatData writes
    // empty REG_SZ data as hex(1):, never in this form.
    std::string error = ParseWholeQuoted(data.substr(13), value.data);
    if (error.empty() && value.data.empty()) error = "an unterminated text cannot be empty";
    return error;
  }
  if (starts("dword:")) {
    std::string_view digits = data.substr(6);
    int64_t number = 0;
    // At most eight digits keeps the value within 32 bits; for example dword:64 stores 64 00 00
    // 00.
    if (digits.empty() || digits.size() > 8) return "dword: takes 1 to 8 hexadecimal digits";
    std::string error = ParseNumber(digits, 16, 0, 0xFFFFFFFFll, number);
    value.type = REG_DWORD;
    value.data = LittleEndian(static_cast<uint32_t>(number));
    return error;
  }
  if (starts("multi:")) {
    value.type = REG_MULTI_SZ;
    return ParseMulti(data.substr(6), value.data);
  }
  if (starts("hex:")) {
    value.type = REG_BINARY;
    return ParseHexBytes(data.substr(4), value.data);
  }
  if (starts("hex(")) {
    // The type number sits between "hex(" and the first "):"; for example hex(7):00 gives type 7
    // with one zero byte.
    size_t close = data.find("):");
    int64_t type = 0;
    if (close == std::string_view::npos) return "hex(N): needs its closing \"):\"";
    std::string error = ParseNumber(data.substr(4, close - 4), 16, 0, 0xFFFFFFFFll, type);
    value.type = static_cast<DWORD>(type);
    return error.empty() ? ParseHexBytes(data.substr(close + 2), value.data) : error;
  }
  return "unknown value form (expected \"text\", unterminated:, dword:, hex:, hex(N): or multi:)";
}

// The command-line counterpart of ParseValueLine: texts arrive as UTF-8 and go through ToAnsi
// instead of being read from quotes. Every type except multi takes exactly one text.
std::string ParseTypedValue(std::string_view typeWord, const std::vector<std::string>& texts,
                            DWORD& type, std::string& data) {
  std::string word(typeWord);
  if (word != "multi" && texts.size() != 1) return "type " + word + " takes exactly one value";
  std::string error;
  if (word == "sz" || word == "unterminated") {
    type = REG_SZ;
    error = ToAnsi(texts[0], data);
    if (error.empty() && data.find('\0') != std::string::npos) error = "a text cannot hold a zero byte";
    if (error.empty() && word == "sz") data += '\0';
    if (error.empty() && word == "unterminated" && data.empty())
      error = "an unterminated text cannot be empty";
  } else if (word == "dword") {
    int64_t number = 0;
    // A 0x prefix selects hex. Otherwise the text is decimal from -2147483648 to 4294967295, and
    // negative numbers are stored as 32-bit two's complement, so -1 gives ff ff ff ff.
    bool hex = texts[0].size() > 2 && texts[0][0] == '0' && (texts[0][1] == 'x' || texts[0][1] == 'X');
    error = hex ? ParseNumber(std::string_view(texts[0]).substr(2), 16, 0, 0xFFFFFFFFll, number)
                : ParseNumber(texts[0], 10, -2147483648ll, 0xFFFFFFFFll, number);
    type = REG_DWORD;
    data = LittleEndian(static_cast<uint32_t>(number));
  } else if (word == "hex") {
    type = REG_BINARY;
    error = ParseHexBytes(texts[0], data);
  } else if (word == "multi") {
    type = REG_MULTI_SZ;
    data.clear();
    // Stops at the first bad item; the final zero is appended regardless, but the error is
    // returned.
    for (size_t i = 0; error.empty() && i < texts.size(); ++i) {
      std::string item;
      error = ToAnsi(texts[i], item);
      if (error.empty() && item.empty()) error = "the strings of a multi value cannot be empty";
      data += item + std::string(1, '\0');
    }
    data += '\0';
  } else if (word.size() > 5 && word.substr(0, 4) == "hex(" && word.back() == ')') {
    int64_t number = 0;
    error = ParseNumber(std::string_view(word).substr(4, word.size() - 5), 16, 0, 0xFFFFFFFFll,
                        number);
    type = static_cast<DWORD>(number);
    if (error.empty()) error = ParseHexBytes(texts[0], data);
  } else {
    error = "unknown type \"" + word + "\" (sz, unterminated, dword, hex, multi, hex(N))";
  }
  return error;
}

}  // namespace talvek_reg
