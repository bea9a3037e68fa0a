// Fuzz target for the tokenizer: the input chooses the character sets and the text, and every
// flag combination is run on it. The checks are the properties every result must have.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "talvek.h"

namespace {

// Input layout: one control byte, then the six sets and the text separated by 0xFF bytes.
// Control bits 0-5 make a set null instead of empty-or-given; bit 6 trims with the all-ones
// pointer.
struct Arguments {
  std::string fields[7];
  const char* sets[6];
  std::string text;
};

Arguments Decode(const uint8_t* data, size_t size) {
  Arguments a;
  uint8_t control = size ? data[0] : 0;
  size_t field = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFF && field < 6) {
      ++field;
      continue;
    }
    if (data[i] != 0) a.fields[field] += static_cast<char>(data[i]);
  }
  for (int s = 0; s < 6; ++s) a.sets[s] = (control >> s) & 1 ? nullptr : a.fields[s].c_str();
  if (control & 0x40) a.sets[2] = VQE_TOK_TRIM_SPACES;
  a.text = a.fields[6];
  return a;
}

bool InSet(const char* set, char ch) {
  return set != nullptr && set != VQE_TOK_TRIM_SPACES && ch != 0 && std::strchr(set, ch) != nullptr;
}

std::vector<std::string> Run(const Arguments& a, DWORD flags) {
  const char** tokens = vqeStrTokAlloc(a.text.c_str(), a.sets[0], a.sets[1], a.sets[2], a.sets[3],
                                       a.sets[4], a.sets[5], flags);
  if (tokens == nullptr) std::abort();
  size_t count = 0;
  while (tokens[count]) ++count;
  // Every token lies in the block behind the pointer array.
  const char* begin = reinterpret_cast<const char*>(tokens + count + 1);
  const char* end = reinterpret_cast<const char*>(tokens) + vqeMemSize(tokens);
  std::vector<std::string> result;
  for (size_t i = 0; i < count; ++i) {
    if (tokens[i] < begin || tokens[i] >= end) std::abort();
    if (std::memchr(tokens[i], 0, end - tokens[i]) == nullptr) std::abort();
    result.emplace_back(tokens[i]);
  }
  if (vqeStrTokFree(tokens) != nullptr) std::abort();
  return result;
}

void Check(const Arguments& a, DWORD flags, const std::vector<std::string>& tokens) {
  size_t characters = 0;
  for (const std::string& token : tokens) {
    characters += token.size();
    if ((flags & VQE_TOK_DROP_EMPTY) && token.empty()) std::abort();
    for (char ch : token)
      if (InSet(a.sets[3], ch)) std::abort();  // ignored characters never survive
    const char* trim = a.sets[2];
    if (!token.empty() && trim == VQE_TOK_TRIM_SPACES &&
        (token.front() == ' ' || token.back() == ' '))
      std::abort();
    if (!token.empty() && (InSet(trim, token.front()) || InSet(trim, token.back()))) std::abort();
  }
  if (tokens.size() > a.text.size() + 1 || characters > a.text.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arguments a = Decode(data, size);
  for (DWORD flags = 0; flags < 16; ++flags) {
    std::vector<std::string> tokens = Run(a, flags);
    Check(a, flags, tokens);
    if (flags & VQE_TOK_REVERSE) {
      std::vector<std::string> forward = Run(a, flags & ~VQE_TOK_REVERSE);
      if (std::vector<std::string>(forward.rbegin(), forward.rend()) != tokens) std::abort();
    }
  }
  return 0;
}
