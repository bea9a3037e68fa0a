// The CD-audio tracks decode as OGG Vorbis, last at least a minute, are not clipped and loop cleanly.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "asset_files.h"

namespace {

struct Track {
  int channels = 0, rate = 0;
  std::vector<float> left, right;
  std::map<std::string, std::string> tags;
};

Track decode(const std::filesystem::path& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error(path.string() + ": not OGG Vorbis");
  Track t;
  vorbis_info* info = ov_info(&vf, -1);
  t.channels = info->channels;
  t.rate = static_cast<int>(info->rate);
  vorbis_comment* vc = ov_comment(&vf, -1);
  for (int i = 0; i < vc->comments; ++i) {
    std::string c(vc->user_comments[i], vc->comment_lengths[i]);
    auto eq = c.find('=');
    if (eq != std::string::npos) t.tags[c.substr(0, eq)] = c.substr(eq + 1);
  }
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    t.left.insert(t.left.end(), pcm[0], pcm[0] + n);
    t.right.insert(t.right.end(), pcm[t.channels > 1 ? 1 : 0], pcm[t.channels > 1 ? 1 : 0] + n);
  }
  ov_clear(&vf);
  return t;
}

std::string trackName(int n) { return std::string("track") + (n < 10 ? "0" : "") + std::to_string(n) + ".ogg"; }

class MusicTrack : public testing::TestWithParam<int> {};

TEST_P(MusicTrack, LastsAMinuteAndIsNeitherClippedNorSilent) {
  Track t = decode(assets::root() / "music" / trackName(GetParam()));
  EXPECT_EQ(t.channels, 2);
  ASSERT_GT(t.rate, 0);
  double seconds = t.left.size() / double(t.rate);
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 150.0);
  float peak = 0;
  double energy = 0;
  for (float v : t.left) {
    peak = std::max(peak, std::fabs(v));
    energy += v * v;
  }
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.3f);
  EXPECT_GT(20 * std::log10(std::sqrt(energy / t.left.size()) + 1e-12), -35.0);
  EXPECT_EQ(t.tags["LOOPSTART"], "0");
  EXPECT_EQ(t.tags["LOOPLENGTH"], std::to_string(t.left.size()));
}

// Played in a loop, the end flows into the start: the level near the seam matches the level around
// it (no sudden silence or burst) and the jump across it is no bigger than the music's own steps.
TEST_P(MusicTrack, LoopsWithoutAGapOrClick) {
  Track t = decode(assets::root() / "music" / trackName(GetParam()));
  size_t n = t.left.size(), window = static_cast<size_t>(t.rate) / 10;
  ASSERT_GT(n, 4 * window);
  auto rms = [&](size_t from) {
    double e = 0;
    for (size_t i = 0; i < window; ++i) e += t.left[(from + i) % n] * t.left[(from + i) % n];
    return std::sqrt(e / window);
  };
  double across = rms(n - window / 2), before = rms(n - 3 * window), after = rms(window);
  EXPECT_GT(across, 0.3 * std::min(before, after));
  auto error = [&](size_t i) {  // straight-line prediction error of sample i, round the loop
    return std::fabs(2 * t.left[(i + n - 1) % n] - t.left[(i + n - 2) % n] - t.left[i % n]);
  };
  std::vector<float> errors;
  for (size_t i = 2; i < n; i += 3) errors.push_back(error(i));
  std::sort(errors.begin(), errors.end());
  float rare = errors[errors.size() * 999 / 1000];
  EXPECT_LE(error(0), rare);
  EXPECT_LE(error(1), rare);
}

INSTANTIATE_TEST_SUITE_P(Assets, MusicTrack, testing::Range(2, 16));

TEST(Music, ManifestNamesEveryRole) {
  auto keys = assets::readKeys(assets::root() / "manifest.txt");
  std::set<std::string> roles;
  for (const auto& e : keys["tracks"]) roles.insert(assets::split(e, ',')[1]);
  for (const char* r : {"menu", "credits", "story", "closing", "level 1", "level 10"}) EXPECT_TRUE(roles.count(r)) << r;
}

}  // namespace
