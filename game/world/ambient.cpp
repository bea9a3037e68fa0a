/*
 * Plays one ambient set. init first quits any active set, then reads the set file, loads the
 * looping sample and up to ten short samples with their volumes, and starts the loop. Step runs
 * once per tick: it restarts the loop if it has stopped, then counts down while no random sample
 * plays; at zero, PlayRandom starts one and a new delay begins. quit, which the destructor also
 * calls, deletes every sample.
 */
#include "world/ambient.h"

#include <algorithm>

#include "murrel/file.h"
#include "murrel/text.h"
#include "pendra/sound.h"
#include "talvek/core.h"
#include "talvek/plat/text.h"

namespace {

// Maps a percentage onto 0..65535; 50 gives 32767.
int Percent(int percent) { return percent * 65535 / 100; }

Sample* LoadSample(const char* name) {
  Sample* sample = new Sample;
  sample->load(name);
  return sample;
}

}  // namespace

// Comes to maxDelay plus 0..89 ticks; maxDelay 100 gives 100..189.
float Ambient::NextDelay() {
  return (maxDelay - minDelay) + static_cast<float>(random_.Next() % 90) + minDelay;
}

void Ambient::init(const char* set) {
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog("void Ambient::init(\"%s\")", set);
  if (active != 0) quit();
  count = 0;
  if (set == nullptr || File::specified(set) == 0) return;
  Text file;
  file.load(set);
  loop = file.size("am_sound") > 0 ? LoadSample(file.string("am_sound", 0)) : nullptr;
  loopVolume = Percent(file.value("am_volume", 0));
  soundVolume = Percent(file.value("snd_volume", 0));
  distance = file.value("snd_distance", 0);
  minDelay = file.fp_value("snd_min_delay", 0);
  maxDelay = file.fp_value("snd_max_delay", 0);
  // Names beyond kAmbientSounds are ignored.
  count = std::clamp(file.size("snd_list"), 0, kAmbientSounds);
  for (int i = 0; i < count; ++i) sounds[i] = LoadSample(file.string("snd_list", i));
  current = -1;
  held = 0;
  if (loop != nullptr) loop->play(0, loopVolume, -1, 1);
  active = 1;
  // The first random sample is not due before the longest delay.
  countdown = static_cast<float>(random_.Next() % 90) + (maxDelay - minDelay) + minDelay;
}

void Ambient::quit() {
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog("void Ambient::quit()");
  if (active == 0) return;
  active = 0;
  delete loop;
  loop = nullptr;
  for (Sample*& sound : sounds) {
    delete sound;
    sound = nullptr;
  }
}

void Ambient::Step() {
  if (active == 0) return;
  if (loop != nullptr && loop->playing() == 0) loop->play(0, loopVolume, -1, 1);
  // A nonzero held value or an empty list stops the countdown, but the loop above is still
  // restarted.
  if (held != 0 || count == 0) return;
  // The countdown only runs once the last random sample has stopped, so each delay starts after a
  // sample ends.
  if (current >= 0 && sounds[current] != nullptr && sounds[current]->playing() != 0) return;
  countdown -= 1.0f;
  if (countdown > 0.0f) return;
  PlayRandom();
  countdown = NextDelay();
}

void Ambient::PlayRandom() {
  if (count == 0) return;
  current = random_.Next() % count;
  if (distance != 0) {
    random_.Next();  // drawn and not used
    random_.Next();
  }
  if (sounds[current] != nullptr) sounds[current]->play(0, soundVolume, -1, 0);
}
