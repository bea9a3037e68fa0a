#pragma once
// A piece of music as notes on instruments, before it is rendered.
#include <string>
#include <vector>

namespace assetgen {

enum class Instrument { Bass, Pad, Lead, Pluck, Bell, Kick, Snare, Hat, Tom, Crash };

struct Note {
  double start;     // seconds
  double length;    // seconds held
  float pitch;      // MIDI note number (drums ignore it, except toms)
  float velocity;   // 0..1
  Instrument instrument;
  float pan = 0;    // -1 left .. 1 right
};

struct Score {
  std::string title;
  double length = 0;  // loop length in seconds; notes may ring past it (they wrap to the start)
  std::vector<Note> notes;
};

}  // namespace assetgen
