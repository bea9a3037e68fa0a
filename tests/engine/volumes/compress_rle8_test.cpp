/*
 * Checks the byte run-length method against fixed vectors in both directions. It also covers
 * decoding data that stops inside the counts, refusing runs longer than the output, and the exact
 * room the worst case needs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;

Bytes RunOf(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Bytes Compress(const Bytes& data) {
  Bytes out(data.size() * 2 + 8);
  int size = vqeCompressRLE8(out.data(), static_cast<DWORD>(out.size()), data.data(),
                             static_cast<DWORD>(data.size()), 0);
  EXPECT_GE(size, 0);
  out.resize(size < 0 ? 0 : size);
  return out;
}

// Decodes into exactly `room` bytes; a refusal becomes an empty result, which then fails the
// comparison.
Bytes Decompress(const Bytes& packed, size_t room) {
  Bytes out(room);
  int size = vqeDecompressRLE8(out.data(), static_cast<DWORD>(room), packed.data(),
                               static_cast<DWORD>(packed.size()));
  EXPECT_GE(size, 0);
  out.resize(size < 0 ? 0 : size);
  return out;
}

// One named case whose plain bytes must pack to exactly `packed` and unpack back.
struct Vector {
  const char* name;
  Bytes plain;
  Bytes packed;
};

void PrintTo(const Vector& value, std::ostream* os) { *os << value.name; }

// A run of k equal bytes is the byte twice, then counts adding up to k - 2, all but the last 255.
const Vector kVectors[] = {
    {"empty", {}, {}},
    {"single", {0x41}, {0x41}},
    {"two_different", {0x41, 0x42}, {0x41, 0x42}},
    {"two_equal", {0x41, 0x41}, {0x41, 0x41, 0x00}},
    {"five_equal", RunOf(5, 0x41), {0x41, 0x41, 0x03}},
    {"run_then_other", {0x41, 0x41, 0x41, 0x42}, {0x41, 0x41, 0x01, 0x42}},
    {"other_then_run", {0x42, 0x41, 0x41}, {0x42, 0x41, 0x41, 0x00}},
    {"two_runs", {0x41, 0x41, 0x42, 0x42}, {0x41, 0x41, 0x00, 0x42, 0x42, 0x00}},
    {"run_of_256", RunOf(256, 0x07), {0x07, 0x07, 0xFE}},
    {"run_of_257", RunOf(257, 0x07), {0x07, 0x07, 0xFF, 0x00}},
    {"run_of_259", RunOf(259, 0x41), {0x41, 0x41, 0xFF, 0x02}},
    {"run_of_513", RunOf(513, 0x00), {0x00, 0x00, 0xFF, 0xFF, 0x01}},
    {"runs_around_a_byte",
     Join({RunOf(300, 1), {2}, RunOf(3, 1)}),
     {0x01, 0x01, 0xFF, 0x2B, 0x02, 0x01, 0x01, 0x01}},
};

class Rle8Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Rle8Vectors, CodesAsSpecified) {
  const Vector& v = GetParam();
  EXPECT_EQ(Compress(v.plain), v.packed);
  EXPECT_EQ(Decompress(v.packed, v.plain.size()), v.plain);
}

INSTANTIATE_TEST_SUITE_P(Rle8, Rle8Vectors, ::testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rle8, DataEndingInsideTheCountsDecodesWhatIsThere) {
  // Two equal bytes promise a count that never arrives, so only the pair is written; a lone 0xFF
  // count adds 255, giving 257 bytes, and the room for 300 is left unfilled.
  EXPECT_EQ(Decompress({0x41, 0x41}, 10), RunOf(2, 0x41));
  EXPECT_EQ(Decompress({0x41, 0x41, 0xFF}, 300), RunOf(257, 0x41));
}

TEST(Rle8, RunsLongerThanTheOutputAreRefused) {
  // The run is 2 + 255 + 255 + 255 + 16 = 783 bytes: too long for 100, exactly right for the
  // second buffer.
  const Bytes packed = {0x41, 0x41, 0xFF, 0xFF, 0xFF, 0x10};
  Bytes out(100, 0);
  EXPECT_EQ(vqeDecompressRLE8(out.data(), 100, packed.data(), static_cast<DWORD>(packed.size())),
            -1);
  Bytes exact(2 + 3 * 255 + 16);
  EXPECT_EQ(vqeDecompressRLE8(exact.data(), static_cast<DWORD>(exact.size()), packed.data(),
                              static_cast<DWORD>(packed.size())),
            static_cast<int>(exact.size()));
}

TEST(Rle8, WorstCaseGrowthIsHalfAgain) {
  // Pairs of equal bytes are the worst case: every pair gains a zero count.
  Bytes pairs;
  // Each value appears twice, so 200 bytes pack to 100 triples of byte, byte and a zero count, 300
  // bytes in all.
  for (int i = 0; i < 100; i++) pairs.insert(pairs.end(), 2, static_cast<uint8_t>(i));
  EXPECT_EQ(Compress(pairs).size(), 300u);
  Bytes out(299);
  // One byte less than that worst case, the compressor returns -1 instead of writing past the
  // room.
  EXPECT_EQ(vqeCompressRLE8(out.data(), 299, pairs.data(), 200, 0), -1);
}

}  // namespace
