#pragma once
// Text inside the programs is CP1250 bytes; it becomes UTF-8 only at the edges (the OS, SDL, Qt).
// Also here: the case folding used for names, and the classic run-time random generator.
#include <cstdint>
#include <string>
#include <string_view>

#include "talvek/plat/api.h"

namespace plat::text {

// CP1250 -> UTF-8. Bytes with no character in CP1250 become U+FFFD.
TALVEK_API std::string AnsiToUtf8(std::string_view cp1250);
// UTF-8 -> CP1250. Characters CP1250 cannot hold, and malformed sequences, become '?'.
TALVEK_API std::string Utf8ToAnsi(std::string_view utf8);

// Case folding of names: A-Z and the accented capitals of CP1250 to their small letters.
TALVEK_API unsigned char FoldChar(unsigned char ch);
TALVEK_API std::string Fold(std::string_view text);
// Compares under FoldChar, like stricmp: <0, 0, >0.
TALVEK_API int CompareNoCase(std::string_view a, std::string_view b);
// Folds A-Z only (for the comparisons that fold ASCII letters alone).
TALVEK_API unsigned char FoldAscii(unsigned char ch);

// The classic linear congruential generator: state = state * 214013 + 2531011, result bits
// 16..30 (0..32767). One generator per process, seeded with 1 until Srand is called.
constexpr int kRandMax = 32767;
TALVEK_API void Srand(uint32_t seed);
TALVEK_API int Rand();

// A generator of its own, for code that must not disturb the process generator.
class ClassicRandom {
 public:
  constexpr explicit ClassicRandom(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  uint32_t State() const { return state_; }

 private:
  uint32_t state_;
};

}  // namespace plat::text
