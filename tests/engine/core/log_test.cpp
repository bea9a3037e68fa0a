/*
 * Checks the engine's log file, its fatal exit, its message boxes and its clocks. Lines go through
 * printf-style formatting into a file in the temporary folder. Each line is cut to 1023
 * characters, and a line whose formatting faults is replaced. Terminating writes a last line and
 * exits with code 1. Message boxes are recorded by the test support instead of shown. LogTail
 * reads the file back after each write, so every check sees what the engine has just appended.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "sandbox.h"
#include "talvek.h"
#include "talvek/plat/env.h"

namespace {

using testing_support::Lines;
using testing_support::ReadFile;

// The log's text after what load-time steps may have written.
std::string LogTail(size_t bytes) {
  // The whole file is read again on every call, so the tail always includes the lines written just
  // before it.
  std::string text = ReadFile(vqeGetLogName());
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

TEST(Log, FileLiesInTheTemporaryFolderNamedAfterTheProgram) {
  vqeiReleaseWriteToLog("first %d", 1);
  std::string expected =
      plat::env::RootPath(plat::env::Root::Temp) + "/test_engine_core.log";
  EXPECT_EQ(vqeGetLogName(), expected);
  vqeiReleaseWriteToLog("second %s", "line");
  // 20 is the length of both lines together: "first 1\n" has 8 characters and "second line\n" has
  // 12.
  EXPECT_EQ(LogTail(20), "first 1\nsecond line\n");
}

TEST(Log, LongLinesAreCutTo1023Characters) {
  std::string longText(2000, 'x');
  vqeiReleaseWriteToLog("before");
  vqeiReleaseWriteToLog("%s", longText.c_str());
  // 7 covers "before\n" and 1024 covers the cut line with its newline: only 1023 of the 2000
  // characters are kept.
  EXPECT_EQ(LogTail(7 + 1024), "before\n" + std::string(1023, 'x') + "\n");
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(Log, AFormatThatFaultsIsReplaced) {
  const char* wild = reinterpret_cast<const char*>(0x10);
  // Address 0x10 is not a readable string, so formatting faults; the line written instead quotes
  // the format unexpanded, with the caller's label in front.
  vqeiReleaseWriteToLog("name %s", wild);
  std::string line = "Invalid format or arguments (name %s)\n";
  EXPECT_EQ(LogTail(line.size()), line);
}
#endif

TEST(Log, TerminateWritesTheLineAndExitsWithOne) {
  // EXPECT_EXIT runs the call in a child process, so the parent can only find the last line if it
  // reached the file before the exit.
  EXPECT_EXIT(vqeiTerminateCurrentProcess(), testing::ExitedWithCode(1), "");
  EXPECT_NE(ReadFile(plat::env::RootPath(plat::env::Root::Temp) + "/test_engine_core.log")
                .find("terminating current process\n"),
            std::string::npos);
}

TEST(MessageBox, DefaultCaptionAndModalBits) {
  size_t before = testing_support::MessageBoxes().size();
  // The null caption is replaced by the engine's default caption, which is checked below.
  EXPECT_EQ(vqeMessageBox("Level not specifed", nullptr, MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(vqeMessageBox("Sure?", "Storm Reach", MB_YESNO), IDYES);
  auto all = testing_support::MessageBoxes();
  ASSERT_EQ(all.size(), before + 2);
  // Only the two newest records are compared, so boxes recorded by earlier tests don't matter.
  std::vector<testing_support::BoxRecord> boxes(all.end() - 2, all.end());
  EXPECT_EQ(boxes[0].caption, "Velmora Engine");
  EXPECT_EQ(boxes[0].type, "0x12030");
  EXPECT_EQ(boxes[0].text, "Level not specifed");
  EXPECT_EQ(boxes[1].caption, "Storm Reach");
  // IDYES is 6, so the MB_YESNO box is recorded as answered yes.
  EXPECT_EQ(boxes[1].answer, "6");
}

TEST(Clock, EngineTimeFollowsTheMultimediaTimer) {
  EXPECT_DOUBLE_EQ(vqeiSysGetTickResolution(), 1.0);  // set by the test runner
  double seconds = vqeGetTime();
  DWORD tick = vqeGetTickCount();
  // Within 50 ms, vqeGetTime in seconds and vqeGetTickCount in milliseconds must follow the same
  // clock.
  EXPECT_NEAR(seconds * 1000.0, static_cast<double>(tick), 50.0);
  EXPECT_NEAR(static_cast<double>(vqeiSysGetTickCount()), static_cast<double>(tick), 50.0);
}

}  // namespace
