// The command-line device: arguments of the form section\key=value, kept as labels
// "section\key" (section "default" when none is given) with their values.
#include "talvek/params.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"

namespace {

constexpr const char* kDefaultSection = "default";

std::string Label(const char* section, const char* key) {
  std::string label = (section && *section) ? section : kDefaultSection;
  label += '\\';
  label += key ? key : "";
  return label;
}

}  // namespace

vqeCParCmd::vqeCParCmd(const char* arguments) : vqeCParBase(kReadable) {
  const char** tokens = vqeStrTokAlloc(arguments, nullptr, " \t", nullptr, nullptr, "\"", nullptr, 0);
  for (const char** token = tokens; *token && m_iCount < kMaxEntries; ++token) AddToken(*token);
  vqeStrTokFree(tokens);
}

// The name part ends at the first "=", so a value may hold backslashes (paths); within the name
// the first backslash separates the section from the key.
void vqeCParCmd::AddToken(const std::string& whole) {
  std::string token = whole.substr(0, kMaxToken);
  size_t equals = token.find('=');
  std::string name = token.substr(0, equals);
  std::string value = equals == std::string::npos ? std::string() : token.substr(equals + 1);
  if (value.empty()) value = "1";
  size_t slash = name.find('\\');
  std::string section = slash == std::string::npos ? std::string() : name.substr(0, slash);
  std::string key = slash == std::string::npos ? name : name.substr(slash + 1);
  if (key.empty()) return;
  m_Labels[m_iCount] = Label(section.c_str(), key.c_str());
  m_Values[m_iCount] = value;
  ++m_iCount;
}

const std::string* vqeCParCmd::Find(const char* section, const char* key) const {
  std::string label = Label(section, key);
  for (int i = 0; i < m_iCount; ++i) {
    if (plat::text::CompareNoCase(m_Labels[i], label) == 0) return &m_Values[i];
  }
  return nullptr;
}

bool vqeCParCmd::ReadText(const char* section, const char* key, std::string& text) {
  const std::string* value = Find(section, key);
  if (value == nullptr) return false;
  text = *value;
  return true;
}

int vqeCParCmd::Exists(const char* section, const char* key) {
  return Find(section, key) ? 1 : 0;
}

std::string vqeiCommandLineArguments(const char* commandLine) {
  std::string line = commandLine ? commandLine : "";
  size_t start;
  if (!line.empty() && line[0] == '"') {
    size_t closing = line.find('"', 1);
    if (closing == std::string::npos) return std::string();
    start = closing + 1;
  } else {
    size_t space = line.find(' ');
    if (space == std::string::npos) return std::string();
    start = space + 1;
  }
  return line.substr(start);
}
