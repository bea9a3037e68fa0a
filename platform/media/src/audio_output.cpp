/*
 * Wraps one SDL audio device that plays queued signed 16-bit samples. Open starts the audio
 * subsystem if needed and opens the device paused. Queue appends samples and adds every byte SDL
 * accepted to a running count, and PlayedSeconds subtracts what SDL still holds from that count.
 * The count is never reset, so it covers everything queued since Open.
 */
#include "talvek/media/audio_output.h"

#include <cstdio>

namespace plat::media {

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::Open(int sampleRate, int channels) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL audio could not start: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  // More than two channels are requested as stereo. The device may still change the count, so
  // samples must be queued in the count Channels reports.
  wanted.channels = static_cast<Uint8>(channels > 2 ? 2 : channels);
  // The device buffer holds 1024 sample frames.
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "no sound device: %s\n", SDL_GetError());
    return false;
  }
  rate_ = got.freq;
  channels_ = got.channels;
  return true;
}

void AudioOutput::Queue(const std::vector<int16_t>& samples) {
  if (!device_ || samples.empty()) return;
  Uint32 bytes = static_cast<Uint32>(samples.size() * sizeof(int16_t));
  // Only bytes SDL accepted are counted, which keeps bytesQueued_ equal to what the device has
  // been given.
  if (SDL_QueueAudio(device_, samples.data(), bytes) == 0) bytesQueued_ += bytes;
}

void AudioOutput::Start() {
  if (device_) SDL_PauseAudioDevice(device_, 0);
}

double AudioOutput::QueuedSeconds() const {
  if (!device_) return 0;
  // Bytes are divided by rate × channels × 2; for example, 176400 bytes at 44100 Hz stereo make 1
  // second.
  return static_cast<double>(bytesQueued_) / (static_cast<double>(rate_) * channels_ * sizeof(int16_t));
}

double AudioOutput::PlayedSeconds() const {
  if (!device_) return 0;
  uint64_t waiting = SDL_GetQueuedAudioSize(device_);
  // Played bytes are the queued bytes minus those still waiting; the comparison keeps the unsigned
  // subtraction from wrapping.
  uint64_t played = bytesQueued_ > waiting ? bytesQueued_ - waiting : 0;
  return static_cast<double>(played) / (static_cast<double>(rate_) * channels_ * sizeof(int16_t));
}

// Without a device there is nothing to play, so it counts as drained.
bool AudioOutput::Drained() const { return !device_ || SDL_GetQueuedAudioSize(device_) == 0; }

}  // namespace plat::media
