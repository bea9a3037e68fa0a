/*
 * Tests vqeCException: the text for each error code, cutting the text to a buffer, and the single
 * static object that vqeThrowException raises and reuses. It also checks that ReportError shows a
 * message box and then resets the code. The message boxes are read back through the sandbox's
 * record.
 */
#include "talvek/exception.h"

#include <gtest/gtest.h>

#include "sandbox.h"

namespace {

struct CodeCase {
  DWORD code;
  const char* message;
};

// A code without its own text falls back to the general one. This includes 0 and 0x10003, which
// combines two file codes.
TEST(Exception, EachCodeHasItsMessage) {
  const CodeCase cases[] = {
      {0x10000, "File error occured !"},
      {0x10001, "File read error occured !"},
      {0x10002, "An error occured when accesing file for reading !"},
      {0x10004, "An error occured when accessing file for writing !"},
      {0x10008, "File write error occured !"},
      {0x20000, "Not enough memory !"},
      {0, "Application error occured !"},
      {0x10003, "Application error occured !"},
  };
  for (const CodeCase& c : cases) {
    vqeCException exception(FALSE);
    exception.SetCode(c.code);
    char text[128];
    EXPECT_TRUE(exception.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, c.message) << std::hex << c.code;
  }
}

// A 10-byte buffer holds 9 characters and the terminator. A zero-size buffer gives FALSE and is
// left unwritten.
TEST(Exception, MessageIsCutToTheBuffer) {
  vqeCException exception(FALSE);
  exception.SetCode(0x10000);
  char text[10];
  EXPECT_TRUE(exception.GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "File erro");
  char untouched[4] = "abc";
  EXPECT_FALSE(exception.GetErrorMessage(untouched, 0));
  EXPECT_STREQ(untouched, "abc");
}

// Both rounds must catch the very same static object, which Delete does not destroy. A raise
// without a code keeps the code of the previous raise.
TEST(Exception, ThrowRaisesTheStaticObjectWhichSurvivesDelete) {
  for (int round = 0; round < 2; ++round) {
    try {
      vqeThrowException(VQE_ERR_FILE_READ, "Cannot read block %d", 3);
    } catch (CException* caught) {
      EXPECT_EQ(caught, vqeGetStaticException());
      char text[64];
      caught->GetErrorMessage(text, sizeof text);
      EXPECT_STREQ(text, "File read error occured !");
      caught->Delete();  // not auto-deleting: stays usable for the next raise
    }
  }
  try {
    vqeThrowException("no code given");
  } catch (vqeCException* caught) {
    EXPECT_EQ(caught->GetCode(), VQE_ERR_FILE_READ);  // the last code stays
  }
}

// ReportError returns the box's IDOK and shows the memory text. Afterwards the code is reset, so
// the general text comes back.
TEST(Exception, ReportErrorShowsTheMessageAndForgetsTheCode) {
  size_t before = testing_support::MessageBoxes().size();
  vqeCException* exception = vqeGetStaticException();
  exception->SetCode(VQE_ERR_MEMORY);
  EXPECT_EQ(exception->ReportError(), IDOK);
  char text[64];
  exception->GetErrorMessage(text, sizeof text);
  EXPECT_STREQ(text, "Application error occured !");
  auto boxes = testing_support::MessageBoxes();
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(boxes.back().text, "Not enough memory !");
}

}  // namespace
