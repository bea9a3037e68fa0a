// Every sample the game plays is a decodable WAV of sane length and level, and the looping ones
// loop without a click.
#include <gtest/gtest.h>

#include <cmath>

#include "asset_files.h"
#include "inventory.h"

namespace {

assets::Wav load(const std::string& name) { return assets::readWav(assets::root() / "sounds" / (assets::lowerCase(name) + ".wav")); }

class Sample : public testing::TestWithParam<std::string> {};

TEST_P(Sample, IsMono16BitPcmOfSaneLengthAndLevel) {
  assets::Wav w = load(GetParam());
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 22050);
  double seconds = w.samples.size() / 22050.0;
  EXPECT_GE(seconds, 0.02);
  EXPECT_LE(seconds, 10.0);
  int peak = 0;
  double energy = 0;
  for (int16_t s : w.samples) {
    peak = std::max(peak, std::abs(int(s)));
    energy += double(s) * s;
  }
  double rmsDb = 20 * std::log10(std::sqrt(energy / w.samples.size()) / 32768 + 1e-12);
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(peak, 32768 / 4) << "too quiet";
  EXPECT_GT(rmsDb, -40) << "nearly silent";
}

INSTANTIATE_TEST_SUITE_P(Assets, Sample, testing::ValuesIn(inventory::samples()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class LoopingSample : public testing::TestWithParam<std::string> {};

// Played round, the first sample follows the last as any sample follows the two before it: the
// error of a straight-line prediction across the seam is no worse than the signal's own rare jumps.
TEST_P(LoopingSample, RunsFromItsEndStraightIntoItsStart) {
  assets::Wav w = load(GetParam());
  const auto& s = w.samples;
  ASSERT_GT(s.size(), 1000u);
  auto error = [&](size_t i) {  // prediction error of sample i, indices taken round the loop
    size_t n = s.size();
    return std::abs(2 * s[(i + n - 1) % n] - s[(i + n - 2) % n] - s[i % n]);
  };
  std::vector<int> errors;
  for (size_t i = 2; i < s.size(); ++i) errors.push_back(error(i));
  std::sort(errors.begin(), errors.end());
  int rare = errors[errors.size() * 999 / 1000];
  EXPECT_LE(error(0), rare) << GetParam();
  EXPECT_LE(error(1), rare) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Assets, LoopingSample, testing::ValuesIn(inventory::loopingSamples()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Sounds, ManifestListsTheAmbientSoundsOfEveryTheme) {
  auto keys = assets::readKeys(assets::root() / "manifest.txt");
  int loops = 0;
  for (const auto& e : keys["sounds"]) {
    auto name = assets::split(e, ',')[0];
    if (name.rfind("am_", 0) == 0) ++loops;
    EXPECT_NO_THROW(assets::readWav(assets::root() / assets::split(e, ',')[1])) << e;
  }
  EXPECT_GE(loops, 3);
}

}  // namespace
