#pragma once
// The default sound device, fed from a queue of signed 16-bit samples, and how much of the queue
// it has played: the clock the pictures follow.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::media {

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device near the wanted rate and channel count (the device may choose
  // others; Rate and Channels tell). Paused until Start. False (SDL's reason on stderr) when
  // there is no device.
  bool Open(int sampleRate, int channels);
  bool IsOpen() const { return device_ != 0; }
  int Rate() const { return rate_; }
  int Channels() const { return channels_; }

  void Queue(const std::vector<int16_t>& samples);
  void Start();
  // Seconds of sound the device has taken from the queue so far.
  double PlayedSeconds() const;
  // Seconds of sound queued in all.
  double QueuedSeconds() const;
  bool Drained() const;

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t bytesQueued_ = 0;
};

}  // namespace plat::media
