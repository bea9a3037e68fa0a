// Values compiled into programs. Each is a static object that pushes itself on one global list
// while the program loads, so the list head must be ready before any constructor runs.
#include <cctype>
#include <cstdio>

#include "talvek/params.h"
#include "talvek/plat/text.h"

constinit vqeCCodeParameter* vqeCCodeParameter::m_lpFirst = nullptr;

vqeCCodeParameter::vqeCCodeParameter(const char* section, const char* key, const char* valueText,
                                     double value, DWORD kind)
    : m_szBuffer{},
      m_lpszSection(section),
      m_lpszKey(key),
      m_lpszValue(valueText),
      m_dwKind(kind),
      m_lpNext(m_lpFirst) {
  if (m_lpszValue == nullptr) {
    // General format with 28 significant digits; extreme exponents would not fit and are not
    // used, so the text is only cut, never overrun.
    char text[64];
    std::snprintf(text, sizeof text, "%.28g", value);
    std::snprintf(m_szBuffer, sizeof m_szBuffer, "%.31s", text);
    m_lpszValue = m_szBuffer;
  }
  m_lpFirst = this;
}

vqeCCodeParameter* vqeCCodeParameter::Walk(vqeCCodeParameter* parameter) {
  return parameter ? parameter->m_lpNext : m_lpFirst;
}

int vqeCCodeParameter::IsValidIdentifier(const char* text) {
  if (text == nullptr) return 0;
  for (; *text; ++text) {
    unsigned char ch = static_cast<unsigned char>(*text);
    bool letterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                         (ch >= '0' && ch <= '9');
    if (!letterOrDigit && ch != '_') return 0;
  }
  return 1;
}

namespace {

bool SameName(const char* a, const char* b) {
  return plat::text::CompareNoCase(a ? a : "", b ? b : "") == 0;
}

}  // namespace

const vqeCCodeParameter* vqeCParCode::Find(const char* section, const char* key) const {
  for (vqeCCodeParameter* p = vqeCCodeParameter::Walk(nullptr); p; p = vqeCCodeParameter::Walk(p)) {
    if (p->GetKind() == m_dwKind && SameName(p->GetSection(), section) &&
        SameName(p->GetKey(), key))
      return p;
  }
  return nullptr;
}

bool vqeCParCode::ReadText(const char* section, const char* key, std::string& text) {
  const vqeCCodeParameter* parameter = Find(section, key);
  if (parameter == nullptr) return false;
  text = parameter->GetValue() ? parameter->GetValue() : "";
  return true;
}

int vqeCParCode::Exists(const char* section, const char* key) {
  return Find(section, key) ? 1 : 0;
}
