/*
 * Keeps the world's sample table. LoadSamples fills theWorld->samples and sampleVolume from the
 * "samples" list, and every play and stop call finds its sample by name through SampleId.
 * lastSample bounds that scan and is -1 while no samples are loaded; ReleaseSamples deletes them
 * and sets it back to -1.
 */
#include "world/sound_registry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/report.h"
#include "murrel/text.h"
#include "pendra/sound.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/tokens.h"
#include "world/warnings.h"

namespace {

constexpr int kFullVolume = 65535;

// A volume token: a number in percent.
bool IsNumber(const char* token) {
  char* end = nullptr;
  std::strtod(token, &end);
  // The whole token must parse as a number, so "50%" is not a volume.
  return end != token && *end == '\0';
}

int VolumeOf(const Tokens& tokens) {
  int volume = kFullVolume;
  for (int i = 1; i < tokens.Count(); ++i)
    if (IsNumber(tokens[i]))
      volume = static_cast<int>(std::trunc(std::strtod(tokens[i], nullptr) * 0.01 * 65535.0));
  return volume;
}

// The name a sample was loaded under: its own name up to the first " (".
bool NameMatches(const Sample& sample, const char* name) {
  const char* own = sample.name();
  const char* cut = std::strstr(own, " (");
  // A sample named "boom (x)" matches "boom"; the equal-length test keeps "boo" from matching it
  // as a prefix.
  size_t length = cut != nullptr ? static_cast<size_t>(cut - own) : std::strlen(own);
  return std::strlen(name) == length && plat::text::CompareNoCase({own, length}, name) == 0;
}

// The sample a name plays and its volume; null when there are no samples.
Sample* SampleOf(const char* name, int& volume) {
  if (theWorld == nullptr || theWorld->lastSample < 0) return nullptr;
  // SampleId gives 0 for an unknown name, so such a name reaches sample 0.
  int id = SampleId(name);
  volume = theWorld->sampleVolume[id];
  return theWorld->samples[id];
}

void Play(const char* name, bool onlyWhenIdle, int loop) {
  int volume = 0;
  Sample* sample = SampleOf(name, volume);
  if (sample == nullptr || (onlyWhenIdle && sample->playing() != 0)) return;
  sample->play(0, volume, -1, loop);
}

}  // namespace

void LoadSamples() {
  Text list;
  if (!list.load("samples")) contracts::ReportProblem(list.last_error());
  int entries = list.size("samples");
  if (entries < 1 && list.last_error().empty())
    contracts::ReportProblem("\"samples\" lists no sounds (an empty or damaged file?)");
  theWorld->lastSample = -1;
  for (int i = 0; i < entries; ++i) {
    // Entries past kSampleSlots only warn; the table keeps the first ones.
    if (i >= kSampleSlots) {
      GameWarning("Too many samples opended");
      continue;
    }
    Tokens tokens = ListLineTokens(list.string("samples", i));
    Sample* sample = new Sample;
    // A line without tokens still gets a Sample, left unloaded.
    if (tokens.Count() > 0) sample->load(tokens[0]);
    theWorld->samples[i] = sample;
    theWorld->sampleVolume[i] = VolumeOf(tokens);
  }
  // lastSample is clamped to the last slot when the list is longer than the table.
  if (entries > 0) theWorld->lastSample = entries > kSampleSlots ? kSampleSlots - 1 : entries - 1;
}

void ReleaseSamples() {
  for (Sample*& sample : theWorld->samples) {
    delete sample;
    sample = nullptr;
  }
  theWorld->lastSample = -1;
}

int32_t SampleId(const char* name) {
  if (theWorld == nullptr || name == nullptr) return 0;
  for (int id = 0; id <= theWorld->lastSample && id < kSampleSlots; ++id) {
    const Sample* sample = theWorld->samples[id];
    if (sample != nullptr && NameMatches(*sample, name)) return id;
  }
  return 0;
}

void PlaySound(const char* name) { Play(name, false, 0); }
void PlaySoundOnce(const char* name) { Play(name, true, 0); }
void PlaySoundLoop(const char* name) { Play(name, true, 1); }

void StopSound(const char* name) {
  int volume = 0;
  if (Sample* sample = SampleOf(name, volume)) sample->stop();
}

void StopLoopingSounds() {
  for (const char* name : {"pila", "pila_big", "wiertolet", "wiertolet2", "kamienne_wiertla", "friend",
                           "kamienie", "wlot_statkow"})
    StopSound(name);
}
