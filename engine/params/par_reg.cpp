// The registry device: a section is a subkey of the base key (the base key itself when empty),
// a key is a value in it. Both keys are opened per operation and closed after it.
#include <cstring>
#include <vector>

#include "talvek/params.h"
#include "talvek/plat/reg.h"

namespace {

// Null and empty both count as no text; an empty section means the base key itself.
bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

// Both helpers ask for full access, so even a read opens its keys with write rights. They return
// the registry status, ERROR_SUCCESS on success.
LONG OpenKey(HKEY parent, const char* name, HKEY* key) {
  return plat::reg::RegOpenKeyEx(parent, name, 0, KEY_ALL_ACCESS, key);
}

// Creating also opens a key that already exists, so a write makes any missing base or section key
// on the way.
LONG CreateKey(HKEY parent, const char* name, HKEY* key) {
  return plat::reg::RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, key, nullptr);
}

}  // namespace

vqeCParReg::vqeCParReg(HKEY root, const char* baseKey)
    : vqeCParBase(kReadable | kWritable), m_hRoot(root), m_strBaseKey(baseKey ? baseKey : "") {}

// Releases anything still open; each operation normally closes its keys itself.
vqeCParReg::~vqeCParReg() { CloseSection(); }

// Opens (reading) or creates (writing) the base key with full access, then the section key below
// it; on any failure nothing stays open.
bool vqeCParReg::OpenSection(const char* section, bool forWriting) {
  // Closing first keeps at most one base and one section handle at a time, so a new call cannot
  // leak the previous call's keys.
  CloseSection();
  LONG status = forWriting ? CreateKey(m_hRoot, m_strBaseKey.c_str(), &m_hBase)
                           : OpenKey(m_hRoot, m_strBaseKey.c_str(), &m_hBase);
  if (status != ERROR_SUCCESS) {
    // Nulling the handle after a failure keeps CloseSection from closing one that was never
    // opened.
    m_hBase = nullptr;
    return false;
  }
  // With no section, m_hSection stays null and callers fall back to m_hBase.
  if (!HasText(section)) return true;
  status = forWriting ? CreateKey(m_hBase, section, &m_hSection) : OpenKey(m_hBase, section, &m_hSection);
  if (status != ERROR_SUCCESS) {
    m_hSection = nullptr;
    CloseSection();
    return false;
  }
  return true;
}

void vqeCParReg::CloseSection() {
  if (m_hSection) plat::reg::RegCloseKey(m_hSection);
  if (m_hBase) plat::reg::RegCloseKey(m_hBase);
  m_hSection = m_hBase = nullptr;
}

// Reads a value of the wanted type that fits in *size bytes; *size becomes its length.
bool vqeCParReg::Query(const char* section, const char* key, DWORD wantedType, unsigned char* data,
                       DWORD* size) {
  if (!OpenSection(section, false)) return false;
  // The value lives in the section key, or in the base key when the section was empty.
  HKEY at = m_hSection ? m_hSection : m_hBase;
  DWORD type = 0;
  // On entry *size is the buffer's capacity, and the call replaces it with the value's length. A
  // value of another type counts as not found.
  LONG status = plat::reg::RegQueryValueEx(at, key, nullptr, &type, data, size);
  CloseSection();
  return status == ERROR_SUCCESS && type == wantedType;
}

bool vqeCParReg::Store(const char* section, const char* key, DWORD type, const void* data,
                       DWORD size) {
  if (!OpenSection(section, true)) return false;
  HKEY at = m_hSection ? m_hSection : m_hBase;
  LONG status = plat::reg::RegSetValueEx(at, key, 0, type, static_cast<const BYTE*>(data), size);
  CloseSection();
  return status == ERROR_SUCCESS;
}

CString vqeCParReg::GetString(const char* section, const char* key, const char* def, int* found) {
  // The buffer is one byte longer than the size offered and zero-filled, so a value that fills all
  // kMaxStringBytes bytes still ends in a zero.
  std::vector<unsigned char> buffer(kMaxStringBytes + 1, 0);
  DWORD size = kMaxStringBytes;
  bool have = Query(section, key, REG_SZ, buffer.data(), &size);
  if (found) *found = have ? 1 : 0;
  if (!have) return CString(def);
  // strnlen stops at the first zero within the returned size and so drops the stored terminator.
  // Example: "ab" as written by SetString has size 3 and gives length 2.
  size_t length = strnlen(reinterpret_cast<const char*>(buffer.data()), size);
  return CString(std::string(reinterpret_cast<const char*>(buffer.data()), length));
}

