#pragma once
// The text form of registry contents, in the manner of the old platform's REGEDIT4 files:
//   [HKCU\Software\Korvel\Storm Reach\global data]
//   "sound_volume"=dword:00000064
// The file is UTF-8; names and strings are CP1250 inside the registry and converted at this
// edge. Every type and byte length survives the round trip, so a string stored without its
// terminator has a form of its own.
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/win32.h"

namespace talvek_reg {

struct Value {
  std::string name;  // CP1250; empty for the default value, written "@"
  DWORD type = 0;
  std::string data;
};

// A CP1250 text in double quotes: "\\", "\"", "\n", "\r", "\t" and "\xNN" (other control bytes
// and the bytes CP1250 leaves undefined) are escaped, the rest is UTF-8.
std::string QuoteText(std::string_view text);
// The part after "=": "text" (a string with its terminator), unterminated:"text",
// dword:0000002a, hex:01,02, multi:"a","b", or hex(N):... for anything else.
std::string FormatData(DWORD type, const std::string& data);
std::string FormatValueLine(const Value& value);
// A key path for a header: levels separated by "\", with "%XX" for "%", control bytes and the
// bytes CP1250 leaves undefined.
std::string FormatKeyPath(std::string_view path);

// The parsers fill their outputs and return an empty string, or return what is wrong.
std::string ParseKeyPath(std::string_view text, std::string& path);
// A value line; `remove` is set for "name"=- (delete the value).
std::string ParseValueLine(std::string_view line, Value& value, bool& remove);
// A value given on the command line: a type word (sz, unterminated, dword, hex, multi, hex(N))
// and its texts (UTF-8).
std::string ParseTypedValue(std::string_view typeWord, const std::vector<std::string>& texts,
                            DWORD& type, std::string& data);
// UTF-8 from the command line as CP1250; fails on characters CP1250 cannot hold.
std::string ToAnsi(std::string_view utf8, std::string& ansi);

}  // namespace talvek_reg
