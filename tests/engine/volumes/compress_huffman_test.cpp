// The adaptive Huffman tree of LZHUF, driven directly: very uneven counts make codes longer
// than 16 bits, which must still be sent whole.
#include "../../../engine/volumes/compress_huffman.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace talvek::compress;

// The 305 characters never seen keep a count of 1 and sit in one balanced subtree nine levels
// deep. Nine more characters with Fibonacci counts starting at 314, 314 hang that subtree at the
// bottom of a chain nine levels long, the deepest shape the counts allow before a rebuild.
std::vector<int> ChainSymbols() {
  std::vector<int> symbols;
  unsigned a = kHuffmanLeaves;
  unsigned b = kHuffmanLeaves;
  for (int character = 'A'; character < 'A' + 9; character++) {
    for (unsigned i = 0; i < a; i++) symbols.push_back(character);
    unsigned next = a + b;
    a = b;
    b = next;
  }
  return symbols;
}

TEST(AdaptiveHuffman, CodesLongerThanSixteenBitsSurviveTheTrip) {
  const std::vector<int> symbols = ChainSymbols();
  ASSERT_LT(symbols.size(), 0x8000u - kHuffmanLeaves);  // no rebuild on the way

  std::vector<BYTE> packed(symbols.size() * 4);
  ByteWriter bytes(packed.data(), static_cast<DWORD>(packed.size()));
  BitWriter bits(bytes);
  AdaptiveHuffman encoder;
  int longest = 0;
  for (int symbol : symbols) {
    encoder.Encode(symbol, bits);
    for (int c = 0; c < kHuffmanLeaves; c++) longest = std::max(longest, encoder.CodeLength(c));
  }
  bits.Flush();
  ASSERT_GE(bytes.Result(), 0);
  EXPECT_GT(longest, 16);

  ByteReader input(packed.data(), static_cast<DWORD>(bytes.Result()));
  BitReader in(input);
  AdaptiveHuffman decoder;
  for (size_t i = 0; i < symbols.size(); i++) ASSERT_EQ(decoder.Decode(in), symbols[i]) << i;
}

TEST(AdaptiveHuffman, FreshTreeCodesTheFirstCharactersInNineBits) {
  AdaptiveHuffman tree;
  EXPECT_EQ(tree.CodeLength('a'), 9);
  EXPECT_EQ(tree.CodeLength(0), 9);
}

TEST(AdaptiveHuffman, PositionsRoundTripThroughTheirCodes) {
  std::vector<BYTE> packed(4096 * 2);
  ByteWriter bytes(packed.data(), static_cast<DWORD>(packed.size()));
  BitWriter bits(bytes);
  for (int position = 0; position < 4096; position++) EncodeHuffmanPosition(position, bits);
  bits.Flush();
  ASSERT_GE(bytes.Result(), 0);
  ByteReader input(packed.data(), static_cast<DWORD>(bytes.Result()));
  BitReader in(input);
  for (int position = 0; position < 4096; position++)
    ASSERT_EQ(DecodeHuffmanPosition(in), position);
}

}  // namespace
