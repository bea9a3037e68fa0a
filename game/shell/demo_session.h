#pragma once
// Recording and playing back demos inside the main loop. Recording keeps, per logic tick, the
// frames drawn before it and the input that arrived before it. Playback hands that input back
// tick by tick and draws the same number of frames between ticks, so the run repeats exactly;
// a timedemo does it without waiting and measures the time.
#include <cstdint>
#include <string>

#include "shell/demo.h"

class DemoSession {
 public:
  enum class Mode { Off, Record, Play, Time };

  void StartRecording(const std::string& path, int level, uint32_t seed);
  void StartPlayback(Demo demo, bool timed);
  Mode GetMode() const { return mode_; }
  bool Playing() const { return mode_ == Mode::Play || mode_ == Mode::Time; }

  // Recording: a tick has just begun; takes the input that arrived before it.
  void RecordTick(int framesBefore);
  // Playback: what the main loop does next.
  enum class Step { Draw, Tick, Wait, End };
  Step NextStep(int framesSinceTick);
  // Playback: the input of the next tick goes to the game (once per tick).
  void InjectNextTick();
  void TickDone();

  // Ends the session: writes the recording; false with `error` when it could not be written.
  bool Finish(std::string& error);
  const Demo& GetDemo() const { return demo_; }
  size_t TicksPlayed() const { return next_; }

 private:
  Mode mode_ = Mode::Off;
  std::string path_;
  Demo demo_;
  size_t next_ = 0;
  bool injected_ = false;
};
