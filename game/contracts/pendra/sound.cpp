/*
 * Plays WAV samples through SDL_mixer and keeps the game's sound and music volumes. Each Sample
 * owns one decoded chunk and finds its channels by comparing each channel's chunk with its own.
 * Volumes are kept as 0..65535 in file-level state and converted to the mixer's 0..MIX_MAX_VOLUME
 * when applied.
 */
#include "pendra/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "common/data_files.h"
#include "common/report.h"
#include "pendra/audio_device.h"

namespace {

int g_soundVolume = 65535;
int g_musicVolume = 65535;

// With MIX_MAX_VOLUME at 128, a volume of 32768 becomes 32768 * 128 / 65535 = 64.
int ToMixer(int volume) { return std::clamp(volume, 0, 65535) * MIX_MAX_VOLUME / 65535; }

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

}  // namespace

Sample::Sample() = default;

Sample::~Sample() {
  stop();
  if (chunk_) Mix_FreeChunk(chunk_);
}

int Sample::load(const char* name) {
  stop();
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  std::string plain = name ? name : "";
  std::string file = "sounds/" + Lower(plain) + ".wav";
  name_ = plain + " (" + file + ")";
  std::vector<uint8_t> bytes;
  std::string error;
  if (!contracts::ReadDataFile(file, bytes, error)) {
    contracts::ReportProblem("Sample \"" + plain + "\" not loaded: " + error);
    return 0;
  }
  if (!pendra::AudioReady()) return 0;
  // The mixer decodes the whole file into the chunk and closes the memory stream (the 1 argument),
  // so `bytes` may be freed when this returns.
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk_) {
    contracts::ReportProblem("Sample \"" + plain + "\" not loaded: \"" + file + "\": " + Mix_GetError());
    return 0;
  }
  return 1;
}

int Sample::play(int, int volume, int, int loop) {
  if (!chunk_) return -1;
  // Channel -1 takes the first free channel. A loop count of -1 repeats without end, and 0 plays
  // once.
  int channel = Mix_PlayChannel(-1, chunk_, loop == 1 ? -1 : 0);
  if (channel >= 0) Mix_Volume(channel, ToMixer(volume));
  return channel;
}

int Sample::playing() const {
  if (!chunk_) return 0;
  for (int channel = 0; channel < pendra::AudioChannels(); ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk_) return 1;
  return 0;
}

void Sample::stop() {
  if (!chunk_) return;
  for (int channel = 0; channel < pendra::AudioChannels(); ++channel)
    if (Mix_GetChunk(channel) == chunk_) Mix_HaltChannel(channel);
}

void Sounds::mix() {}

void Sounds::set_sound_volume(int volume) {
  g_soundVolume = std::clamp(volume, 0, 65535);
  if (pendra::AudioReady()) Mix_MasterVolume(ToMixer(g_soundVolume));
}

void Sounds::set_music_volume(int volume) {
  g_musicVolume = std::clamp(volume, 0, 65535);
  if (pendra::AudioReady()) Mix_VolumeMusic(ToMixer(g_musicVolume));
}

int Sounds::sound_volume() { return g_soundVolume; }
int Sounds::music_volume() { return g_musicVolume; }

void Sounds::stop_all() {
  if (pendra::AudioReady()) Mix_HaltChannel(-1);
}
