// The value text forms every parameter device shares.
#include <gtest/gtest.h>

#include <cmath>

#include "talvek/params.h"

namespace {

TEST(AuxFormat, TextToInteger) {
  struct Case {
    const char* text;
    LONG value;
  };
  // Hex takes either case of prefix, fractions are cut toward zero, and leading spaces and
  // trailing text are ignored. Exponents are read, text with no number gives 0, and 0xFFFFFFFF
  // wraps to -1.
  const Case cases[] = {{"0x1F", 31},  {"0X1f", 31},  {"12.9", 12},       {"-3", -3},
                        {"-3.9", -3},  {"abc", 0},    {"", 0},            {"  42", 42},
                        {"1e3", 1000}, {"0xFFFFFFFF", -1}, {"5 apples", 5}, {"+7", 7}};
  for (const Case& c : cases) EXPECT_EQ(vqeCParBase::AuxFormatToInteger(c.text), c.value) << c.text;
}

TEST(AuxFormat, TextToFloat) {
  EXPECT_FLOAT_EQ(vqeCParBase::AuxFormatToFloat("2.5"), 2.5f);
  EXPECT_FLOAT_EQ(vqeCParBase::AuxFormatToFloat("-0.125"), -0.125f);
  EXPECT_FLOAT_EQ(vqeCParBase::AuxFormatToFloat("0x10"), 16.0f);
  EXPECT_FLOAT_EQ(vqeCParBase::AuxFormatToFloat("x"), 0.0f);
}

TEST(AuxFormat, TextToBytes) {
  unsigned char bytes[8] = {};
  DWORD length = sizeof bytes;
  EXPECT_EQ(vqeCParBase::AuxFormatToBinary("1, 2, 0x10", bytes, &length), 3);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 0x10);

  // When there are more tokens than the buffer holds, the call returns 0 and sets the length to 0.
  length = 2;  // more tokens than the buffer holds
  EXPECT_EQ(vqeCParBase::AuxFormatToBinary("1, 2, 0x10", bytes, &length), 0);
  EXPECT_EQ(length, 0u);

  length = sizeof bytes;  // lines, tabs, comments and carriage returns; the low 8 bits count
  EXPECT_EQ(vqeCParBase::AuxFormatToBinary("0x01\t0x1FF ; note\r\n300 # more\n", bytes, &length), 3);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 300 & 0xFF);
}

TEST(AuxFormat, ValuesToText) {
  EXPECT_STREQ(vqeCParBase::IntegerToAuxFormat(-17), "-17");
  // Floats print with six decimals, and bytes as lowercase two-digit hex, each followed by a
  // space.
  EXPECT_STREQ(vqeCParBase::FloatToAuxFormat(2.5f), "2.500000");
  const unsigned char bytes[] = {0x01, 0xFF};
  EXPECT_STREQ(vqeCParBase::BinaryToAuxFormat(bytes, 2), "0x01 0xff ");
  unsigned char back[4] = {};
  DWORD length = sizeof back;
  // The byte text reads back to the same two bytes.
  EXPECT_EQ(vqeCParBase::AuxFormatToBinary(vqeCParBase::BinaryToAuxFormat(bytes, 2), back, &length), 2);
  EXPECT_EQ(back[1], 0xFF);
}

TEST(ParException, MessagesByCode) {
  char text[128];
  EXPECT_TRUE(vqeCParException(1).GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "vqeCParException: Unspecified error.");
  vqeCParException(2).GetErrorMessage(text, sizeof text);
  EXPECT_STREQ(text, "vqeCParException: Cannot open ini file (either for writing nor reading).");
  // The message is cut to fit the buffer: 12 bytes hold 11 characters and the terminator.
  vqeCParException(7).GetErrorMessage(text, 12);
  EXPECT_STREQ(text, "vqeCParExce");
}

}  // namespace
