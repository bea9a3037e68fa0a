/*
 * Turns the argument list into an Options record and supplies the help text. ParseOptions walks
 * the arguments left to right. Plain flags set their fields at once. Names listed by NeedsValue
 * take the next argument and pass it to Apply, which checks and stores it. Any other name stops
 * the parse with an error. After the walk, ParseOptions rejects more than one demo file.
 * StoredOptions splits the parameter Game\Options like a command line, so a caller can place those
 * arguments before the real ones.
 */
#include "shell/options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "talvek/params.h"
#include "talvek/plat/proc.h"

namespace {

// Accepts only a base-10 integer within [low, high]. The errno check catches overflow, and the end
// check rejects trailing text such as "3x". The empty string is refused up front, because strtol
// would report 0 with nothing parsed. On failure value is left untouched. strtol still allows
// leading blanks and a sign, so "+5" passes for 1..26.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  // strtol only sets errno on failure, so a stale value left from an earlier call would make a
  // good number fail.
  errno = 0;
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// Must list every name Apply handles, because Apply stores any name it does not match as
// --timedemo.
bool NeedsValue(const std::string& name) {
  return name == "--warp" || name == "--seed" || name == "--data" || name == "--record" ||
         name == "--playdemo" || name == "--timedemo" || name == "--screenshot-at" ||
         name == "--generate-level" || name == "--scale" || name == "--screenshot-key" ||
         name == "--level-map";
}

// Checks and stores the value of one option named by NeedsValue. On failure it fills error and
// leaves that option's field unchanged. Paths (data, record, playdemo, timedemo, generate-level)
// are stored as given, without checks.
bool Apply(const std::string& name, const std::string& value, Options& options, std::string& error) {
  long number = 0;
  if (name == "--warp") {
    if (!ParseNumber(value, 1, 26, number)) {
      error = "--warp needs a level number from 1 to 26, not \"" + value + "\"";
      return false;
    }
    options.warp = static_cast<int>(number);
  } else if (name == "--level-map") {
    if (!ParseNumber(value, 1, 26, number)) {
      error = "--level-map needs a level number from 1 to 26, not \"" + value + "\"";
      return false;
    }
    options.levelMap = static_cast<int>(number);
  } else if (name == "--seed") {
    // seedGiven records that a seed was passed, so --seed 0 still replaces the clock in SeedFor.
    if (!ParseNumber(value, 0, 0xFFFFFFFFL, number)) {
      error = "--seed needs a number from 0 to 4294967295, not \"" + value + "\"";
      return false;
    }
    options.seedGiven = true;
    options.seed = static_cast<uint32_t>(number);
  } else if (name == "--screenshot-at") {
    // The lower bound 0 keeps a given tick apart from -1, which Options uses for no screenshot.
    if (!ParseNumber(value, 0, LONG_MAX, number)) {
      error = "--screenshot-at needs a tick number (0 or more), not \"" + value + "\"";
      return false;
    }
    options.screenshotAt = number;
  } else if (name == "--scale") {
    pendra::ScaleMode mode{};
    // ParseScaleMode decides which words are valid. mode is copied into the display request only
    // on success.
    if (!ParseScaleMode(value, mode)) {
      error = "--scale needs integer, aspect or fit, not \"" + value + "\"";
      return false;
    }
    options.display.scale = mode;
  } else if (name == "--screenshot-key") {
    std::string label;
    if (!ParseKeyLabel(value, label)) {
      error = "--screenshot-key needs a key's name as the controls dialog shows it (F12, Print Screen, S...), "
              "not \"" + value + "\"";
      return false;
    }
    options.display.screenshotKey = label;
  } else if (name == "--data") {
    options.dataFolder = value;
  } else if (name == "--record") {
    options.recordFile = value;
  } else if (name == "--playdemo") {
    options.playDemoFile = value;
  } else if (name == "--generate-level") {
    options.generateLevel = value;
  } else {
    options.timeDemoFile = value;
  }
  return true;
}

}  // namespace

// For a repeated option the later value wins, which is what lets stored options go before the
// command line's own. Example: {"--warp","3","--warp","5"} leaves warp at 5. The parse stops at
// the first bad argument and leaves options partly filled.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--headless") {
      options.headless = true;
    } else if (name == "--fullscreen" || name == "--window") {
      // Of --fullscreen and --window, the one given last decides.
      options.display.fullScreen = name == "--fullscreen";
    } else if (NeedsValue(name)) {
      // An empty next argument counts as missing. The next argument is taken even if it looks like
      // an option, so "--warp --seed" fails in ParseNumber instead.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        error = name + " needs a value";
        return false;
      }
      // ++i consumes the value, so the loop does not read it as an option name.
      if (!Apply(name, arguments[++i], options, error)) return false;
    } else {
      error = "unknown option \"" + name + "\" (try --help)";
      return false;
    }
  }
  // Each non-empty file name counts as 1; for example, --record a --playdemo b gives 2 and fails.
  // The check runs after the loop, so the order of the arguments does not matter.
  int demos = !options.recordFile.empty() + !options.playDemoFile.empty() + !options.timeDemoFile.empty();
  if (demos > 1) {
    error = "--record, --playdemo and --timedemo exclude each other";
    return false;
  }
  return true;
}

std::vector<std::string> StoredOptions() {
  CString stored = vqeCPar::DefaultGetString("Game", "Options");
  return plat::proc::SplitCommandLine(static_cast<const char*>(stored));
}

std::string OptionsHelp() {
  return "Usage: halvard [options]\n"
         "  --warp N           start level N (1-based) when loading ends, skipping the title and\n"
         "                     the menus\n"
         "  --seed N           seed the random generator with N instead of the clock\n"
         "  --data DIR         read the game's data from DIR\n"
         "  --record FILE      record the level, the seed and every tick's input to FILE (.demo)\n"
         "  --playdemo FILE    play a recorded demo at normal speed, then quit\n"
         "  --timedemo FILE    play a recorded demo as fast as possible, then print ticks, frames,\n"
         "                     seconds and ticks per second\n"
         "  --scale MODE       how the picture fills the window: integer (whole factors, the\n"
         "                     default), aspect (the 4:3 shape of the old monitors) or fit (as\n"
         "                     large as the window allows)\n"
         "  --fullscreen       play on the whole screen (Alt+Enter switches while playing)\n"
         "  --window           play in a window\n"
         "  --screenshot-key KEY\n"
         "                     the key that saves a screenshot (default F12), named as in the\n"
         "                     controls dialog: \"Print Screen\", \"F11\", \"S\"...\n"
         "                     Scaling, full screen and the screenshot key are remembered for\n"
         "                     the next runs.\n"
         "  --headless         run without a window and without sound\n"
         "  --screenshot-at N  save the frame drawn after tick N as a PNG (and quit when headless)\n"
         "  --generate-level DIR\n"
         "                     write the \"level\" file of the level directory DIR with the game's\n"
         "                     generator (seeded by --seed, else the clock), then exit; random-frame\n"
         "                     walls take their frame counts from the sprites of the data folder\n"
         "  --level-map N      draw every location of level N, as its level file builds it, into\n"
         "                     level-map-NN.png in the current folder, then exit\n"
         "  --help             show this text\n"
         "Options kept in the parameter Game\\Options (the environment variable of that name,\n"
         "the registry or the INI file) come before these.\n";
}
