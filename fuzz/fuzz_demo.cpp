// The demo file reader on any text: a text it takes is written back in the same form, and the
// written form reads back as the same demo.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Demo demo;
  std::string error;
  if (!ParseDemo(text, demo, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (demo.level < 0 || demo.level > 26) std::abort();
  Demo again;
  if (!ParseDemo(DemoText(demo), again, error) || !(again == demo)) std::abort();
  return 0;
}
