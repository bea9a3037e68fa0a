#pragma once
// The generator's work list: each job makes one asset or a small family of them.
#include <functional>
#include <string>
#include <vector>

#include "core/output.h"

namespace assetgen {

struct Job {
  std::string category;  // palette, sprites, fonts, sounds, music, bitmaps, video
  std::string name;
  std::function<void(Output&)> run;
  int weight = 1;  // rough cost, so the heavy jobs start first
};
using JobList = std::vector<Job>;

void addPaletteJobs(JobList& jobs);
void addSpriteJobs(JobList& jobs);
void addSceneryJobs(JobList& jobs);
void addFontJobs(JobList& jobs);
void addSoundJobs(JobList& jobs);
void addMusicJobs(JobList& jobs);
void addBitmapJobs(JobList& jobs);
void addVideoJobs(JobList& jobs);

}  // namespace assetgen
