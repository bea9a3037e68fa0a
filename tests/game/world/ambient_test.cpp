// Ambient sets: the background loop and the random one-shots.
#include <gtest/gtest.h>

#include "pendra/sound.h"
#include "talvek/plat/text.h"
#include "talvek/core.h"
#include "world/ambient.h"
#include "silent_wav.h"
#include "world_test_support.h"

namespace {

using world_test::WriteFile;

// Writes silent samples of 0.5 s, 0.05 s and 30 s under sounds/ in the current folder. TearDown
// quits the set and stops every sound, so nothing keeps playing into the next test.
class AmbientSet : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder("");
    WriteFile("sounds/hum.wav", testing_support::SilentWav(0.5));
    WriteFile("sounds/drip.wav", testing_support::SilentWav(0.05));
    WriteFile("sounds/long.wav", testing_support::SilentWav(30));
  }
  void TearDown() override {
    ambient.quit();
    Sounds::stop_all();
  }
  // Steps until the first random sample plays; the number of steps.
  int StepsToFirstSample(int limit) {
    for (int step = 1; step <= limit; ++step) {
      ambient.Step();
      if (ambient.current >= 0) return step;
    }
    return -1;
  }
  Ambient ambient;
};

// Loop "hum" at volume 50, one-shots at volume 40 with a 20 to 100 delay, and a single random
// sample, "drip".
const char* kFullSet =
    "am_sound:\nhum\nam_volume:\n50\nsnd_volume:\n40\nsnd_distance:\n0\n"
    "snd_min_delay:\n20.0\nsnd_max_delay:\n100.0\nsnd_list:\ndrip\n";

// The expected volumes match percent * 65535 / 100 in integer arithmetic: 50 gives 32767 and 40
// gives 26214.
TEST_F(AmbientSet, InitReadsTheSetAndStartsTheLoop) {
  WriteFile("set", kFullSet);
  ambient.init("set");
  EXPECT_EQ(ambient.active, 1);
  EXPECT_EQ(ambient.loopVolume, 32767);
  EXPECT_EQ(ambient.soundVolume, 26214);
  EXPECT_EQ(ambient.count, 1);
  ASSERT_NE(ambient.loop, nullptr);
  EXPECT_TRUE(ambient.loop->playing());
  EXPECT_FLOAT_EQ(ambient.minDelay, 20.0f);
}

// Each init restarts the wait, so four rounds check four separate draws. Every draw must land
// between 100 and 189 steps.
TEST_F(AmbientSet, TheFirstRandomSampleComesAfterTheLongestDelayPlusUpTo89Ticks) {
  WriteFile("set", kFullSet);
  for (int round = 0; round < 4; ++round) {
    ambient.init("set");
    int steps = StepsToFirstSample(300);
    EXPECT_GE(steps, 100) << "round " << round;
    EXPECT_LE(steps, 189) << "round " << round;
  }
}

// When a sample ends is the sound device's business: the set's draws must not move the game's
// random numbers, or a recorded demo would play back differently on a slower machine.
TEST_F(AmbientSet, ItsRandomSamplesLeaveTheGamesRandomNumbersAlone) {
  // Srand(77) is followed by one Rand to learn the first value, then the generator is reseeded. If
  // the set's own draws used the game's generator, the next Rand after 300 or more steps would
  // differ from that value.
  WriteFile("set", "snd_min_delay:\n0\nsnd_max_delay:\n1\nsnd_distance:\n1\nsnd_list:\ndrip\nhum\n");
  plat::text::Srand(77);
  int expected = plat::text::Rand();
  plat::text::Srand(77);
  ambient.init("set");
  ASSERT_GT(StepsToFirstSample(200), 0);
  for (int i = 0; i < 300; ++i) ambient.Step();
  EXPECT_EQ(plat::text::Rand(), expected);
}

// The 30-second sample outlasts the 50 steps, so the countdown must hold its value the whole time.
TEST_F(AmbientSet, WhileARandomSamplePlaysTheCountdownStandsStill) {
  WriteFile("set", "snd_min_delay:\n0\nsnd_max_delay:\n1\nsnd_list:\nlong\n");
  ambient.init("set");
  ASSERT_GT(StepsToFirstSample(200), 0);
  ASSERT_TRUE(ambient.sounds[0]->playing());
  float waiting = ambient.countdown;
  for (int i = 0; i < 50; ++i) ambient.Step();
  EXPECT_EQ(ambient.countdown, waiting);
}

// Step restarts a loop that has stopped. With an empty list no random sample is ever chosen, so
// current stays -1.
TEST_F(AmbientSet, ASetWithoutRandomSamplesPlaysOnlyItsLoop) {
  WriteFile("set", "am_sound:\nhum\nam_volume:\n100\n");
  ambient.init("set");
  EXPECT_EQ(ambient.count, 0);
  ambient.loop->stop();
  ambient.Step();
  EXPECT_TRUE(ambient.loop->playing()) << "a stopped loop starts again";
  EXPECT_EQ(ambient.current, -1);
}

TEST_F(AmbientSet, ASetWithoutALoopPlaysOnlyRandomSamples) {
  WriteFile("set", "snd_min_delay:\n0\nsnd_max_delay:\n0\nsnd_list:\ndrip\n");
  ambient.init("set");
  EXPECT_EQ(ambient.loop, nullptr);
  EXPECT_GT(StepsToFirstSample(200), 0);
}

// Switching to a missing set stops the loaded one, clears active and the loop, and Step must still
// run with nothing loaded.
TEST_F(AmbientSet, AMissingSetLeavesTheAmbienceSilent) {
  WriteFile("set", kFullSet);
  ambient.init("set");
  ambient.init("no_such_set");
  EXPECT_EQ(ambient.active, 0);
  EXPECT_EQ(ambient.loop, nullptr);
  ambient.Step();
}

// With zero delays a sample would start at once, yet held = 1 keeps every step silent for 200
// steps.
TEST_F(AmbientSet, HeldSetsPlayNoRandomSamples) {
  WriteFile("set", "snd_min_delay:\n0\nsnd_max_delay:\n0\nsnd_list:\ndrip\n");
  ambient.init("set");
  ambient.held = 1;
  EXPECT_EQ(StepsToFirstSample(200), -1);
}

}  // namespace

namespace {

// The log named by vqeGetLogName must contain each call written as its signature, with the set
// name in quotes.
TEST_F(AmbientSet, UnderADebuggerInitAndQuitAreLogged) {
  WriteFile("set", kFullSet);
  ambient.init("set");
  ambient.quit();
  std::string log = testing_support::ReadFile(vqeGetLogName());
  EXPECT_NE(log.find("void Ambient::init(\"set\")"), std::string::npos);
  EXPECT_NE(log.find("void Ambient::quit()"), std::string::npos);
}

}  // namespace
