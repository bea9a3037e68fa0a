#pragma once
// Recorded demos: the level, the random seed and, for every logic tick, the frames drawn before
// it and the input events that reached the game before it. Stored as text (extension .demo):
//   HALVARD-DEMO 1
//   level <number>              0: the run starts at the title
//   seed <number>
//   t <frames> [<event> ...]     one line per tick, in order
// Events are the window's input words (keys, mouse buttons, mouse motion).
#include <cstdint>
#include <string>
#include <vector>

struct DemoTick {
  int frames = 0;  // frames drawn since the previous tick
  std::vector<std::string> events;
  bool operator==(const DemoTick&) const = default;
};

struct Demo {
  int level = 1;  // 1-based; 0 for a run that starts at the title
  uint32_t seed = 0;
  std::vector<DemoTick> ticks;
  bool operator==(const Demo&) const = default;
};

std::string DemoText(const Demo& demo);
// False with `error` naming the line and the problem.
bool ParseDemo(const std::string& text, Demo& demo, std::string& error);
bool WriteDemoFile(const std::string& path, const Demo& demo, std::string& error);
bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error);
