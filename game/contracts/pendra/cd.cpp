/*
 * Plays numbered music tracks from the data folder through SDL_mixer, one at a time, with a single
 * shared player whose byte buffer backs the music stream. play always stops the previous track
 * first, so the buffer can be replaced. stop halts and frees the music before it clears the bytes
 * that music reads from.
 */
#include "pendra/cd.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

#include "common/data_files.h"
#include "common/report.h"
#include "pendra/audio_device.h"

namespace {

struct Player {
  std::vector<uint8_t> bytes;  // the music reads from these while it plays
  Mix_Music* music = nullptr;
  int track = 0;
};

Player& ThePlayer() {
  static Player player;
  return player;
}

std::string TrackFile(int track) {
  char name[32];
  // The %02d pads to two digits: track 7 becomes music/track07.ogg.
  std::snprintf(name, sizeof name, "music/track%02d.ogg", track);
  return name;
}

}  // namespace

void CD::init() { pendra::AudioReady(); }

int CD::play(int track, int loop) {
  stop();
  if (track <= 0 || !pendra::AudioReady()) return 0;
  Player& player = ThePlayer();
  std::string file = TrackFile(track);
  std::string error;
  if (!contracts::ReadDataFile(file, player.bytes, error)) {
    contracts::LogProblem("Music track " + std::to_string(track) + " is silent: " + error);
    return 0;
  }
  // SDL_RWFromConstMem reads straight from player.bytes, and the 1 hands the RW source to the
  // music to free, so the bytes must stay untouched until stop.
  player.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(player.bytes.data(), static_cast<int>(player.bytes.size())), 1);
  if (!player.music || Mix_PlayMusic(player.music, loop ? -1 : 1) != 0) {
    contracts::ReportProblem("Music track " + std::to_string(track) + " cannot be played: \"" + file +
                             "\": " + Mix_GetError());
    stop();
    return 0;
  }
  player.track = track;
  return 1;
}

void CD::stop() {
  Player& player = ThePlayer();
  if (player.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(player.music);
  }
  player.music = nullptr;
  player.bytes.clear();
  player.track = 0;
}

int CD::playing() {
  const Player& player = ThePlayer();
  // Mix_PlayingMusic turns false once a non-looping track ends, so this then reports 0 although
  // the music is still loaded.
  return player.music && Mix_PlayingMusic() ? player.track : 0;
}
