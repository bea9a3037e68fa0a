// LZARI and LZHUF share their framing: the original length, 32 bits little-endian, then the
// coded data, which decodes to exactly that many bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;

struct Coder {
  const char* name;
  vqeCompressFunction compress;
  vqeDecompressFunction decompress;
  Bytes oneLetter;  // the coding of "a"
};

void PrintTo(const Coder& value, std::ostream* os) { *os << value.name; }

// "a" in the initial models: LZARI narrows to [90164, 90581) of [0, 2^17) and sends 1011 0000,
// then 01 to end; LZHUF's initial tree gives 'a' the code 1111 0110 1.
const Coder kCoders[] = {
    {"LZARI", vqeCompressLZARI, vqeDecompressLZARI, {0x01, 0x00, 0x00, 0x00, 0xB0, 0x40}},
    {"LZHUF", vqeCompressLZHUF, vqeDecompressLZHUF, {0x01, 0x00, 0x00, 0x00, 0xF6, 0x80}},
};

class LzEntropy : public ::testing::TestWithParam<Coder> {
 protected:
  Bytes Compress(const Bytes& data) {
    Bytes out(data.size() * 2 + 16);
    int size = GetParam().compress(out.data(), static_cast<DWORD>(out.size()), data.data(),
                                   static_cast<DWORD>(data.size()), 0);
    EXPECT_GE(size, 0);
    out.resize(size < 0 ? 0 : size);
    return out;
  }
  int Decompress(const Bytes& packed, Bytes& out) {
    return GetParam().decompress(out.data(), static_cast<DWORD>(out.size()), packed.data(),
                                 static_cast<DWORD>(packed.size()));
  }
};

TEST_P(LzEntropy, EmptyInputGivesNoData) {
  EXPECT_TRUE(Compress({}).empty());
  Bytes out(8);
  EXPECT_EQ(Decompress({}, out), 0);
}

TEST_P(LzEntropy, OneByteIsTheLengthThenItsCode) {
  EXPECT_EQ(Compress({'a'}), GetParam().oneLetter);
  Bytes out(1);
  ASSERT_EQ(Decompress(GetParam().oneLetter, out), 1);
  EXPECT_EQ(out[0], 'a');
}

TEST_P(LzEntropy, LengthIsLittleEndian) {
  const Bytes data = compress_samples::Runs(0x010203);
  const Bytes packed = Compress(data);
  ASSERT_GE(packed.size(), 4u);
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), (Bytes{0x03, 0x02, 0x01, 0x00}));
}

TEST_P(LzEntropy, PromisedLengthBeyondTheOutputIsRefused) {
  const Bytes packed = Compress(compress_samples::Text(100));
  Bytes out(99);
  EXPECT_EQ(Decompress(packed, out), -1);
  const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34};
  EXPECT_EQ(Decompress(huge, out), -1);
}

TEST_P(LzEntropy, DataTooShortForTheLengthIsRefused) {
  Bytes out(16);
  EXPECT_EQ(Decompress({0x01}, out), -1);
  EXPECT_EQ(Decompress({0x01, 0x00, 0x00}, out), -1);
  EXPECT_EQ(Decompress({0x00, 0x00, 0x00, 0x00}, out), 0);
}

TEST_P(LzEntropy, CutDataStillGivesThePromisedLength) {
  // There is no check: missing bits read as zero, and the length alone decides the end.
  const Bytes text = compress_samples::Text(5000);
  const Bytes packed = Compress(text);
  for (size_t cut : {size_t{4}, size_t{5}, packed.size() / 2, packed.size() - 1}) {
    Bytes out(text.size());
    EXPECT_EQ(Decompress(Bytes(packed.begin(), packed.begin() + cut), out),
              static_cast<int>(text.size()))
        << cut;
  }
}

TEST_P(LzEntropy, ModelRebuildsKeepTheCodersInStep) {
  // Far more symbols than the models count before they halve their frequencies.
  const Bytes data = compress_samples::Random(300000, 21);
  const Bytes packed = Compress(data);
  Bytes out(data.size());
  ASSERT_EQ(Decompress(packed, out), static_cast<int>(data.size()));
  EXPECT_TRUE(out == data);
}

INSTANTIATE_TEST_SUITE_P(Coders, LzEntropy, ::testing::ValuesIn(kCoders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
