#pragma once
// The command line of the game. Without options the game behaves as it always did; the extras
// start a chosen level, fix the random seed, read the data from another folder, record or play
// back the input of a run, run without a window, save a screenshot at a chosen tick, and write
// a level's file with the game's generator instead of playing. The display extras (scaling, full
// screen, the screenshot key) are remembered for the runs after.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/display_preferences.h"

struct Options {
  int warp = 0;  // the level played when the loading ends (1-based); 0: the title and the menus
  bool seedGiven = false;
  uint32_t seed = 0;
  std::string dataFolder;
  std::string recordFile;
  std::string playDemoFile;
  std::string timeDemoFile;
  bool headless = false;
  long screenshotAt = -1;  // the tick after which a screenshot is saved; -1 for none
  DisplayRequest display;
  std::string generateLevel;
  int levelMap = 0;  // a level whose map is drawn; the game does not start  // a level directory whose level file is written; the game does not start
  bool help = false;
};

// Parses the arguments (without the program name). False with `error` saying which argument is
// wrong and why.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);
// Options kept in the engine's parameters, section "Game", key "Options" (the environment
// variable "Game\Options", the registry or the INI file), split like a command line. They come
// before the command line's own, so that a game started by the logo player or a shortcut, which
// pass no arguments, can be given them too.
std::vector<std::string> StoredOptions();
// The text --help prints.
std::string OptionsHelp();
