/*
 * Writes float signals as 16-bit PCM WAV bytes. header builds the 44-byte RIFF header from
 * little-endian put16/put32 fields, toPcm clamps and scales each sample, and the two public calls
 * append the samples after the header, interleaved left then right for stereo.
 */
#include "audio/wav.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Clamps to -1..1 and scales by 32767, so -32768 is never produced; 0.5 gives lround(16383.5) =
// 16384.
int16_t toPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

std::vector<uint8_t> header(uint32_t frames, int channels, int rate) {
  std::vector<uint8_t> b;
  // Data size in bytes at 2 bytes per sample per channel; 36 + data is the RIFF size, which is the
  // file length minus 8.
  uint32_t data = frames * channels * 2;
  for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
  put32(b, 36 + data);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, static_cast<uint32_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  put32(b, static_cast<uint32_t>(rate * channels * 2));
  put16(b, static_cast<uint32_t>(channels * 2));
  put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  put32(b, data);
  return b;
}

}  // namespace

std::vector<uint8_t> wavBytes(const Signal& s, int rate) {
  std::vector<uint8_t> b = header(static_cast<uint32_t>(s.size()), 1, rate);
  // The uint16_t cast keeps the two's-complement bits, so negative samples are stored correctly in
  // little-endian order.
  for (float v : s) put16(b, static_cast<uint16_t>(toPcm(v)));
  return b;
}

std::vector<uint8_t> wavBytesStereo(const Signal& left, const Signal& right, int rate) {
  // Frames beyond the shorter channel are dropped.
  size_t n = std::min(left.size(), right.size());
  std::vector<uint8_t> b = header(static_cast<uint32_t>(n), 2, rate);
  for (size_t i = 0; i < n; ++i) {
    put16(b, static_cast<uint16_t>(toPcm(left[i])));
    put16(b, static_cast<uint16_t>(toPcm(right[i])));
  }
  return b;
}

}  // namespace assetgen
