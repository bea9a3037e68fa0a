#pragma once
// Writes an AVI file with FFmpeg: palette video (ZMBV, lossless, or uncompressed when that encoder is
// missing) and 16-bit PCM sound, with every encoder and muxer set to bit-exact output.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "audio/dsp.h"
#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

class AviWriter {
 public:
  AviWriter(const std::filesystem::path& path, int width, int height, int fps, int sampleRate);
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  void addFrame(const Image& frame, const Palette& palette);
  // The whole soundtrack; written interleaved with the frames when the file is finished.
  void setSound(const Signal& sound);
  void finish();
  const char* codecName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace assetgen
