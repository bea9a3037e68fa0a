#include "wininit.h"

#include "talvek/plat/fs.h"

std::string WininitPath() {
  return (plat::fs::WindowsDirectory() + "/WININIT.INI").substr(0, 259);
}

bool WriteWininitLine(const char* first, const char* second) {
  std::string path = WininitPath();
  std::string text;
  if (!plat::fs::Exists(path)) text = "[Rename]\n";
  text += first ? first : "NUL";
  if (second) text += std::string("=") + second + "\n";
  plat::fs::OpenMode mode;
  mode.read = false;
  mode.write = true;
  mode.append = true;
  mode.disposition = plat::fs::Disposition::OpenAlways;
  mode.share = plat::fs::Share::Exclusive;
  plat::fs::File file;
  DWORD written = 0;
  return file.Open(path, mode) &&
         file.Write(text.data(), static_cast<DWORD>(text.size()), written) &&
         written == text.size();
}
