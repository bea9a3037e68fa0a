/*
 * Reads the level list from the text file "levels": the CD track numbers (0 when absent), then one
 * entry per line split into tokens. Each entry holds directory, caption, ambient set and track,
 * with the texts copied up to their length limits. Loading ends by starting the CD with the menu
 * track.
 */
#include "world/level_list.h"

#include <cstdlib>

#include "common/report.h"
#include "murrel/text.h"
#include "pendra/cd.h"
#include "world/text_copy.h"
#include "world/tokens.h"
#include "world/warnings.h"

namespace {

void ReadEntry(LevelEntry& entry, const char* line) {
  Tokens tokens = TextEntryTokens(line);
  int count = tokens.Count();
  entry.dir = NewTextCopy(count > 0 ? tokens[0] : "", kLevelDirNameChars);
  entry.caption = NewTextCopy(count > 1 ? tokens[1] : "", kLevelCaptionChars);
  entry.ambient = NewTextCopy(count > 2 ? tokens[2] : "", kLevelAmbientChars);
  // Base 0 also accepts hexadecimal "0x…" and octal numbers with a leading 0.
  entry.track = count > 3 ? static_cast<int32_t>(std::strtol(tokens[3], nullptr, 0)) : 0;
}

}  // namespace

void LoadLevels(LevelList& list) {
  Text file;
  if (!file.load("levels")) contracts::ReportProblem(file.last_error());
  list.cdStop = file.value("cd_stop", 0);
  list.menuTrack = file.value("menu_track", 0);
  list.creditsTrack = file.value("credits_track", 0);
  list.historyTrack = file.value("history_track", 0);
  list.endTrack = file.value("end_track", 0);
  int entries = file.size("levels");
  for (int i = 0; i < entries; ++i) {
    // Only the first kMaxLevels entries are kept, so lastLevel stops at 25; each later entry only
    // raises a warning.
    if (i >= kMaxLevels) {
      GameWarning("Too many level_names opended");
      continue;
    }
    ReadEntry(list.levels[i], file.string("levels", i));
    list.lastLevel = i;
  }
  CD::init();
  CD::play(list.menuTrack, 1);
}

void FreeLevels(LevelList& list) {
  // With lastLevel at -1 (nothing loaded) no entry is touched.
  for (int i = 0; i <= list.lastLevel && i < kMaxLevels; ++i) {
    FreeText(list.levels[i].dir);
    FreeText(list.levels[i].caption);
    FreeText(list.levels[i].ambient);
  }
}

void PlayTrack(const LevelList& list, int track) {
  if (list.cdStop != 0) CD::stop();
  CD::play(track, 1);
}
