#include <gtest/gtest.h>

#include <algorithm>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;
using compress_samples::FromString;

Bytes Compress(const Bytes& data) {
  Bytes out(data.size() * 2 + 8);
  int size = vqeCompressLZSS(out.data(), static_cast<DWORD>(out.size()), data.data(),
                             static_cast<DWORD>(data.size()), 0);
  EXPECT_GE(size, 0);
  out.resize(size < 0 ? 0 : size);
  return out;
}

int Decompress(const Bytes& packed, Bytes& out) {
  return vqeDecompressLZSS(out.data(), static_cast<DWORD>(out.size()), packed.data(),
                           static_cast<DWORD>(packed.size()));
}

TEST(Lzss, ThreeDifferentBytesAreLiteralsBehindOneFlagByte) {
  EXPECT_EQ(Compress(FromString("abc")), (Bytes{0x07, 'a', 'b', 'c'}));
}

TEST(Lzss, EmptyInputGivesNoData) { EXPECT_TRUE(Compress({}).empty()); }

TEST(Lzss, RepeatsBecomeMatchesIntoTheRing) {
  // 'a' is a literal at ring position 4078 (0xFEE); the other nine copy from there, the copy
  // overlapping its own output: position low byte 0xEE, then 0xF0 | (9 - 3).
  EXPECT_EQ(Compress(Bytes(10, 'a')), (Bytes{0x01, 'a', 0xEE, 0xF6}));
}

TEST(Lzss, LeadingSpacesMatchTheRingsInitialSpaces) {
  const Bytes spaces(18, ' ');
  const Bytes packed = Compress(spaces);
  ASSERT_EQ(packed.size(), 3u);  // one flag byte, one match of the longest length
  EXPECT_EQ(packed[0], 0x00);
  EXPECT_EQ(packed[2] & 0x0F, 18 - 3);
}

TEST(Lzss, HandMadeMatchCopiesFromTheRing) {
  // A match at position 0 of length 3 reads the spaces the ring starts with; then a literal.
  const Bytes packed = {0x02, 0x00, 0x00, 'x'};
  Bytes out(4);
  ASSERT_EQ(Decompress(packed, out), 4);
  EXPECT_EQ(out, FromString("   x"));
}

TEST(Lzss, EveryCutOfTheDataDecodesToAPrefix) {
  const Bytes text = compress_samples::Text(3000);
  const Bytes packed = Compress(text);
  for (size_t cut = 0; cut <= packed.size(); cut++) {
    Bytes out(text.size());
    int size = vqeDecompressLZSS(out.data(), static_cast<DWORD>(out.size()), packed.data(),
                                 static_cast<DWORD>(cut));
    ASSERT_GE(size, 0) << cut;
    ASSERT_TRUE(std::equal(out.begin(), out.begin() + size, text.begin())) << cut;
  }
}

TEST(Lzss, GarbageThatDecodesTooLongIsRefused) {
  const Bytes packed = {0x00, 0x00, 0x0F, 0x00, 0x0F};  // two matches of 18 bytes
  Bytes out(35);
  EXPECT_EQ(Decompress(packed, out), -1);
  Bytes room(36);
  EXPECT_EQ(Decompress(packed, room), 36);
}

}  // namespace
