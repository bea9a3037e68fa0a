// The INI file reader and editor on any text: the file is written back byte for byte, every
// section and key it lists can be looked up, and an edit is read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ini_document.h"

namespace {

using plat::ini::detail::Document;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Document document = Document::Parse(text);
  Check(document.Serialize() == text);

  std::vector<std::string> sections = document.SectionNames();
  for (const std::string& section : sections) {
    std::vector<std::string> keys;
    Check(document.KeyNames(section, keys));
    for (const std::string& key : keys) document.Value(section, key);
  }

  // Edits with plain names, so that what is written can be read back.
  Document edited = Document::Parse(text);
  edited.Set("fuzz", "key", "value");
  Check(edited.Value("fuzz", "key") == std::optional<std::string>("value"));
  Check(Document::Parse(edited.Serialize()).Value("FUZZ", "KEY") == std::optional<std::string>("value"));
  // A file without sections gets the new one alone, so deleting the key leaves no value.
  edited.DeleteKey("fuzz", "key");
  if (sections.empty()) Check(!edited.Value("fuzz", "key").has_value());
  for (const std::string& section : sections) edited.DeleteSection(section);
  edited.Serialize();
  return 0;
}
