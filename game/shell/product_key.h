#pragma once
// The game's own key in the current user's registry hive ("Software\Korvel\Storm Reach") and
// the little-endian words stored below it.
#include <cstdint>
#include <string>

#include "talvek/plat/reg.h"

// Opens or creates the named key below the product key; null when a level cannot be opened.
HKEY OpenProductSubkey(const char* name);
// A REG_DWORD-sized value (4 bytes); false when it is missing or has another size.
bool ReadDword(HKEY key, const char* name, int32_t& value);
void WriteDword(HKEY key, const char* name, int32_t value);
// A string value; false when it is missing or not a string.
bool ReadString(HKEY key, const char* name, std::string& value);
void WriteString(HKEY key, const char* name, const std::string& value);
