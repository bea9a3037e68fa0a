#pragma once
// The front end's program-wide values: requests from a tick to the next drawn frame, the mouse,
// the level being played and the play-time toggles.
#include <cstdint>

struct FrontEndValues {
  int32_t command = 0;  // 1, 2, 3, 10; kCommandQuit quits at the next tick
  int32_t itemCount = 0;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t mouseMoved = 0;
  int32_t levelIndex = 0;
  int32_t paused = 0;
  int32_t helpPage = 0;
  int32_t musicOff = 0;
  int32_t savedVolume = 0;
  int32_t exitAsk = 0;
  int32_t exitChoice = 0;
  int32_t exitBlink = 0;
  int32_t creditsOn = 0;
  int32_t creditsEnding = 0;
  int32_t screenTicks = 0;
  int32_t fromMenu = 0;
  int32_t lowDetailLater = 0;
  int32_t lineTop = 0;
  int32_t lineHeight = 0;
};

constexpr int32_t kCommandQuit = 1000;

extern FrontEndValues frontEndValues;
