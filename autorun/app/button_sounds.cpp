/*
 * Plays the program's WAVE resources through one SDL audio device opened on first use. Open
 * initialises the audio subsystem once and records the format the device really got. Samples
 * converts each resource to that format and caches it by id. Play queues a sound only while
 * nothing is queued.
 */
#include "button_sounds.h"

#include <SDL.h>

#include <cstring>

#include "talvek/core.h"
#include "talvek/plat/res.h"

namespace autorun {

// The device is closed before the audio subsystem it belongs to.
ButtonSounds::~ButtonSounds() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ButtonSounds::Open() {
  // Only the first call tries; later calls repeat its outcome, so a machine without audio is not
  // probed on every click.
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    vqeiReleaseWriteToLog("button sounds: no audio (%s)", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{}, got{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // Any change is allowed, so sounds are later converted to whatever `got` reports rather than to
  // `wanted`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device_ == 0) {
    vqeiReleaseWriteToLog("button sounds: no audio device (%s)", SDL_GetError());
    return false;
  }
  frequency_ = got.freq;
  channels_ = got.channels;
  format_ = got.format;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

const std::vector<unsigned char>* ButtonSounds::Samples(UINT resourceId) {
  auto known = samples_.find(resourceId);
  // A cached empty vector marks a resource that failed before, so it is not loaded again.
  if (known != samples_.end()) return known->second.empty() ? nullptr : &known->second;
  // The entry is made before loading, so any failure below leaves it empty and cached.
  std::vector<unsigned char>& samples = samples_[resourceId];
  const plat::res::Resource* wave = plat::res::Find("WAVE", resourceId);
  SDL_AudioSpec waveFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (wave == nullptr ||
      !SDL_LoadWAV_RW(SDL_RWFromConstMem(wave->data, static_cast<int>(wave->size)), 1, &waveFormat, &data, &length))
    return nullptr;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, waveFormat.format, waveFormat.channels, waveFormat.freq, format_,
                        static_cast<Uint8>(channels_), frequency_) >= 0) {
    // The buffer is the WAV length times len_mult, the room SDL needs to convert in place; e.g.
    // mono to stereo needs twice the bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(length) * (convert.len_mult > 0 ? convert.len_mult : 1));
    std::memcpy(buffer.data(), data, length);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) == 0) samples.assign(buffer.begin(), buffer.begin() + convert.len_cvt);
  }
  SDL_FreeWAV(data);
  return samples.empty() ? nullptr : &samples;
}

bool ButtonSounds::Play(UINT resourceId) {
  if (!Open()) return false;
  // Anything still queued means a sound is playing, so the new one is dropped rather than queued
  // behind it.
  if (SDL_GetQueuedAudioSize(device_) > 0) return false;
  const std::vector<unsigned char>* samples = Samples(resourceId);
  if (samples == nullptr) return false;
  return SDL_QueueAudio(device_, samples->data(), static_cast<Uint32>(samples->size())) == 0;
}

}  // namespace autorun
