// Sound jobs: each sample is made, cleaned, looped when it must loop, normalised and written as a
// WAV file named after it in lower case.
#include "audio/sounds.h"
#include "audio/wav.h"
#include "core/jobs.h"
#include "core/sprite.h"

namespace assetgen {
namespace {

void writeSound(Output& out, const SoundSpec& sound) {
  Signal s = sound.make(out.rng("sound " + sound.name).next());
  removeDc(s);
  if (sound.loop) makeLoop(s, 0.25f);
  else fadeEdges(s, 0.002f, 0.01f);
  normalise(s, sound.level);
  std::string file = "sounds/" + spriteFileStem(sound.name) + ".wav";
  out.writeBinary(file, wavBytes(s));
  out.recordSound(sound.name, file);
}

}  // namespace

void addSoundJobs(JobList& jobs) {
  for (const auto* list : {&gameSounds(), &ambientSounds(), &menuSounds()})
    for (const SoundSpec& sound : *list) jobs.push_back({"sounds", sound.name, [&sound](Output& out) { writeSound(out, sound); }});
}

}  // namespace assetgen
