/*
 * Looks up a level text by message key and shows it as a notice in the world's message window. It
 * does nothing when there is no world or no window.
 */
#include "player/mission_notice.h"

#include <cstdio>

#include "shell/message_window.h"
#include "world/game_world.h"
#include "world/message_list.h"

void ShowMissionNotice(const char* key) {
  if (theWorld == nullptr || theWorld->messageWindow == nullptr) return;
  theWorld->messageWindow->Show(MessageText(key), kWindowNotice);
}

void ShowMissionNotice(const char* keyFormat, int number) {
  char key[64];
  std::snprintf(key, sizeof key, keyFormat, number);
  ShowMissionNotice(key);
}
