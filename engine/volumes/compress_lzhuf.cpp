// LZHUF after Okumura and Yoshizaki (1988): the LZ77 window with matches of 3 to 60 bytes (the
// nearest of equally long ones), bytes and lengths coded by the adaptive Huffman tree, positions
// by the fixed code of their upper 6 bits plus the lower 6 bits. The data starts with the
// original length, 32 bits little-endian; an empty input gives no data at all.
#include <new>

#include "compress_buffers.h"
#include "compress_huffman.h"
#include "compress_lz_ring.h"
#include "compress_lz_window.h"
#include "talvek/compress.h"

namespace {

using namespace talvek::compress;

// Length symbols follow the 256 byte values: length 3 is character 256.
constexpr int kFirstLengthCharacter = 256 - kShortestMatch;

class LzhufSink {
 public:
  LzhufSink(AdaptiveHuffman& tree, BitWriter& bits) : m_tree(tree), m_bits(bits) {}

  bool Literal(BYTE value) {
    m_tree.Encode(value, m_bits);
    return !m_bits.Failed();
  }
  bool Match(int, int distance, int length) {
    m_tree.Encode(kFirstLengthCharacter + length, m_bits);
    EncodeHuffmanPosition(distance - 1, m_bits);
    return !m_bits.Failed();
  }

 private:
  AdaptiveHuffman& m_tree;
  BitWriter& m_bits;
};

int EncodeLzhuf(const BYTE* in, DWORD inSize, ByteWriter& out) {
  if (!PutLengthHeader(out, inSize)) return -1;
  BitWriter bits(out);
  AdaptiveHuffman tree;
  LzhufSink sink(tree, bits);
  LzWindow window(kLongestLzariMatch, MatchTieBreak::Nearest);
  if (!window.Parse(in, inSize, sink)) return -1;
  bits.Flush();
  return out.Result();
}

int DecodeLzhuf(ByteReader& in, ByteWriter& out) {
  DWORD length = 0;
  if (!GetLengthHeader(in, &length)) return -1;
  if (length > out.Room()) return -1;  // the whole promised length must fit
  if (length == 0) return 0;
  BitReader bits(in);
  AdaptiveHuffman tree;
  LzRing ring(out, kLongestLzariMatch);
  ring.Decode(length, kFirstLengthCharacter, [&] { return tree.Decode(bits); },
              [&] { return DecodeHuffmanPosition(bits); });
  return out.Result();
}

}  // namespace

int vqeCompressLZHUF(void* out, DWORD outSize, const void* in, DWORD inSize, int) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  if (inSize == 0) return 0;
  try {
    ByteWriter writer(out, outSize);
    return EncodeLzhuf(static_cast<const BYTE*>(in), inSize, writer);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int vqeDecompressLZHUF(void* out, DWORD outSize, const void* in, DWORD inSize) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  if (inSize == 0) return 0;
  ByteReader reader(in, inSize);
  ByteWriter writer(out, outSize);
  return DecodeLzhuf(reader, writer);
}
