/*
 * Tests vqeiMTOA, which writes a byte count as KB, MB or GB with fewer decimals as the number
 * grows; for example, 102399 bytes is 99.999 KB and rounds to "100.00 KB".
 */
#include <gtest/gtest.h>

#include <string>

#include "talvek/strings.h"

namespace {

TEST(MTOA, ByteCountsReadWithThreeSignificantPlaces) {
  const struct {
    DWORD bytes;
    const char* text;
  } cases[] = {
      {0, "0.000 KB"},
      {512, "0.500 KB"},
      {10239, "9.999 KB"},
      {10240, "10.00 KB"},
      {102399, "100.00 KB"},
      {102400, "100.0 KB"},
      {1023999, "1000.0 KB"},
      {1024000, "0.977 MB"},
      {10485759, "10.000 MB"},
      {10485760, "10.00 MB"},
      {104857600, "100.0 MB"},
      {1048575999, "1000.0 MB"},
      {1048576000, "0.977 GB"},
      {0xFFFFFFFFu, "4.000 GB"},
  };
  for (const auto& c : cases) {
    char buffer[16];
    EXPECT_EQ(vqeiMTOA(buffer, c.bytes), buffer);
    EXPECT_EQ(std::string(buffer), c.text) << c.bytes;
  }
}

}  // namespace
