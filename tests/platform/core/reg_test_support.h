/*
 * Wraps plat::reg calls so tests need no out-parameters. The setters pass a string's bytes, or a
 * DWORD with its size. The readers return error, type, size and bytes together, and QueryWhole
 * first asks for the size and then reads through Query with a buffer of exactly that size.
 * CreateKey records a non-fatal gtest failure naming the path when creation fails, and it still
 * returns the handle.
 */
#pragma once
// Short forms of the registry calls for the registry tests.
#include <string>

#include "proc_test_support.h"
#include "talvek/plat/reg.h"

namespace talvek_test {

// Non-zero defaults let a field the call never wrote be told apart from one it set to zero.
struct QueryResult {
  LONG error = -1;
  DWORD type = 0xDEAD;
  DWORD size = 0;
  std::string data;
};

inline LONG SetBytes(HKEY key, const char* name, DWORD type, const std::string& bytes) {
  return plat::reg::RegSetValueEx(key, name, 0, type,
                                  reinterpret_cast<const BYTE*>(bytes.data()),
                                  static_cast<DWORD>(bytes.size()));
}

inline LONG SetNumber(HKEY key, const char* name, DWORD number) {
  return plat::reg::RegSetValueEx(key, name, 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// Reads a value into a buffer of `capacity` bytes filled with '#' beforehand.
inline QueryResult Query(HKEY key, const char* name, DWORD capacity) {
  QueryResult result;
  result.data.assign(capacity, '#');
  result.size = capacity;
  result.error = plat::reg::RegQueryValueEx(key, name, nullptr, &result.type,
                                            reinterpret_cast<BYTE*>(result.data.data()),
                                            &result.size);
  // On success size is the stored length, so data is cut to it. On failure data keeps its full
  // fill, which lets tests see that a short buffer was left alone.
  if (result.error == ERROR_SUCCESS) result.data.resize(result.size);
  return result;
}

// Reads a value whole, asking for its size first.
inline QueryResult QueryWhole(HKEY key, const char* name) {
  DWORD size = 0;
  LONG error = plat::reg::RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size);
  // A failed size query returns its code with type and size zero and no data, and makes no second
  // call.
  if (error != ERROR_SUCCESS) return QueryResult{error, 0, 0, {}};
  return Query(key, name, size);
}

inline HKEY CreateKey(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS,
                      DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  LONG error = plat::reg::RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         access, nullptr, &key, disposition);
  EXPECT_EQ(error, ERROR_SUCCESS) << path;
  return key;
}

inline LONG OpenKey(HKEY parent, const char* path, REGSAM access, HKEY& key) {
  return plat::reg::RegOpenKeyEx(parent, path, 0, access, &key);
}

inline std::string SubKeyName(HKEY key, DWORD index, LONG* error = nullptr) {
  char name[256];
  DWORD size = sizeof name;
  LONG result = plat::reg::RegEnumKeyEx(key, index, name, &size, nullptr, nullptr, nullptr,
                                        nullptr);
  if (error) *error = result;
  // size comes back as the name length without terminator and builds the string. Failure gives an
  // empty string, so pass error to tell an empty name from a failed call.
  return result == ERROR_SUCCESS ? std::string(name, size) : std::string();
}

inline std::string ValueNameAt(HKEY key, DWORD index, LONG* error = nullptr) {
  char name[256];
  DWORD size = sizeof name;
  LONG result = plat::reg::RegEnumValue(key, index, name, &size, nullptr, nullptr, nullptr,
                                        nullptr);
  if (error) *error = result;
  return result == ERROR_SUCCESS ? std::string(name, size) : std::string();
}

}  // namespace talvek_test
