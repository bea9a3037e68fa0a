#pragma once
// The sample list: sound names to samples and their volumes, played by name.
#include <cstdint>

// Reads "samples": one sample per entry, an optional later number its volume in percent.
void LoadSamples();
// Deletes every sample.
void ReleaseSamples();
// The first sample of that name (letter case ignored); 0 when none matches.
int32_t SampleId(const char* name);
void PlaySound(const char* name);
// Only when the sample is not playing already.
void PlaySoundOnce(const char* name);
// Starts it looping when it is not playing.
void PlaySoundLoop(const char* name);
void StopSound(const char* name);
// Stops the looping machine, friend and stone sounds.
void StopLoopingSounds();
