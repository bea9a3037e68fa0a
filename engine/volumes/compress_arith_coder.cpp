#include "compress_arith_coder.h"

#include <array>

namespace talvek::compress {

namespace {

constexpr int kPrecisionBits = 15;
constexpr uint32_t kQuarter = 1u << kPrecisionBits;  // the interval is [0, 4 quarters)
constexpr uint32_t kHalf = 2 * kQuarter;
constexpr uint32_t kThreeQuarters = 3 * kQuarter;
static_assert(kArithWhole == 4 * kQuarter);
constexpr uint32_t kMaxCumulative = kQuarter - 1;  // frequencies are halved before passing it
constexpr int kPositions = kWindowSize;

constexpr std::array<uint32_t, kPositions + 1> MakePositionTable() {
  std::array<uint32_t, kPositions + 1> cum{};
  cum[kPositions] = 0;
  for (int i = kPositions; i >= 1; i--) cum[i - 1] = cum[i] + 10000 / (i + 200);
  return cum;
}

constexpr std::array<uint32_t, kPositions + 1> kPositionCum = MakePositionTable();
static_assert(kPositionCum[0] <= kMaxCumulative, "position totals fit the coder's precision");

// The scaled boundary of a cumulative count within an interval of the given width.
uint32_t Scale(uint32_t range, uint32_t cumulative, uint32_t total) {
  return static_cast<uint32_t>(static_cast<uint64_t>(range) * cumulative / total);
}

}  // namespace

uint32_t PositionCumulative(int position) { return kPositionCum[position]; }

int FindPosition(uint32_t x) {
  int i = 1;
  int j = kPositions;
  while (i < j) {
    int k = (i + j) / 2;
    if (kPositionCum[k] > x) {
      i = k + 1;
    } else {
      j = k;
    }
  }
  return i - 1;
}

ArithModel::ArithModel() {
  m_symCum[kLzariSymbols] = 0;
  for (int sym = kLzariSymbols; sym >= 1; sym--) {
    int ch = sym - 1;
    m_charToSym[ch] = sym;
    m_symToChar[sym] = ch;
    m_symFreq[sym] = 1;
    m_symCum[sym - 1] = m_symCum[sym] + m_symFreq[sym];
  }
  m_symFreq[0] = 0;  // below every real frequency: stops the search for equals in Update
  m_symToChar[0] = 0;
}

int ArithModel::FindSymbol(uint32_t x) const {
  int i = 1;
  int j = kLzariSymbols;
  while (i < j) {
    int k = (i + j) / 2;
    if (m_symCum[k] > x) {
      i = k + 1;
    } else {
      j = k;
    }
  }
  return i;
}

// Counts one more occurrence of the symbol, keeping the symbols sorted by falling frequency:
// the symbol first trades places with the first one of equal frequency.
void ArithModel::Update(int symbol) {
  if (m_symCum[0] >= kMaxCumulative) {
    uint32_t total = 0;
    for (int i = kLzariSymbols; i > 0; i--) {
      m_symCum[i] = total;
      m_symFreq[i] = (m_symFreq[i] + 1) >> 1;
      total += m_symFreq[i];
    }
    m_symCum[0] = total;
  }
  int i = symbol;
  while (m_symFreq[i] == m_symFreq[i - 1]) i--;
  if (i < symbol) {
    int chI = m_symToChar[i];
    int chSym = m_symToChar[symbol];
    m_symToChar[i] = chSym;
    m_symToChar[symbol] = chI;
    m_charToSym[chI] = symbol;
    m_charToSym[chSym] = i;
  }
  m_symFreq[i]++;
  while (--i >= 0) m_symCum[i]++;
}

void ArithEncoder::Output(unsigned bit) {
  m_bits.PutBit(bit);
  for (; m_pendingBits > 0; m_pendingBits--) m_bits.PutBit(!bit);
}

// Narrows [low, high) to the slice [cumLow, cumHigh) / total and sends every bit that is
// settled, doubling the interval until it straddles the middle.
void ArithEncoder::Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total) {
  const uint32_t range = m_high - m_low;
  m_high = m_low + Scale(range, cumHigh, total);
  m_low += Scale(range, cumLow, total);
  for (;;) {
    if (m_high <= kHalf) {
      Output(0);
    } else if (m_low >= kHalf) {
      Output(1);
      m_low -= kHalf;
      m_high -= kHalf;
    } else if (m_low >= kQuarter && m_high <= kThreeQuarters) {
      m_pendingBits++;
      m_low -= kQuarter;
      m_high -= kQuarter;
    } else {
      break;
    }
    m_low += m_low;
    m_high += m_high;
  }
}

void ArithEncoder::EncodeCharacter(int character) {
  const int symbol = m_model.SymbolOf(character);
  Narrow(m_model.Cumulative(symbol - 1), m_model.Cumulative(symbol), m_model.Cumulative(0));
  m_model.Update(symbol);
}

void ArithEncoder::EncodePosition(int position) {
  Narrow(PositionCumulative(position), PositionCumulative(position + 1), PositionCumulative(0));
}

void ArithEncoder::Finish() {
  m_pendingBits++;
  Output(m_low < kQuarter ? 0 : 1);
  m_bits.Flush();
}

ArithDecoder::ArithDecoder(BitReader& bits) : m_bits(bits) {
  for (int i = 0; i < kPrecisionBits + 2; i++) m_value = 2 * m_value + m_bits.GetBit();
}

// Where the value lies in [low, high), on the scale 0..total - 1. Damaged data can put the
// value outside the interval; the searches clamp whatever comes out.
uint32_t ArithDecoder::Target(uint32_t total) const {
  const uint32_t range = m_high - m_low;
  const uint64_t offset = static_cast<uint32_t>(m_value - m_low + 1);
  return static_cast<uint32_t>((offset * total - 1) / range);
}

void ArithDecoder::Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total) {
  const uint32_t range = m_high - m_low;
  m_high = m_low + Scale(range, cumHigh, total);
  m_low += Scale(range, cumLow, total);
  for (;;) {
    if (m_low >= kHalf) {
      m_value -= kHalf;
      m_low -= kHalf;
      m_high -= kHalf;
    } else if (m_low >= kQuarter && m_high <= kThreeQuarters) {
      m_value -= kQuarter;
      m_low -= kQuarter;
      m_high -= kQuarter;
    } else if (m_high > kHalf) {
      break;
    }
    m_low += m_low;
    m_high += m_high;
    m_value = 2 * m_value + m_bits.GetBit();
  }
}

int ArithDecoder::DecodeCharacter() {
  const uint32_t total = m_model.Cumulative(0);
  const int symbol = m_model.FindSymbol(Target(total));
  Narrow(m_model.Cumulative(symbol - 1), m_model.Cumulative(symbol), total);
  const int character = m_model.CharacterOf(symbol);
  m_model.Update(symbol);
  return character;
}

int ArithDecoder::DecodePosition() {
  const uint32_t total = PositionCumulative(0);
  const int position = FindPosition(Target(total));
  Narrow(PositionCumulative(position), PositionCumulative(position + 1), total);
  return position;
}

}  // namespace talvek::compress
