// The registry tool's import form on any text: a file either reads as changes or names its bad
// line, and every value and key path read is written back in a form that reads as the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "import_file.h"
#include "text_format.h"

namespace {

using namespace talvek_reg;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckValueRoundTrip(const Value& value) {
  Value again;
  bool remove = true;
  Check(ParseValueLine(FormatValueLine(value), again, remove).empty());
  Check(!remove && again.name == value.name && again.type == value.type && again.data == value.data);
}

void CheckPathRoundTrip(const std::string& path) {
  std::string again;
  Check(ParseKeyPath(FormatKeyPath(path), again).empty() && again == path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::vector<Change> changes;
  std::string error = ParseImport("fuzz.reg", in, changes);
  if (!error.empty()) {
    Check(error.rfind("fuzz.reg:", 0) == 0);
    return 0;
  }
  for (const Change& change : changes) {
    Check(change.key.root != nullptr);
    CheckPathRoundTrip(change.key.path);
    if (change.kind == Change::SetValue) CheckValueRoundTrip(change.value);
  }
  return 0;
}
