// Sound jobs: each sample is made, cleaned, looped when it must loop, normalised and written as a
// WAV file named after it in lower case.
#include "audio/sounds.h"
#include "audio/wav.h"
#include "core/jobs.h"
#include "core/sprite.h"

namespace assetgen {
namespace {

void writeSound(Output& out, const SoundSpec& spec) {
  Signal s = spec.make(out.rng("sound " + spec.name).next());
  removeDc(s);
  if (spec.loop) makeLoop(s, 0.25f);
  else fadeEdges(s, 0.002f, 0.01f);
  normalise(s, spec.level);
  std::string file = "sounds/" + spriteFileStem(spec.name) + ".wav";
  out.writeBinary(file, wavBytes(s));
  out.recordSound(spec.name, file);
}

}  // namespace

void addSoundJobs(JobList& jobs) {
  for (const auto* list : {&gameSounds(), &ambientSounds()})
    for (const SoundSpec& spec : *list) jobs.push_back({"sounds", spec.name, [&spec](Output& out) { writeSound(out, spec); }});
}

}  // namespace assetgen
