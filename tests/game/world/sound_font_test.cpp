// The sample list with its volumes, and the bitmap fonts.
#include <gtest/gtest.h>

#include "pendra/screen.h"
#include "pendra/sound.h"
#include "world/font.h"
#include "world/sound_registry.h"
#include "silent_wav.h"
#include "world_test_support.h"

namespace {

using world_test::WorldTest;
using world_test::WriteFile;

class SampleList : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Gives every name in the sample lists a silent wav under sounds/ so LoadSamples finds a file
    // for each entry.
    for (const char* name : {"klik", "okno01", "pila", "friend"}) WriteFile(std::string("sounds/") + name + ".wav", testing_support::SilentWav(1));
  }
  void TearDown() override {
    // Stopping every sound before the base teardown keeps no sample playing into the next test.
    Sounds::stop_all();
    WorldTest::TearDown();
  }
};

TEST_F(SampleList, VolumesComeFromAPercentToken) {
  // Entry tokens are split by commas or blanks; the first is the name and the last number is the
  // percentage.
  WriteFile("samples", "samples:\nklik,30\nokno01,50\npila\nfriend 20 75\n");
  LoadSamples();
  // lastSample is the index of the last entry, so four entries give 3.
  EXPECT_EQ(theWorld->lastSample, 3);
  // Volume is the percentage of 65535, truncated: 30 percent gives 19660.5, stored as 19660; 50
  // gives 32767 and 75 gives 49151.
  EXPECT_EQ(theWorld->sampleVolume[0], 19660);
  EXPECT_EQ(theWorld->sampleVolume[1], 32767) << "50 percent";
  EXPECT_EQ(theWorld->sampleVolume[2], 65535) << "no token: full volume";
  EXPECT_EQ(theWorld->sampleVolume[3], 49151) << "the last percentage wins";
}

TEST_F(SampleList, NamesAreFoundInAnyCaseAndUnknownOnesGiveSampleZero) {
  WriteFile("samples", "samples:\nklik\nokno01\npila\n");
  LoadSamples();
  // Lookup ignores case; 0 is the answer both for the first sample and for any name not found.
  EXPECT_EQ(SampleId("OKNO01"), 1);
  EXPECT_EQ(SampleId("pila"), 2);
  EXPECT_EQ(SampleId("pil"), 0) << "the whole name must match";
  EXPECT_EQ(SampleId("nothing"), 0);
}

TEST_F(SampleList, WithoutSamplesEveryNameIsSilent) {
  WriteFile("samples", "samples:\n");
  LoadSamples();
  // An empty list leaves lastSample at -1, and PlaySound must cope with having no samples at all.
  EXPECT_EQ(theWorld->lastSample, -1);
  EXPECT_EQ(SampleId("klik"), 0);
  PlaySound("klik");  // nothing to play, nothing breaks
}

TEST_F(SampleList, LoopsPlayOnceAndStopByName) {
  WriteFile("samples", "samples:\nklik\npila\nfriend\n");
  LoadSamples();
  PlaySoundLoop("pila");
  PlaySoundLoop("pila");
  ASSERT_TRUE(theWorld->samples[1]->playing());
  PlaySoundLoop("friend");
  // StopLoopingSounds stops every loop that was started, regardless of name.
  StopLoopingSounds();
  EXPECT_FALSE(theWorld->samples[1]->playing());
  EXPECT_FALSE(theWorld->samples[2]->playing());
}

TEST_F(SampleList, MoreThan101SamplesAreRefusedWithAWarning) {
  std::string list = "samples:\n";
  for (int i = 0; i < 103; ++i) list += "klik\n";
  WriteFile("samples", list);
  LoadSamples();
  // Of 103 entries only indices 0 to 100 are kept; each of the two refused entries raises its own
  // warning.
  EXPECT_EQ(theWorld->lastSample, 100);
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Too many samples opended", "Too many samples opended"}));
}

class Fonts : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Glyphs: 0 "A" (3 wide), 1 space (5 wide), 2 "B" (4 wide), 3 "A" again (9 wide).
    auto* sprite = new Sprite;
    std::vector<uint8_t> picture(9 * 7, 1);
    // Every frame is 7 rows of pixel value 1 cut from a 9-pixel-wide picture, so only the glyph
    // widths differ.
    for (int width : {3, 5, 4, 9}) sprite->add_frame(picture.data(), 9, 0, 0, width, 7, 0, 0, 0);
    PutSprite(10, sprite);
    // which_space names glyph 1 as the space, and the word "space" in the character list stands
    // for the blank character.
    WriteFile("fontsTest", "which_space:\n1\nCHARS:\nA\nspace\nB\nA\n");
    LoadFont(font, "fontsTest", sprite);
  }
  Font font;
};

TEST_F(Fonts, LoadingReadsTheGlyphsAndTheSpace) {
  EXPECT_EQ(font.loaded, 1);
  EXPECT_EQ(font.glyphCount, 4);
  EXPECT_EQ(font.spaceIndex, 1);
  EXPECT_EQ(font.glyphChars[1], ' ');
  EXPECT_EQ(font.glyphChars[2], 'B');
}

TEST_F(Fonts, WidthsAddUpAndTheFirstGlyphOfACharacterWins) {
  // Two glyphs draw "A"; the first one, 3 wide, is chosen over the 9-wide one.
  EXPECT_EQ(TextWidth(font, "A"), 3);
  EXPECT_EQ(TextWidth(font, "A B"), 3 + 5 + 4);
  // TextWidth formats printf-style first, giving "B7"; the 7 has no glyph and adds nothing,
  // leaving the 4 of "B".
  EXPECT_EQ(TextWidth(font, "%s%d", "B", 7), 4) << "formatted first; 7 has no glyph";
}

TEST_F(Fonts, MissingGlyphsAreSkippedWithoutAGap) {
  std::vector<uint8_t> pixels(40 * 10, 0);
  Screen screen;
  screen.init(pixels.data(), 40, 10, 40, 0);
  DrawText(font, 0, 0, &screen, "A?B");
  // "A" covers columns 0..2 and "B" follows at once: 3..6.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x)], 1) << x;
  // Column 7 staying 0 shows the unknown "?" took no width at all.
  EXPECT_EQ(pixels[7], 0);
  std::fill(pixels.begin(), pixels.end(), 0);
  DrawText(font, 0, 0, &screen, " B");
  EXPECT_EQ(pixels[0], 0) << "the space glyph moves the pen without drawing";
  // The 5-wide space glyph puts B at column 5 while leaving columns 0 to 4 untouched.
  EXPECT_EQ(pixels[5], 1);
}

}  // namespace
