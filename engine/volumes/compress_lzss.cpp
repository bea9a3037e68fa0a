// LZSS after Okumura (1989): groups of up to eight items behind a flag byte whose bits, lowest
// first, mark a literal (1) or a match (0). A literal is one byte; a match is two: the low 8
// bits of the ring position, then its high 4 bits in the upper nibble and length - 3 in the
// lower one. No header: decoding runs until the input ends.
#include <new>

#include "compress_buffers.h"
#include "compress_lz_ring.h"
#include "compress_lz_window.h"
#include "talvek/compress.h"

namespace {

using namespace talvek::compress;

class LzssSink {
 public:
  explicit LzssSink(ByteWriter& out) : m_out(out) {}

  bool Literal(BYTE value) { return StartItem(true) && m_out.Put(value); }
  bool Match(int ringPosition, int, int length) {
    return StartItem(false) && m_out.Put(static_cast<BYTE>(ringPosition)) &&
           m_out.Put(static_cast<BYTE>(((ringPosition >> 4) & 0xF0) | (length - kShortestMatch)));
  }

 private:
  // The flag byte of a group is written with its first item and filled in as items follow.
  bool StartItem(bool literal) {
    if (m_mask == 0) {
      m_flags = m_out.Next();
      if (!m_out.Put(0)) return false;
      m_mask = 1;
    }
    if (literal) *m_flags |= m_mask;
    m_mask = static_cast<BYTE>(m_mask << 1);
    return true;
  }

  ByteWriter& m_out;
  BYTE* m_flags = nullptr;
  BYTE m_mask = 0;
};

int DecodeLzss(ByteReader& in, ByteWriter& out) {
  LzRing ring(out, kLongestLzssMatch);
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {  // the marker bit has run out: a new group
      int value = in.Get();
      if (value < 0) break;
      flags = static_cast<unsigned>(value) | 0xFF00;
    }
    if (flags & 1) {
      int value = in.Get();
      if (value < 0) break;
      if (!ring.Put(static_cast<BYTE>(value))) return -1;
    } else {
      int low = in.Get();
      int high = in.Get();
      if (low < 0 || high < 0) break;
      int position = low | ((high & 0xF0) << 4);
      if (!ring.Copy(position, (high & 0x0F) + kShortestMatch)) return -1;
    }
  }
  return out.Result();
}

}  // namespace

int vqeCompressLZSS(void* out, DWORD outSize, const void* in, DWORD inSize, int) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  try {
    ByteWriter writer(out, outSize);
    LzssSink sink(writer);
    LzWindow window(kLongestLzssMatch, MatchTieBreak::FirstFound);
    if (!window.Parse(static_cast<const BYTE*>(in), inSize, sink)) return -1;
    return writer.Result();
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int vqeDecompressLZSS(void* out, DWORD outSize, const void* in, DWORD inSize) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  ByteReader reader(in, inSize);
  ByteWriter writer(out, outSize);
  return DecodeLzss(reader, writer);
}
