// Registry helpers over the store. Opening a subkey consumes its parent key, so a path is walked
// by nesting calls and only the innermost key stays open.
#include <cstring>

#include "talvek/plat/reg.h"
#include "talvek/system.h"

namespace {

// Write access also includes reading and creating subkeys, so a key opened for writing can still
// be read and nested into.
constexpr REGSAM kWriteAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

bool ValidName(const char* name) { return name != nullptr && *name != '\0'; }

// Reads a value of the expected type with the getters' rules; see vqeRegGetString.
int GetValue(HKEY key, const char* name, DWORD expectedType, BYTE* buffer, DWORD* size) {
  if (key == nullptr || !ValidName(name)) return 0;
  DWORD type = 0, stored = 0;
  // The first query only fetches the stored type and size. With both buffer and size null, the
  // call is an existence test that ignores the type.
  if (plat::reg::RegQueryValueEx(key, name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS)
    return 0;
  if (buffer == nullptr && size == nullptr) return 1;
  if (type != expectedType) return 0;
  // A null buffer with a size pointer reports the size needed. A 12-byte value sets *size to 12.
  if (buffer == nullptr) {
    *size = stored;
    return 1;
  }
  // The value must fit the caller's capacity. A buffer that is too small fails without reading and
  // leaves *size unchanged.
  if (size == nullptr || stored > *size) return 0;
  DWORD read = stored;
  if (plat::reg::RegQueryValueEx(key, name, nullptr, nullptr, buffer, &read) != ERROR_SUCCESS)
    return 0;
  *size = read;
  return 1;
}

// Zero-length data is refused, so an empty string cannot be stored through these setters.
int SetValue(HKEY key, const char* name, DWORD type, const void* data, DWORD length) {
  if (key == nullptr || !ValidName(name) || data == nullptr || length == 0) return 0;
  return plat::reg::RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), length) ==
                 ERROR_SUCCESS
             ? 1
             : 0;
}

}  // namespace

// The parent is closed whether or not the open succeeds, so callers can write
// vqeRegOpen(vqeRegOpen(root, a, 0), b, 0) and hold only the innermost key. A null result from the
// inner call makes the outer call return null without closing anything.
HKEY vqeRegOpen(HKEY parent, const char* subkey, int forWriting) {
  if (parent == nullptr || !ValidName(subkey)) return nullptr;
  HKEY key = nullptr;
  LONG result = plat::reg::RegOpenKeyEx(parent, subkey, 0, forWriting ? kWriteAccess : KEY_READ, &key);
  plat::reg::RegCloseKey(parent);
  return result == ERROR_SUCCESS ? key : nullptr;
}

// Creates the key if it is missing and opens it if it exists, always with write access. It
// consumes the parent just as vqeRegOpen does.
HKEY vqeRegOpenCreate(HKEY parent, const char* subkey) {
  if (parent == nullptr || !ValidName(subkey)) return nullptr;
  HKEY key = nullptr;
  LONG result = plat::reg::RegCreateKeyEx(parent, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          kWriteAccess, nullptr, &key, nullptr);
  plat::reg::RegCloseKey(parent);
  return result == ERROR_SUCCESS ? key : nullptr;
}

void vqeRegClose(HKEY key) {
  if (key != nullptr) plat::reg::RegCloseKey(key);
}

// The capacity is saved before GetValue overwrites *size with the bytes read. With capacity 8, a
// 5-byte value gets buffer[5] set to NUL, while an 8-byte value gets no terminator.
int vqeRegGetString(HKEY key, const char* name, char* buffer, DWORD* size) {
  DWORD capacity = size ? *size : 0;
  int read = GetValue(key, name, REG_SZ, reinterpret_cast<BYTE*>(buffer), size);
  // Texts are stored without their terminator; end the text when the buffer has room for it.
  if (read && buffer != nullptr && *size < capacity) buffer[*size] = '\0';
  return read;
}

int vqeRegGetBinary(HKEY key, const char* name, void* buffer, DWORD* size) {
  return GetValue(key, name, REG_BINARY, static_cast<BYTE*>(buffer), size);
}

// The bytes are decoded little-endian. A stored value of any size other than 4 fails.
int vqeRegGetInt(HKEY key, const char* name, DWORD* value) {
  if (value == nullptr) return 0;
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  if (!GetValue(key, name, REG_DWORD, bytes, &size) || size != 4) return 0;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
  return 1;
}

int vqeRegSetString(HKEY key, const char* name, const char* text) {
  // The text is stored without its terminator, which matches the reading rule in vqeRegGetString.
  return text ? SetValue(key, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text))) : 0;
}

int vqeRegSetInt(HKEY key, const char* name, DWORD value) {
  // The value is encoded little-endian so vqeRegGetInt reads it back unchanged.
  BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                   static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
  return SetValue(key, name, REG_DWORD, bytes, sizeof bytes);
}

int vqeRegSetBinary(HKEY key, const char* name, const void* data, DWORD length) {
  return SetValue(key, name, REG_BINARY, data, length);
}

// Unlike the other helpers, an empty name is passed on to RegDeleteValue rather than refused.
int vqeRegDeleteVar(HKEY key, const char* name) {
  if (key == nullptr || name == nullptr) return 0;
  return plat::reg::RegDeleteValue(key, name) == ERROR_SUCCESS ? 1 : 0;
}

// The handle stays open and remains the caller's to close.
int vqeRegDeleteKey(HKEY key, const char* subkey) {
  if (key == nullptr || !ValidName(subkey)) return 0;
  return plat::reg::RegDeleteKey(key, subkey) == ERROR_SUCCESS ? 1 : 0;
}
