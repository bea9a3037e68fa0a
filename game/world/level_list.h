#pragma once
// The levels in play order with their directories, captions, ambient sets and CD tracks, and
// the tracks of the menus, the credits, the story and the closing text (the file "levels").
#include <cstdint>

constexpr int kMaxLevels = 26;
constexpr int kLevelDirNameChars = 49;
constexpr int kLevelCaptionChars = 99;
constexpr int kLevelAmbientChars = 199;

struct LevelEntry {
  char* dir = nullptr;
  char* caption = nullptr;
  char* ambient = nullptr;
  int32_t track = 0;
};

struct LevelList {
  int32_t cursorX = 0;
  int32_t reserved0 = 0;
  int32_t targetX = 0;
  int32_t reserved1[3] = {};
  int32_t cdStop = 0;  // nonzero: stop the CD before each new track
  int32_t reserved2 = 0;
  int32_t selected = 0;
  int32_t lastLevel = -1;
  int32_t subState = 0;
  LevelEntry levels[kMaxLevels];
  int32_t menuTrack = 0;
  int32_t creditsTrack = 0;
  int32_t historyTrack = 0;
  int32_t endTrack = 0;
};

// Reads "levels", then starts the menu track.
void LoadLevels(LevelList& list);
void FreeLevels(LevelList& list);
// Plays a track as every track change does: the CD is stopped first when the list says so.
void PlayTrack(const LevelList& list, int track);
