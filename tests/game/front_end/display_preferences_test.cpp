// The display extras kept between runs: what a first run finds, what is stored comes back, the
// command line changes only what it names, and a damaged value falls back to the default.
#include <gtest/gtest.h>

#include "shell/display_preferences.h"
#include "shell/product_key.h"

namespace {

TEST(DisplayPreferences, AFirstRunHasTheOriginalDisplay) {
  EXPECT_EQ(LoadDisplayPreferences(), DisplayPreferences{});
  EXPECT_EQ(DisplayPreferences{}.scale, pendra::ScaleMode::Integer);
  EXPECT_FALSE(DisplayPreferences{}.fullScreen);
  EXPECT_EQ(DisplayPreferences{}.screenshotKey, "F12");
}

TEST(DisplayPreferences, WhatIsStoredComesBackInTheNextRun) {
  DisplayPreferences chosen{pendra::ScaleMode::Fit, true, "Print Screen"};
  StoreDisplayPreferences(chosen);
  EXPECT_EQ(LoadDisplayPreferences(), chosen);
}

TEST(DisplayPreferences, TheCommandLineChangesOnlyWhatItNames) {
  DisplayPreferences remembered{pendra::ScaleMode::Fit, true, "S"};
  DisplayRequest request;
  request.scale = pendra::ScaleMode::Aspect43;
  DisplayPreferences result = WithRequest(remembered, request);
  EXPECT_EQ(result.scale, pendra::ScaleMode::Aspect43);
  EXPECT_TRUE(result.fullScreen);
  EXPECT_EQ(result.screenshotKey, "S");
}

TEST(DisplayPreferences, ValuesNotUnderstoodFallBackToTheDefaults) {
  HKEY key = OpenProductSubkey("display");
  ASSERT_NE(key, nullptr);
  WriteString(key, "scale", "stretched");
  WriteString(key, "screenshot_key", "F13");
  WriteString(key, "full_screen", "always");  // a string where a word belongs
  plat::reg::RegCloseKey(key);
  EXPECT_EQ(LoadDisplayPreferences(), DisplayPreferences{});
}

}  // namespace
