// The INI file device. Whether the file exists is decided once, when the device is created: the
// paths under which it opens for reading and for writing are kept; a missing file leaves both
// empty, so every read is "not found" and every write fails.
#include <vector>

#include "application_identity.h"
#include "talvek/params.h"
#include "talvek/plat/ini.h"
#include "talvek/volfile.h"

namespace {

std::string OpenedPath(const char* path, UINT flags) {
  vqeCFile file;
  if (!file.Open(path, flags, nullptr, 1)) return std::string();
  std::string opened = file.GetOpenedFileName();
  file.Close();
  return opened;
}

}  // namespace

// The store made while the library loads runs before the file layer is ready; its device looks
// for the file at its first use instead.
vqeCParIni::vqeCParIni(const char* path)
    : vqeCParBase(kReadable | kWritable), m_strPath(path ? path : "") {
  if (!talvek::params::IsLoading()) FindFile();
}

void vqeCParIni::FindFile() {
  if (m_bFound) return;
  m_bFound = true;
  m_strReadPath = OpenedPath(m_strPath.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  m_strWritePath = OpenedPath(m_strPath.c_str(), CFile::modeWrite | CFile::shareExclusive);
}

bool vqeCParIni::ReadText(const char* section, const char* key, std::string& text) {
  FindFile();
  if (m_strReadPath.empty() || section == nullptr || key == nullptr) return false;
  // A default no value can equal tells a missing key from an empty value.
  static const char kMissing[] = "\x01\x02missing\x02\x01";
  std::vector<char> buffer(kReadBuffer);
  DWORD length = plat::ini::GetPrivateProfileString(section, key, kMissing, buffer.data(),
                                                    kReadBuffer, m_strReadPath.c_str());
  text.assign(buffer.data(), length);
  return text != kMissing;
}

bool vqeCParIni::WriteText(const char* section, const char* key, const char* text) {
  FindFile();
  if (m_strWritePath.empty() || section == nullptr || key == nullptr) return false;
  return plat::ini::WritePrivateProfileString(section, key, text ? text : "",
                                              m_strWritePath.c_str()) != 0;
}

int vqeCParIni::Exists(const char* section, const char* key) {
  std::string text;
  return ReadText(section, key, text) ? 1 : 0;
}

int vqeCParIni::Delete(const char* section, const char* key) {
  FindFile();
  if (m_strWritePath.empty() || section == nullptr) return 0;
  return plat::ini::WritePrivateProfileString(section, key, nullptr, m_strWritePath.c_str()) ? 1 : 0;
}
