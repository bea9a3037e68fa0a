// The CD-audio tracks: menu, credits, story, closing and one per level, composed from styles and
// encoded as OGG Vorbis.

#include "core/jobs.h"
#include "music/composer.h"
#include "music/instruments.h"
#include "music/mixer.h"
#include "music/ogg.h"

namespace assetgen {
namespace {

// Each scale is seven semitone offsets from the root.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// Pairs a CD track number and the role it is recorded under with the style that compose works
// from.
struct TrackPlan {
  int number;
  std::string role;
  TrackStyle style;
};

// Each track number also names its file and keys its rng, so renumbering a plan changes both the
// file and the music it gets.
std::vector<TrackPlan> plans() {
  return {
      {2, "menu", {"Storm Reach", 100, 45, kMinor, {{0, 5, 2, 6, 0, 5, 3, 4}, {5, 3, 0, 4, 5, 3, 6, 4}}, DrumStyle::Halftime, true, true, false, 0.5f}},
      {3, "credits", {"Autorzy", 112, 48, kMajor, {{0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 1, 4}}, DrumStyle::Rock, true, true, true, 0.6f}},
      {4, "story", {"Dziennik", 70, 43, kMinor, {{0, 5, 3, 4, 0, 5, 6, 4}, {3, 4, 0, 5, 3, 6, 4, 4}}, DrumStyle::None, false, true, true, 0.3f}},
      {5, "closing", {"Powrot", 84, 46, kMajor, {{0, 3, 4, 0, 5, 3, 4, 4}, {3, 0, 4, 5, 3, 0, 1, 4}}, DrumStyle::Halftime, true, true, true, 0.4f}},
      {6, "level 1", {"Jaskinie", 96, 40, kMinor, {{0, 0, 5, 6, 0, 0, 3, 4}, {5, 6, 0, 4, 5, 6, 3, 4}}, DrumStyle::Tribal, true, true, false, 0.45f}},
      {7, "level 2", {"Zejscie", 104, 42, kDorian, {{0, 3, 0, 6, 0, 3, 4, 6}, {3, 4, 0, 0, 3, 4, 6, 4}}, DrumStyle::Rock, true, true, false, 0.5f}},
      {8, "level 3", {"Dzungla", 112, 43, kDorian, {{0, 0, 3, 3, 6, 6, 4, 4}, {3, 6, 0, 4, 3, 6, 0, 4}}, DrumStyle::Tribal, true, true, true, 0.55f}},
      {9, "level 4", {"Odliczanie", 132, 41, kMinor, {{0, 5, 6, 4, 0, 5, 6, 4}, {3, 4, 5, 6, 3, 4, 6, 4}}, DrumStyle::Machine, true, true, false, 0.6f}},
      {10, "level 5", {"Baza", 124, 45, kMinor, {{0, 0, 6, 6, 5, 5, 4, 4}, {5, 6, 0, 4, 5, 6, 3, 4}}, DrumStyle::Machine, true, true, false, 0.5f}},
      {11, "level 6", {"Rdzen", 120, 44, kPhrygian, {{0, 1, 0, 6, 0, 1, 5, 6}, {5, 6, 0, 1, 5, 6, 3, 4}}, DrumStyle::Machine, true, true, false, 0.5f}},
      {12, "level 7", {"Gleboko", 92, 38, kMinor, {{0, 5, 0, 3, 0, 5, 6, 4}, {3, 3, 5, 5, 6, 6, 4, 4}}, DrumStyle::Halftime, true, true, true, 0.4f}},
      {13, "level 8", {"Kwasowe deszcze", 108, 40, kDorian, {{0, 6, 5, 6, 0, 6, 3, 4}, {5, 3, 6, 4, 5, 3, 6, 4}}, DrumStyle::Rock, true, true, false, 0.55f}},
      {14, "level 9", {"Klucze", 116, 47, kMinor, {{0, 3, 5, 4, 0, 3, 6, 4}, {5, 6, 3, 4, 5, 6, 0, 4}}, DrumStyle::Rock, true, true, true, 0.6f}},
      {15, "level 10", {"Legowisko", 140, 40, kPhrygian, {{0, 1, 0, 1, 5, 6, 5, 4}, {0, 1, 3, 1, 5, 6, 4, 4}}, DrumStyle::Machine, true, true, false, 0.65f}},
  };
}

// Zero-pads to two digits: 2 gives music/track02.ogg and 15 gives music/track15.ogg.
std::string trackFile(int n) { return std::string("music/track") + (n < 10 ? "0" : "") + std::to_string(n) + ".ogg"; }

void writeTrack(Output& out, const TrackPlan& plan) {
  // The rng is keyed by the track number, not by the plan's position. compose gets seed and
  // renderScore gets seed + 1, so the two steps get different seeds.
  uint64_t seed = out.rng("track " + std::to_string(plan.number)).next();
  Score score = compose(plan.style, seed);
  Stereo audio = renderScore(score, seed + 1);
  std::string file = trackFile(plan.number);
  // The low 32 bits of the same seed become the Ogg stream serial. The quality is fixed at 0.25
  // for every track.
  out.writeBinary(file, encodeOgg(audio, kMusicRate, plan.style.title, static_cast<uint32_t>(seed), 0.25f));
  // The track is recorded only after its file has been written.
  out.recordTrack(plan.number, plan.role, file);
}

}  // namespace

void addMusicJobs(JobList& jobs) {
  // One job per plan, named after its file. The lambda captures the plan by value because plans()
  // returns a temporary vector.
  for (const TrackPlan& p : plans()) jobs.push_back({"music", trackFile(p.number), [p](Output& out) { writeTrack(out, p); }, 10});
}

}  // namespace assetgen
