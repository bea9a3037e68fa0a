#include "pendra/sound.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/data_files.h"
#include "pendra/cd.h"
#include "test_files.h"

namespace {

// A short 16-bit mono PCM WAV of silence.
std::string TinyWav() {
  const uint32_t samples = 2205, rate = 22050, dataBytes = samples * 2;
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wav += "data";
  u32(dataBytes);
  wav.append(dataBytes, '\0');
  return wav;
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile("DataW/sounds/pocisk_uderza.wav", TinyWav());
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
  std::string log = ReadTestFile(std::getenv("TALVEK_MSGBOX_LOG"));
  EXPECT_NE(log.find("sounds/no_such_sound.wav"), std::string::npos) << log;
}

TEST_F(SoundTest, VolumesAreClampedToTheirRange) {
  Sounds::set_sound_volume(70000);
  EXPECT_EQ(Sounds::sound_volume(), 65535);
  Sounds::set_music_volume(-3);
  EXPECT_EQ(Sounds::music_volume(), 0);
  Sounds::set_sound_volume(65535);
  Sounds::set_music_volume(65535);
}

TEST_F(SoundTest, MissingMusicTrackIsSilence) {
  CD::init();
  EXPECT_FALSE(CD::play(6, 1));
  EXPECT_EQ(CD::playing(), 0);
  WriteTestFile("DataW/music/track07.ogg", "not an ogg file");
  EXPECT_FALSE(CD::play(7, 1));
  CD::stop();
  EXPECT_EQ(CD::playing(), 0);
}

}  // namespace
