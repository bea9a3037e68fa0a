#pragma once
// Sample inputs for the compression tests: each kind exercises a different part of the coders.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace compress_samples {

using Bytes = std::vector<uint8_t>;

inline Bytes FromString(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Random(size_t size, uint32_t seed) {
  std::mt19937 engine(seed);
  Bytes data(size);
  for (auto& byte : data) byte = static_cast<uint8_t>(engine());
  return data;
}

// Polish-looking prose: a small vocabulary gives many matches at many distances.
inline Bytes Text(size_t size, uint32_t seed = 7) {
  static const char* const kWords[] = {"statek", "pocisk", "wybuch", "dzialko", "poziom",
                                       "gracz",  "klucz",  "brama",  "pilot",   "mnich",
                                       "i",      "w",      "na",     "z",       "do"};
  std::mt19937 engine(seed);
  std::string text;
  while (text.size() < size) {
    text += kWords[engine() % (sizeof kWords / sizeof kWords[0])];
    text += (engine() % 9 == 0) ? ".\r\n" : " ";
  }
  text.resize(size);
  return FromString(text);
}

// Runs of random lengths (1 to 600) of a few values, like the flat areas of a picture.
inline Bytes Runs(size_t size, uint32_t seed = 11) {
  std::mt19937 engine(seed);
  Bytes data;
  while (data.size() < size) {
    size_t length = 1 + engine() % 600;
    data.insert(data.end(), length, static_cast<uint8_t>(engine() % 4));
  }
  data.resize(size);
  return data;
}

// A 320-pixel-wide palettised picture: gradients, flat areas and a little noise.
inline Bytes Picture(size_t size, uint32_t seed = 13) {
  std::mt19937 engine(seed);
  Bytes data(size);
  for (size_t i = 0; i < size; i++) {
    size_t x = i % 320;
    size_t y = i / 320;
    uint8_t value = static_cast<uint8_t>(((x / 16) + (y / 8)) % 32 + 32);
    if ((x / 40 + y / 25) % 3 == 0) value = 0;
    if (engine() % 23 == 0) value = static_cast<uint8_t>(engine());
    data[i] = value;
  }
  return data;
}

}  // namespace compress_samples
