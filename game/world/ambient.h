#pragma once
// An ambient-sound set: one looping background sample and a few short samples played one at a
// time at random intervals. The message window's step drives it.
//
// The set draws its random numbers from a generator of its own: when a sample has finished is a
// matter of the sound device's clock, and draws from the game's generator at such moments would
// make the game's course (and every recorded demo) depend on the speed of the machine.
#include <cstdint>

#include "talvek/plat/text.h"

class Sample;

constexpr int kAmbientSounds = 10;

class Ambient {
 public:
  Ambient() = default;
  ~Ambient() { quit(); }
  Ambient(const Ambient&) = delete;
  Ambient& operator=(const Ambient&) = delete;

  // Switches to the set in the named file; a missing file leaves the ambience silent.
  void init(const char* set);
  void quit();
  // Once per message-window step.
  void Step();
  void PlayRandom();

  Sample* loop = nullptr;
  Sample* sounds[kAmbientSounds] = {};
  int32_t active = 0;
  int32_t current = -1;  // the random sample played last
  int32_t count = 0;
  int32_t held = 0;  // nonzero suspends the random samples
  int32_t soundVolume = 0;
  int32_t distance = 0;
  int32_t loopVolume = 0;
  float countdown = 0.0f;  // ticks to the next random sample
  float minDelay = 0.0f;
  float maxDelay = 0.0f;

 private:
  float NextDelay();

  plat::text::ClassicRandom random_;
};
