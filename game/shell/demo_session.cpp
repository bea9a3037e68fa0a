/*
 * Drives one demo through its mode. StartRecording or StartPlayback sets it up, then the loop
 * calls RecordTick each tick while recording, or NextStep, InjectNextTick and TickDone while
 * playing, and Finish ends either. next_ indexes the tick being replayed, and injected_ stops its
 * input being fed twice before TickDone advances.
 */
#include "shell/demo_session.h"

#include "talvek/sdl/input_replay.h"

void DemoSession::StartRecording(const std::string& path, int level, uint32_t seed) {
  mode_ = Mode::Record;
  path_ = path;
  demo_ = Demo{level, seed, {}};
  plat::sdl::StartInputCapture();
  plat::sdl::TakeCapturedInput();  // nothing from before the first tick
}

void DemoSession::StartPlayback(Demo demo, bool timed) {
  mode_ = timed ? Mode::Time : Mode::Play;
  demo_ = std::move(demo);
  next_ = 0;
  injected_ = false;
  plat::sdl::SetLiveInputBlocked(true);
}

void DemoSession::RecordTick(int framesBefore) {
  if (mode_ != Mode::Record) return;
  demo_.ticks.push_back({framesBefore, plat::sdl::TakeCapturedInput()});
}

DemoSession::Step DemoSession::NextStep(int framesSinceTick) {
  if (next_ >= demo_.ticks.size()) return Step::End;
  // A tick is due only once as many frames have been drawn since the last tick as were recorded
  // before it: with frames 2, counts 0 and 1 give Draw and 2 gives Tick.
  if (framesSinceTick < demo_.ticks[next_].frames) return Step::Draw;
  return Step::Tick;
}

void DemoSession::InjectNextTick() {
  if (injected_ || next_ >= demo_.ticks.size()) return;
  for (const std::string& word : demo_.ticks[next_].events) plat::sdl::ReplayInput(word);
  injected_ = true;
}

void DemoSession::TickDone() {
  ++next_;
  injected_ = false;
}

bool DemoSession::Finish(std::string& error) {
  Mode mode = mode_;
  mode_ = Mode::Off;
  plat::sdl::SetLiveInputBlocked(false);
  if (mode != Mode::Record) return true;
  plat::sdl::StopInputCapture();
  return WriteDemoFile(path_, demo_, error);
}
