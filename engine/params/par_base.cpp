// The base of every parameter device: text-keeping devices implement ReadText and WriteText and
// get the typed operations from the shared conversions.
#include "talvek/params.h"

vqeCParBase::~vqeCParBase() = default;

// The base device stores nothing. Every read reports not found, so the typed getters return their
// defaults, and every write fails, so the setters return 0. Text-keeping devices override this
// pair.
bool vqeCParBase::ReadText(const char*, const char*, std::string&) { return false; }

bool vqeCParBase::WriteText(const char*, const char*, const char*) { return false; }

// Each typed getter reads the text once and sets *found, when given, to 1 or 0. Only found text is
// converted; otherwise the caller's default comes back as it was given.
CString vqeCParBase::GetString(const char* section, const char* key, const char* def, int* found) {
  std::string text;
  bool have = ReadText(section, key, text);
  if (found) *found = have ? 1 : 0;
  return have ? CString(text) : CString(def);
}

LONG vqeCParBase::GetInt(const char* section, const char* key, LONG def, int* found) {
  std::string text;
  bool have = ReadText(section, key, text);
  if (found) *found = have ? 1 : 0;
  return have ? AuxFormatToInteger(text.c_str()) : def;
}

float vqeCParBase::GetFloat(const char* section, const char* key, float def, int* found) {
  std::string text;
  bool have = ReadText(section, key, text);
  if (found) *found = have ? 1 : 0;
  return have ? AuxFormatToFloat(text.c_str()) : def;
}

// When nothing is found, *length is set to 0 and 0 is returned. Otherwise both the result and
// *length come from AuxFormatToBinary.
int vqeCParBase::GetBinary(const char* section, const char* key, unsigned char* buffer,
                           DWORD* length) {
  std::string text;
  if (!ReadText(section, key, text)) {
    if (length) *length = 0;
    return 0;
  }
  return AuxFormatToBinary(text.c_str(), buffer, length);
}

// Each setter turns its value into text with the matching ToAuxFormat conversion and returns 1
// only when WriteText stored it; the getters convert back with the AuxFormatTo functions.
int vqeCParBase::SetString(const char* section, const char* key, const char* text) {
  return WriteText(section, key, StringToAuxFormat(text)) ? 1 : 0;
}

int vqeCParBase::SetInt(const char* section, const char* key, LONG value) {
  return WriteText(section, key, IntegerToAuxFormat(value)) ? 1 : 0;
}

int vqeCParBase::SetFloat(const char* section, const char* key, float value) {
  return WriteText(section, key, FloatToAuxFormat(value)) ? 1 : 0;
}

int vqeCParBase::SetBinary(const char* section, const char* key, const unsigned char* bytes,
                           DWORD length) {
  return WriteText(section, key, BinaryToAuxFormat(bytes, length)) ? 1 : 0;
}

// Reads the whole value only to learn whether it is there; devices with a direct lookup override
// this.
int vqeCParBase::Exists(const char* section, const char* key) {
  std::string text;
  return ReadText(section, key, text) ? 1 : 0;
}
