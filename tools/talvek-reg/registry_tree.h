#pragma once
// The registry as the tool sees it: keys named "HKCU\path" or "HKLM\path", read whole (values
// sorted by their folded names, subkeys in the store's folded order) and written as text.
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/reg.h"
#include "text_format.h"

namespace talvek_reg {

struct KeyName {
  HKEY root = nullptr;
  std::string path;  // CP1250, levels separated by "\"; empty for the hive's root
};

// HKCU, HKLM, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE in any case; nullptr for anything else.
HKEY RootByName(std::string_view name);
// "HKCU\Software\..." (the root alone names the root key); empty string or the problem.
std::string ParseKeyName(std::string_view text, KeyName& key);
// Replaces the levels of the path by the spelling they were created with; the key must exist.
LONG UseStoredSpelling(KeyName& key);
// The key as the text form writes it ("HKCU\Software\...", "%XX" escapes included).
std::string Describe(const KeyName& key);
// A short text for a registry error.
std::string ErrorText(LONG error);

LONG ReadValues(HKEY key, std::vector<Value>& values);
LONG ReadSubKeys(HKEY key, std::vector<std::string>& names);
// The key and everything below it in the text form, one block per key.
LONG ExportKey(const KeyName& key, std::string& text);

}  // namespace talvek_reg
