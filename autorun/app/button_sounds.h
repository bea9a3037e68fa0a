#pragma once
// The button sounds: the program's WAVE resources played on the SDL audio subsystem alone.
// A sound is dropped while another still plays, and playing never waits.
#include <map>
#include <vector>

#include "talvek/plat/win32.h"

namespace autorun {

class ButtonSounds {
 public:
  ButtonSounds() = default;
  ~ButtonSounds();
  ButtonSounds(const ButtonSounds&) = delete;
  ButtonSounds& operator=(const ButtonSounds&) = delete;

  // False when the sound was dropped: another still plays, or the resource is missing or cannot
  // be played (the menu then stays silent).
  bool Play(UINT resourceId);

 private:
  bool Open();
  const std::vector<unsigned char>* Samples(UINT resourceId);

  unsigned device_ = 0;
  bool tried_ = false;
  // The device's format, and every sound converted to it once.
  int frequency_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<UINT, std::vector<unsigned char>> samples_;
};

}  // namespace autorun
