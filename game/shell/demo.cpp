/*
 * Turns a Demo into its text form and back, and reads or writes it as a file. DemoText writes the
 * magic line, the level, the seed and one line per tick. ParseDemo checks the same lines in that
 * order and reports the first bad one by its line number.
 */
#include "shell/demo.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/data_files.h"

namespace {

constexpr const char* kMagic = "HALVARD-DEMO 1";

// A line must hold exactly the name and one number. A different name, a missing number or a third
// word fails: "level 3" passes, while "level 3 x" fails.
bool ReadNumberLine(std::istringstream& in, const char* name, long long& value) {
  std::string line;
  if (!std::getline(in, line)) return false;
  std::istringstream words(line);
  std::string word;
  words >> word;
  if (word != name || !(words >> value)) return false;
  std::string rest;
  return !(words >> rest);
}

bool ParseTick(const std::string& line, DemoTick& tick) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  // Frames must be a nonnegative integer, and each later word becomes one event kept as text.
  if (word != "t" || !(words >> tick.frames) || tick.frames < 0) return false;
  while (words >> word) tick.events.push_back(word);
  return true;
}

}  // namespace

std::string DemoText(const Demo& demo) {
  std::ostringstream out;
  out << kMagic << "\nlevel " << demo.level << "\nseed " << demo.seed << "\n";
  for (const DemoTick& tick : demo.ticks) {
    out << "t " << tick.frames;
    for (const std::string& event : tick.events) out << ' ' << event;
    out << '\n';
  }
  return out.str();
}

bool ParseDemo(const std::string& text, Demo& demo, std::string& error) {
  // The demo is reset first, so nothing from an earlier demo survives; after a failure it may hold
  // the ticks read before the bad line.
  demo = Demo{};
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    error = "line 1: not a halvard demo (expected \"" + std::string(kMagic) + "\")";
    return false;
  }
  long long level = 0, seed = 0;
  // Bounds are checked on the long long before narrowing, so an out-of-range number is rejected
  // rather than wrapped into int or uint32_t.
  if (!ReadNumberLine(in, "level", level) || level < 0 || level > 26) {
    error = "line 2: expected \"level N\" with N from 0 (the title) to 26";
    return false;
  }
  if (!ReadNumberLine(in, "seed", seed) || seed < 0 || seed > 0xFFFFFFFFLL) {
    error = "line 3: expected \"seed N\" with N from 0 to 4294967295";
    return false;
  }
  demo.level = static_cast<int>(level);
  demo.seed = static_cast<uint32_t>(seed);
  // Tick lines are numbered from 4 for the messages, and blank lines are skipped but still
  // counted.
  for (int number = 4; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    DemoTick tick;
    if (!ParseTick(line, tick)) {
      error = "line " + std::to_string(number) + ": expected \"t FRAMES [EVENTS]\"";
      return false;
    }
    demo.ticks.push_back(std::move(tick));
  }
  return true;
}

bool WriteDemoFile(const std::string& path, const Demo& demo, std::string& error) {
  // Any earlier file is truncated. The stream state after writing tells whether both the opening
  // and the writing worked.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << DemoText(demo);
  if (!out) {
    error = "\"" + path + "\": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!contracts::ReadWholeFile(path, bytes, error)) return false;
  if (!ParseDemo(std::string(bytes.begin(), bytes.end()), demo, error)) {
    error = "\"" + path + "\", " + error;
    return false;
  }
  return true;
}
