/*
 * Opens the audio subsystem and an SDL_mixer device once, on the first query; the channel count is
 * reported only when that opening succeeded.
 */
#include "pendra/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "common/report.h"

namespace pendra {
namespace {

constexpr int kChannels = 32;

bool Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    contracts::LogProblem(std::string("No sound: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    contracts::LogProblem(std::string("No sound: ") + Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(kChannels);
  return true;
}

}  // namespace

bool AudioReady() {
  // A failed open is kept as well and never retried, so every later call returns false.
  static const bool ready = Open();
  return ready;
}

int AudioChannels() { return AudioReady() ? kChannels : 0; }

}  // namespace pendra
