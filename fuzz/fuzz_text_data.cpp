// The game's text data files ("levels", "messages", "samples", "standart_spr", fonts, level
// definitions) on any text: every key and area reads, and every entry splits into tokens the way
// the lists and the message window split them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "murrel/text.h"
#include "world/tokens.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckTokens(const Tokens& tokens) {
  for (int i = 0; i < tokens.Count(); ++i) Check(tokens[i] != nullptr);
}

// The names the game asks for, and a word of the input itself.
void ReadKeys(Text& text, const std::string& ownWord) {
  for (const char* key : {"levels", "messages", "samples", "sprites", "frames", "frame", "sheet",
                          "cd_stop", "menu_track", ownWord.c_str()}) {
    int size = text.size(key);
    Check(size >= -1);
    Check((text.width(key) != 0) == (size >= 0));
    for (int i = -1; i <= size; ++i) {
      const char* entry = text.string(key, i);
      Check(entry != nullptr);
      Check((i >= 0 && i < size) || entry[0] == '\0');
      text.value(key, i);
      text.fp_value(key, i);
      std::string copy = entry;
      CheckTokens(ListLineTokens(copy.c_str()));
      CheckTokens(TextEntryTokens(copy.c_str()));
      CheckTokens(WindowLineTokens(copy.c_str()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Text text;
  Check(text.load_from_memory(input, "fuzz") != 0);
  size_t colon = input.find(':');
  size_t start = colon == std::string_view::npos ? 0 : input.find_last_of("\n[", colon) + 1;
  std::string ownWord(colon == std::string_view::npos ? std::string_view() : input.substr(start, colon - start));
  ReadKeys(text, ownWord);
  size_t open = input.find('[');
  size_t close = input.find(']', open == std::string_view::npos ? 0 : open);
  if (open != std::string_view::npos && close != std::string_view::npos) {
    text.area(std::string(input.substr(open + 1, close - open - 1)).c_str());
    ReadKeys(text, ownWord);
    text.endarea();
  }
  return 0;
}
