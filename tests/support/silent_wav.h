#pragma once
// A silent 16-bit mono PCM WAV at 22,050 Hz lasting `seconds`: sample files for tests that need
// sounds of a known length without the generated assets.
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string SilentWav(double seconds) {
  const uint32_t dataBytes = static_cast<uint32_t>(22050 * seconds) * 2;
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    wav += static_cast<char>(v);
    wav += static_cast<char>(v >> 8);
  };
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  wav += "data";
  u32(dataBytes);
  wav.append(dataBytes, '\0');
  return wav;
}

}  // namespace testing_support
