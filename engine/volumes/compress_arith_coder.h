#pragma once
// The adaptive arithmetic coder of LZARI (Okumura 1989): 15-bit frequencies, 314 symbols for the
// 256 bytes and the match lengths 3..60, and a fixed model for match positions in which the
// cumulative frequency of position i is the sum of 10000 / (j + 200) for every j above i.
#include <cstdint>

#include "compress_buffers.h"
#include "compress_lz_window.h"

namespace talvek::compress {

constexpr int kLzariSymbols = 256 - (kShortestMatch - 1) + kLongestLzariMatch;  // 314
constexpr uint32_t kArithWhole = 1u << 17;  // the coding interval [0, 2^17), 15-bit counts

// The adaptive model of bytes and match lengths. Symbols are numbered 1..314 in order of
// falling frequency; cumulative counts fall from symbol 0 (the total) to symbol 314 (zero).
class ArithModel {
 public:
  ArithModel();

  int SymbolOf(int character) const { return m_charToSym[character]; }
  int CharacterOf(int symbol) const { return m_symToChar[symbol]; }
  uint32_t Cumulative(int symbol) const { return m_symCum[symbol]; }
  // The symbol s with Cumulative(s - 1) > x >= Cumulative(s), clamped to 1..314.
  int FindSymbol(uint32_t x) const;
  void Update(int symbol);

 private:
  int m_charToSym[kLzariSymbols];
  int m_symToChar[kLzariSymbols + 1];
  uint32_t m_symFreq[kLzariSymbols + 1];
  uint32_t m_symCum[kLzariSymbols + 1];
};

// The fixed position model (shared, never changes).
uint32_t PositionCumulative(int position);
// The position p with PositionCumulative(p) > x >= PositionCumulative(p + 1), clamped to
// 0..4095.
int FindPosition(uint32_t x);

class ArithEncoder {
 public:
  explicit ArithEncoder(BitWriter& bits) : m_bits(bits) {}

  void EncodeCharacter(int character);
  void EncodePosition(int position);
  // Sends enough bits to single out the final interval, then the last partial byte.
  void Finish();

 private:
  void Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total);
  void Output(unsigned bit);

  BitWriter& m_bits;
  ArithModel m_model;
  uint32_t m_low = 0;
  uint32_t m_high = kArithWhole;
  int m_pendingBits = 0;  // opposite bits owed after the next one (interval near the middle)
};

// Decoding reads 17 bits ahead; bits past the end of the input read as zero, so a short or
// damaged input still decodes to something, never outside the model's symbols.
class ArithDecoder {
 public:
  explicit ArithDecoder(BitReader& bits);

  int DecodeCharacter();
  int DecodePosition();

 private:
  uint32_t Target(uint32_t total) const;
  void Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total);

  BitReader& m_bits;
  ArithModel m_model;
  uint32_t m_low = 0;
  uint32_t m_high = kArithWhole;
  uint32_t m_value = 0;
};

}  // namespace talvek::compress
