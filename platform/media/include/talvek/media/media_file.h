#pragma once
// A video file read and decoded by FFmpeg: its best video stream as BGRA pictures (B, G, R, A
// bytes, four per pixel, rows without padding) and its best sound stream as interleaved signed
// 16-bit samples in the rate and channel count the caller asks for. Either stream may be missing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::media {

struct VideoFrame {
  int width = 0;
  int height = 0;
  double time = 0;  // seconds from the start of the file
  std::vector<uint8_t> pixels;
};

class MediaFile {
 public:
  // Opens the file and its decoders; null with `error` set ("<path>: <what went wrong>").
  static std::unique_ptr<MediaFile> Open(const std::string& path, std::string& error);
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  bool HasVideo() const;
  bool HasAudio() const;
  // The picture size of the video stream; 0 x 0 without one.
  int Width() const;
  int Height() const;
  // The time one picture stays (from the stream's frame rate; 1/15 s when it names none).
  double FrameDuration() const;
  // The sound's own sample rate and channel count (0 without sound).
  int SourceSampleRate() const;
  int SourceChannels() const;

  // The sound is converted to this rate and channel count from now on; false when the converter
  // cannot be set up (the sound is then dropped).
  bool SetAudioOutput(int sampleRate, int channels);

  enum class Step { Video, Audio, End, Error };
  // Reads on until one decoded piece is ready: a picture (into `frame`) or a run of sound
  // samples (appended to `samples`). End once both decoders are drained; Error when the file is
  // damaged past reading (ErrorText says what).
  Step Next(VideoFrame& frame, std::vector<int16_t>& samples);
  const std::string& ErrorText() const;

 private:
  struct Impl;
  explicit MediaFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::media
