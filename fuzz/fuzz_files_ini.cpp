// The install lists reader on any text: the section lines and their fields, for every list
// section the wizard reads.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* section : {"Full.FILES", "Full.SHORTCUTS", "Minimal.UNINSTALL"}) {
    for (const std::string& line : SectionLines(text, section)) {
      if (line.empty() || line.find_first_of("\r\n") != std::string::npos) std::abort();
      if (SplitFields(line, 5).size() < 5) std::abort();
    }
  }
  return 0;
}
