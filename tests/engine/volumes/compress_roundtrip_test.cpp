// Every method, through the lookup by GUID, on a table of inputs: the data comes back whole,
// and a buffer one byte too small is refused in both directions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;

// One parameter of the suite: the display name, the GUID given to both lookups, and the level
// passed to the compressor; every entry but the Deflate ones uses level 0.
struct Method {
  const char* name;
  const GUID* id;
  int level;
};

// Lets gtest print a parameter by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const Method& value, std::ostream* os) { *os << value.name; }

// Deflate appears once per level 0 to 5, so each level runs as its own test instance.
const Method kMethods[] = {
    {"Deflate0", &vqeGUID_CompressDeflate, 0}, {"Deflate1", &vqeGUID_CompressDeflate, 1},
    {"Deflate2", &vqeGUID_CompressDeflate, 2}, {"Deflate3", &vqeGUID_CompressDeflate, 3},
    {"Deflate4", &vqeGUID_CompressDeflate, 4}, {"Deflate5", &vqeGUID_CompressDeflate, 5},
    {"LZSS", &vqeGUID_CompressLZSS, 0},        {"RLE8", &vqeGUID_CompressRLE8, 0},
    {"NONE", &vqeGUID_CompressNONE, 0},        {"LZARI", &vqeGUID_CompressLZARI, 0},
    {"LZHUF", &vqeGUID_CompressLZHUF, 0},
};

struct Sample {
  const char* name;
  Bytes data;
};

// Built anew by each test; the set spans zero length, inputs shorter than any match, every byte
// value, long and short runs, text, picture data, noise and a large mix.
std::vector<Sample> Samples() {
  using namespace compress_samples;
  Bytes allValues(256);
  for (int i = 0; i < 256; i++) allValues[i] = static_cast<uint8_t>(i);
  Bytes periodic;  // a period longer than the window: matches must not reach past it
  // Each chunk comes from a fresh engine with seed 3, so all three are equal and the data repeats
  // with period 5000, 15000 bytes in total.
  while (periodic.size() < 3 * 5000) {
    Bytes chunk = Random(5000, 3);
    periodic.insert(periodic.end(), chunk.begin(), chunk.end());
  }
  return {
      {"empty", {}},
      {"one_byte", {0x41}},
      {"two_equal", {0x41, 0x41}},
      {"three_spaces", FromString("   ")},
      {"abc", FromString("abc")},
      {"all_byte_values", allValues},
      {"long_run", Bytes(70000, 0x00)},
      {"runs", Runs(20000)},
      {"text", Text(30000)},
      {"picture", Picture(64000)},
      {"random", Random(20000, 1)},
      {"periodic_beyond_window", periodic},
      {"large_mixed",
       [] {
         // One million bytes: 400000 of text, 400000 of picture and 200000 of noise, so the
         // character of the input changes twice.
         Bytes mixed = Text(400000, 5);
         Bytes picture = Picture(400000, 6);
         Bytes noise = Random(200000, 7);
         mixed.insert(mixed.end(), picture.begin(), picture.end());
         mixed.insert(mixed.end(), noise.begin(), noise.end());
         return mixed;
       }()},
  };
}

// Room for the worst expansion of every method (RLE8 and LZSS: 1.5 and 1.125 times; the
// entropy coders a little more than 1.1 on random data).
size_t Generous(size_t size) { return size * 2 + 64; }

// Every TEST_P below runs once per entry of kMethods.
class RoundTrip : public ::testing::TestWithParam<Method> {};

TEST_P(RoundTrip, EverySampleComesBackWhole) {
  const Method& method = GetParam();
  vqeCompressFunction compress = vqeGetCompressFunction(method.id);
  vqeDecompressFunction decompress = vqeGetDecompressFunction(method.id);
  ASSERT_NE(compress, nullptr);
  ASSERT_NE(decompress, nullptr);
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    // Sizes go to the coders as DWORD; the largest sample, one million bytes, fits easily.
    const DWORD size = static_cast<DWORD>(sample.data.size());
    Bytes packed(Generous(size));
    // Returns the packed length, or a negative value on failure, which stops the test for this
    // method.
    int packedSize = compress(packed.data(), static_cast<DWORD>(packed.size()), sample.data.data(),
                              size, method.level);
    ASSERT_GE(packedSize, 0);

    Bytes unpacked(size + 1);  // one spare byte must stay untouched
    unpacked[size] = 0xA5;
    // The decoder is told the exact sample size, so the guard byte sits just past the buffer it
    // may write.
    int unpackedSize =
        decompress(unpacked.data(), size, packed.data(), static_cast<DWORD>(packedSize));
    ASSERT_EQ(unpackedSize, static_cast<int>(size));
    EXPECT_EQ(unpacked[size], 0xA5);
    // The guard byte is dropped before the contents are compared.
    unpacked.resize(size);
    EXPECT_TRUE(unpacked == sample.data);
  }
}

TEST_P(RoundTrip, BuffersOneByteShortAreRefused) {
  const Method& method = GetParam();
  vqeCompressFunction compress = vqeGetCompressFunction(method.id);
  vqeDecompressFunction decompress = vqeGetDecompressFunction(method.id);
  for (const Sample& sample : Samples()) {
    // The empty sample is skipped: its packed size may be 0, and size - 1 would wrap as an
    // unsigned DWORD.
    if (sample.data.empty()) continue;
    SCOPED_TRACE(sample.name);
    const DWORD size = static_cast<DWORD>(sample.data.size());
    Bytes packed(Generous(size));
    int packedSize = compress(packed.data(), static_cast<DWORD>(packed.size()), sample.data.data(),
                              size, method.level);
    // Must be strictly positive so that packedSize - 1 below is a valid length.
    ASSERT_GT(packedSize, 0);

    // One byte less than the compressor needed; it must return -1 rather than cut output.
    Bytes tooSmall(static_cast<size_t>(packedSize) - 1);
    EXPECT_EQ(compress(tooSmall.data(), static_cast<DWORD>(tooSmall.size()), sample.data.data(),
                       size, method.level),
              -1);
    // Room for all but the last original byte; the decoder must also return -1.
    Bytes unpacked(size - 1);
    EXPECT_EQ(decompress(unpacked.data(), size - 1, packed.data(), static_cast<DWORD>(packedSize)),
              -1);
  }
}

TEST_P(RoundTrip, EmptyInputWithNullBuffersIsFine) {
  const Method& method = GetParam();
  vqeCompressFunction compress = vqeGetCompressFunction(method.id);
  uint8_t out[64];
  // The 64-byte buffer holds whatever a method writes for empty input.
  int packedSize = compress(out, sizeof out, nullptr, 0, method.level);
  ASSERT_GE(packedSize, 0);
  uint8_t back[1];
  // Decompressing that output into a zero-size buffer yields 0 bytes.
  EXPECT_EQ(vqeGetDecompressFunction(method.id)(back, 0, out, static_cast<DWORD>(packedSize)), 0);
  // A null buffer that claims a size is refused instead of being touched.
  EXPECT_EQ(compress(out, sizeof out, nullptr, 10, method.level), -1);
  EXPECT_EQ(compress(nullptr, 10, "abc", 3, method.level), -1);
}

// The generator gives each instance its method's name, for example
// Methods/RoundTrip.EverySampleComesBackWhole/Deflate3.
INSTANTIATE_TEST_SUITE_P(Methods, RoundTrip, ::testing::ValuesIn(kMethods),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
