#pragma once
// The decoding side of the LZ window: every byte written to the output also goes into a
// 4096-byte ring that starts out with spaces, and matches copy from the ring. Positions are
// always taken modulo the ring size, so no input can make a copy leave the ring.
#include <cstring>

#include "compress_buffers.h"
#include "compress_lz_window.h"

namespace talvek::compress {

class LzRing {
 public:
  // Coding starts behind the spaces, at ringSize - longestMatch.
  LzRing(ByteWriter& out, int longestMatch) : m_out(out), m_next(kWindowSize - longestMatch) {
    std::memset(m_ring, 0, sizeof m_ring);
    std::memset(m_ring, ' ', static_cast<size_t>(m_next));
  }

  bool Put(BYTE value) {
    if (!m_out.Put(value)) return false;
    m_ring[m_next] = value;
    m_next = (m_next + 1) & kWindowMask;
    return true;
  }
  // Copies length bytes starting at a ring position; a copy may overlap its own output.
  bool Copy(int position, int length) {
    for (int k = 0; k < length; k++) {
      if (!Put(m_ring[(position + k) & kWindowMask])) return false;
    }
    return true;
  }
  // The ring position `distance` bytes behind the next one.
  int Behind(int distance) const { return (m_next - distance) & kWindowMask; }

  // Writes `length` bytes (the output has room for them) from coded symbols: a character below
  // 256 is a byte; one above is a match of (character - firstLengthCharacter) bytes at the
  // distance, less one, that `position` reads next. A match longer than what is left stops at
  // `length` (damaged data).
  template <class ReadCharacter, class ReadPosition>
  void Decode(DWORD length, int firstLengthCharacter, ReadCharacter character,
              ReadPosition position) {
    for (DWORD count = 0; count < length;) {
      int symbol = character();
      if (symbol < 256) {
        Put(static_cast<BYTE>(symbol));
        count++;
        continue;
      }
      int from = Behind(position() + 1);
      DWORD matchLength = static_cast<DWORD>(symbol - firstLengthCharacter);
      if (matchLength > length - count) matchLength = length - count;
      Copy(from, static_cast<int>(matchLength));
      count += matchLength;
    }
  }

 private:
  ByteWriter& m_out;
  BYTE m_ring[kWindowSize];
  int m_next;
};

}  // namespace talvek::compress
