// Input capture and replay for recorded demos. A word is a kind and numbers separated by ':':
// "kd:<key>:<modifiers>" and "ku:..." for a key going down and up, "bd:<button>:<x>:<y>" and
// "bu:..." for a mouse button, "mm:<x>:<y>" for the pointer moving.
#include "talvek/sdl/input_replay.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

// Whether Record is installed as an observer, and the words it has kept since the last take.
struct Capture {
  bool on = false;
  std::vector<std::string> words;
};

Capture& TheCapture() {
  static Capture capture;
  return capture;
}

// Read by the queue for every input event; false until set.
bool& Blocked() {
  static bool blocked = false;
  return blocked;
}

std::string WordOf(const SDL_Event& event) {
  char word[64] = {};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held-key repeats give no word, so playback yields one down per press.
      if (event.key.repeat) return {};
      // 64 bytes hold any of these words; button 1 pressed at (10, 20) gives bd:1:10:20.
      std::snprintf(word, sizeof word, "%s:%d:%d", event.type == SDL_KEYDOWN ? "kd" : "ku",
                    static_cast<int>(event.key.keysym.sym), static_cast<int>(event.key.keysym.mod));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      std::snprintf(word, sizeof word, "%s:%d:%d:%d", event.type == SDL_MOUSEBUTTONDOWN ? "bd" : "bu",
                    static_cast<int>(event.button.button), event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      std::snprintf(word, sizeof word, "mm:%d:%d", event.motion.x, event.motion.y);
      break;
    default:
      return {};
  }
  return word;
}

void Record(const SDL_Event& event, void*) {
  std::string word = WordOf(event);
  // Events with no word, such as window events, are not kept.
  if (!word.empty()) TheCapture().words.push_back(word);
}

// Each number must follow a ':' and the text must end right after the last one. With count 2,
// ":5:0" passes, while ":5", ":5:0:1" and ":5x:0" fail.
bool ParseNumbers(const char* text, int* numbers, int count) {
  for (int i = 0; i < count; ++i) {
    if (*text != ':') return false;
    char* end = nullptr;
    long value = std::strtol(text + 1, &end, 10);
    if (end == text + 1) return false;
    numbers[i] = static_cast<int>(value);
    text = end;
  }
  return *text == '\0';
}

bool EventOf(const std::string& word, SDL_Event& event) {
  if (word.size() < 2) return false;
  std::string kind = word.substr(0, 2);
  const char* rest = word.c_str() + 2;
  int n[3] = {};
  // Zeroed first, so the fields a word does not carry, window id and timestamp among them, are 0.
  event = SDL_Event{};
  // A kind with the wrong count of numbers fails its own test and matches none of the later kinds,
  // so the word is refused.
  if ((kind == "kd" || kind == "ku") && ParseNumbers(rest, n, 2)) {
    event.type = kind == "kd" ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = kind == "kd" ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = n[0];
    event.key.keysym.mod = static_cast<Uint16>(n[1]);
    return true;
  }
  if ((kind == "bd" || kind == "bu") && ParseNumbers(rest, n, 3)) {
    event.type = kind == "bd" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = static_cast<Uint8>(n[0]);
    event.button.x = n[1];
    event.button.y = n[2];
    return true;
  }
  if (kind == "mm" && ParseNumbers(rest, n, 2)) {
    event.type = SDL_MOUSEMOTION;
    event.motion.x = n[0];
    event.motion.y = n[1];
    return true;
  }
  return false;
}

}  // namespace

void StartInputCapture() {
  Capture& capture = TheCapture();
  // The on flag keeps Record from being added twice, so each event is recorded once.
  if (capture.on) return;
  capture.on = true;
  AddEventObserver(&Record, nullptr);
}

void StopInputCapture() {
  Capture& capture = TheCapture();
  if (!capture.on) return;
  capture.on = false;
  RemoveEventObserver(&Record, nullptr);
}

std::vector<std::string> TakeCapturedInput() {
  std::vector<std::string> words;
  // Swapping leaves the capture empty but still on, so recording goes on into a fresh list.
  words.swap(TheCapture().words);
  return words;
}

bool ReplayInput(const std::string& word) {
  SDL_Event event;
  if (!EventOf(word, event)) return false;
  // Only observers see a replayed event; it is not translated into window messages.
  DeliverToObservers(event);
  return true;
}

void SetLiveInputBlocked(bool blocked) { Blocked() = blocked; }
bool LiveInputBlocked() { return Blocked(); }

void UseHeadlessDrivers() {
  // Hints are read when SDL starts those subsystems, which is why this must come before the window
  // is made.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace plat::sdl
