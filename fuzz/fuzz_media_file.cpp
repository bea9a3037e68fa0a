// Damaged and made-up video files: opening, reading and decoding every picture and all the sound
// of a file either succeeds or stops with an error, and never reads or writes outside its buffers.
// The player reads "logo.avi" this way in both routes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "talvek/media/media_file.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

constexpr char kFile[] = "fuzz.avi";
// Enough steps for every picture and piece of sound a 4 KB input can hold.
constexpr int kMostSteps = 10000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The library's own complaints about damaged input would drown the run's output.
  av_log_set_level(AV_LOG_QUIET);
  std::FILE* file = std::fopen(kFile, "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string error;
  auto media = plat::media::MediaFile::Open(kFile, error);
  if (!media) return 0;
  media->SetAudioOutput(44100, 2);
  plat::media::VideoFrame frame;
  std::vector<int16_t> samples;
  for (int step = 0; step < kMostSteps; ++step) {
    auto result = media->Next(frame, samples);
    if (result == plat::media::MediaFile::Step::End || result == plat::media::MediaFile::Step::Error) break;
    if (result == plat::media::MediaFile::Step::Video &&
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height * 4)
      __builtin_trap();
    samples.clear();
  }
  return 0;
}
