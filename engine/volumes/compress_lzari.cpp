// LZARI after Okumura (1989): the LZ77 window with matches of 3 to 60 bytes (the nearest of
// equally long ones), bytes and lengths coded by the adaptive arithmetic coder, positions by its
// fixed model. The data starts with the original length, 32 bits little-endian; an empty input
// gives no data at all.
#include <new>

#include "compress_arith_coder.h"
#include "compress_buffers.h"
#include "compress_lz_ring.h"
#include "compress_lz_window.h"
#include "talvek/compress.h"

namespace {

using namespace talvek::compress;

// Length symbols follow the 256 byte values: length 3 is character 256.
constexpr int kFirstLengthCharacter = 256 - kShortestMatch;

class LzariSink {
 public:
  explicit LzariSink(ArithEncoder& coder, BitWriter& bits) : m_coder(coder), m_bits(bits) {}

  bool Literal(BYTE value) {
    m_coder.EncodeCharacter(value);
    return !m_bits.Failed();
  }
  bool Match(int, int distance, int length) {
    m_coder.EncodeCharacter(kFirstLengthCharacter + length);
    m_coder.EncodePosition(distance - 1);
    return !m_bits.Failed();
  }

 private:
  ArithEncoder& m_coder;
  BitWriter& m_bits;
};

int EncodeLzari(const BYTE* in, DWORD inSize, ByteWriter& out) {
  if (!PutLengthHeader(out, inSize)) return -1;
  BitWriter bits(out);
  ArithEncoder coder(bits);
  LzariSink sink(coder, bits);
  LzWindow window(kLongestLzariMatch, MatchTieBreak::Nearest);
  if (!window.Parse(in, inSize, sink)) return -1;
  coder.Finish();
  return out.Result();
}

int DecodeLzari(ByteReader& in, ByteWriter& out) {
  DWORD length = 0;
  if (!GetLengthHeader(in, &length)) return -1;
  if (length > out.Room()) return -1;  // the whole promised length must fit
  if (length == 0) return 0;
  BitReader bits(in);
  ArithDecoder coder(bits);
  LzRing ring(out, kLongestLzariMatch);
  ring.Decode(length, kFirstLengthCharacter, [&] { return coder.DecodeCharacter(); },
              [&] { return coder.DecodePosition(); });
  return out.Result();
}

}  // namespace

int vqeCompressLZARI(void* out, DWORD outSize, const void* in, DWORD inSize, int) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  if (inSize == 0) return 0;
  try {
    ByteWriter writer(out, outSize);
    return EncodeLzari(static_cast<const BYTE*>(in), inSize, writer);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int vqeDecompressLZARI(void* out, DWORD outSize, const void* in, DWORD inSize) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  if (inSize == 0) return 0;
  ByteReader reader(in, inSize);
  ByteWriter writer(out, outSize);
  return DecodeLzari(reader, writer);
}