LONG vqeCParReg::GetInt(const char* section, const char* key, LONG def, int* found) {
  unsigned char bytes[4] = {};
  DWORD size = sizeof bytes;
  // Only a REG_DWORD value exactly four bytes long counts as found.
  bool have = Query(section, key, REG_DWORD, bytes, &size) && size == sizeof bytes;
  if (found) *found = have ? 1 : 0;
  if (!have) return def;
  // Assembles the bytes little-endian whatever the host order, the reverse of SetInt: 78 56 34 12
  // gives 0x12345678. Byte 3 is widened to uint32_t so that shifting it by 24 stays unsigned.
  return static_cast<LONG>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24);
}

float vqeCParReg::GetFloat(const char* section, const char* key, float def, int* found) {
  int have = 0;
  // Floats are kept as REG_SZ text, so this reads the string and converts it; found simply mirrors
  // the string read.
  CString text = GetString(section, key, nullptr, &have);
  if (found) *found = have;
  return have ? AuxFormatToFloat(text) : def;
}

int vqeCParReg::GetBinary(const char* section, const char* key, unsigned char* buffer,
                          DWORD* length) {
  // *length holds the capacity on entry. On any failure, a null buffer included, it becomes 0 and
  // 0 is returned.
  DWORD size = length ? *length : 0;
  bool have = buffer != nullptr && Query(section, key, REG_BINARY, buffer, &size);
  if (!have) size = 0;
  if (length) *length = size;
  return static_cast<int>(size);
}

int vqeCParReg::SetString(const char* section, const char* key, const char* text) {
  const char* value = text ? text : "";
  // The stored size counts the terminating zero, as REG_SZ data does; a null text stores an empty
  // string.
  return Store(section, key, REG_SZ, value, static_cast<DWORD>(std::strlen(value) + 1)) ? 1 : 0;
}

int vqeCParReg::SetInt(const char* section, const char* key, LONG value) {
  // Going through uint32_t makes the shifts well defined for negative values: -1 is stored as FF
  // FF FF FF and GetInt reads it back as -1.
  uint32_t bits = static_cast<uint32_t>(value);
  unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                            static_cast<unsigned char>(bits >> 16),
                            static_cast<unsigned char>(bits >> 24)};
  return Store(section, key, REG_DWORD, bytes, sizeof bytes) ? 1 : 0;
}

int vqeCParReg::SetFloat(const char* section, const char* key, float value) {
  // Stored as text through SetString, which matches how GetFloat reads it.
  return SetString(section, key, FloatToAuxFormat(value));
}

int vqeCParReg::SetBinary(const char* section, const char* key, const unsigned char* bytes,
                          DWORD length) {
  return Store(section, key, REG_BINARY, bytes, length) ? 1 : 0;
}

int vqeCParReg::Exists(const char* section, const char* key) {
  std::string path = m_strBaseKey;
  if (HasText(section)) path += std::string("\\") + section;
  if (HasText(key)) path += std::string("\\") + key;
  HKEY probe = nullptr;
  if (plat::reg::RegOpenKeyEx(m_hRoot, path.c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) return 0;
  plat::reg::RegCloseKey(probe);
  return 1;
}

int vqeCParReg::Delete(const char* section, const char* key) {
  // With a key, only that value is deleted, from the section key or from the base key.
  if (HasText(key)) {
    if (!OpenSection(section, false)) return 0;
    LONG status = plat::reg::RegDeleteValue(m_hSection ? m_hSection : m_hBase, key);
    CloseSection();
    return status == ERROR_SUCCESS ? 1 : 0;
  }
  // With no key, only the base key is opened and the section subkey under it is deleted.
  if (!OpenSection(nullptr, false)) return 0;
  LONG status = plat::reg::RegDeleteKey(m_hBase, HasText(section) ? section : "");
  CloseSection();
  return status == ERROR_SUCCESS ? 1 : 0;
}
