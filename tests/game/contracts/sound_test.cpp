/*
 * Tests Sample and Sounds against a short silent WAV placed in the data folder, and CD music
 * against a missing track and an unreadable one. The fixture stops all channels afterwards because
 * the Sounds state is static.
 */
#include "pendra/sound.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/data_files.h"
#include "pendra/cd.h"
#include "silent_wav.h"
#include "test_files.h"

namespace {

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile("DataW/sounds/pocisk_uderza.wav", testing_support::SilentWav(0.1));
    contracts::SetDataFolder("DataW");
  }
  void TearDown() override {
    Sounds::stop_all();
    contracts::SetDataFolder("");
  }
};

TEST_F(SoundTest, SampleKeepsItsFileInItsNameAndPlaysOnAChannel) {
  Sample sample;
  ASSERT_TRUE(sample.load("POCISK_UDERZA"));
  // The upper-case name resolves to the lower-case file under sounds/ with .wav added, and name()
  // shows both.
  EXPECT_STREQ(sample.name(), "POCISK_UDERZA (sounds/pocisk_uderza.wav)");
  int channel = sample.play(0, 65535, -1, 1);
  EXPECT_GE(channel, 0);
  EXPECT_TRUE(sample.playing()) << "a looping sample plays until stopped";
  sample.stop();
  EXPECT_FALSE(sample.playing());
  sample.play(0, 32767, -1, 1);
  Sounds::stop_all();
  EXPECT_FALSE(sample.playing());
}

TEST_F(SoundTest, MissingSampleIsSilentAndReported) {
  Sample sample;
  EXPECT_FALSE(sample.load("no_such_sound"));
  EXPECT_EQ(sample.play(0, 65535, -1, 0), -1);
  EXPECT_FALSE(sample.playing());
  // The failure report is read back from the message-box log file named by TALVEK_MSGBOX_LOG.
  std::string log = ReadTestFile(std::getenv("TALVEK_MSGBOX_LOG"));
  EXPECT_NE(log.find("sounds/no_such_sound.wav"), std::string::npos) << log;
}

TEST_F(SoundTest, VolumesAreClampedToTheirRange) {
  Sounds::set_sound_volume(70000);
  EXPECT_EQ(Sounds::sound_volume(), 65535);
  Sounds::set_music_volume(-3);
  EXPECT_EQ(Sounds::music_volume(), 0);
  // Restores full volumes, since these settings outlive the test.
  Sounds::set_sound_volume(65535);
  Sounds::set_music_volume(65535);
}

TEST_F(SoundTest, MissingMusicTrackIsSilence) {
  CD::init();
  EXPECT_FALSE(CD::play(6, 1));
  EXPECT_EQ(CD::playing(), 0);
  // A track file that exists but is not OGG fails just like a missing one and leaves nothing
  // playing.
  WriteTestFile("DataW/music/track07.ogg", "not an ogg file");
  EXPECT_FALSE(CD::play(7, 1));
  CD::stop();
  EXPECT_EQ(CD::playing(), 0);
}

}  // namespace
