#pragma once
// Bounded byte and bit access to the caller's buffers, shared by the one-shot methods. Writers
// refuse the first byte that does not fit and stay refused; readers answer "end" (or zero bits)
// past the last input byte. Nothing here ever touches memory outside the given buffers.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "talvek/plat/win32.h"

namespace talvek::compress {

// Results are ints, so no method writes more than INT_MAX bytes whatever outSize says.
inline size_t UsableOutputSize(DWORD outSize) {
  return outSize > static_cast<DWORD>(INT_MAX) ? static_cast<size_t>(INT_MAX) : outSize;
}

// A null buffer is acceptable only when it is empty.
inline bool BuffersUsable(const void* out, DWORD outSize, const void* in, DWORD inSize) {
  return (out != nullptr || outSize == 0) && (in != nullptr || inSize == 0);
}

class ByteWriter {
 public:
  ByteWriter(void* out, DWORD outSize)
      : m_begin(static_cast<BYTE*>(out)),
        m_next(m_begin),
        m_end(m_begin + UsableOutputSize(outSize)) {}

  bool Put(BYTE value) {
    if (m_next == m_end) {
      m_failed = true;
      return false;
    }
    *m_next++ = value;
    return true;
  }
  // Where the next byte goes; valid for writing only while Room() is non-zero.
  BYTE* Next() const { return m_next; }
  size_t Room() const { return static_cast<size_t>(m_end - m_next); }
  bool Failed() const { return m_failed; }
  int Written() const { return static_cast<int>(m_next - m_begin); }
  // The number of bytes written, or -1 once a byte did not fit.
  int Result() const { return m_failed ? -1 : Written(); }

 private:
  BYTE* m_begin;
  BYTE* m_next;
  BYTE* m_end;
  bool m_failed = false;
};

class ByteReader {
 public:
  ByteReader(const void* in, DWORD inSize)
      : m_next(static_cast<const BYTE*>(in)), m_end(m_next + inSize) {}

  // The next byte, or -1 at the end of the input.
  int Get() { return m_next == m_end ? -1 : *m_next++; }
  size_t Left() const { return static_cast<size_t>(m_end - m_next); }

 private:
  const BYTE* m_next;
  const BYTE* m_end;
};

// Bits are packed from the most significant bit of each byte down.
class BitWriter {
 public:
  explicit BitWriter(ByteWriter& bytes) : m_bytes(bytes) {}

  void PutBit(unsigned bit) {
    if (bit) m_pending |= m_mask;
    m_mask >>= 1;
    if (m_mask == 0) EmitPending();
  }
  // The lowest `count` bits of value, most significant first; count up to 32.
  void PutBits(int count, uint32_t value) {
    while (count > 0) PutBit((value >> --count) & 1u);
  }
  // Writes a partly filled last byte, padded with zero bits.
  void Flush() {
    if (m_mask != 0x80) EmitPending();
  }
  bool Failed() const { return m_bytes.Failed(); }

 private:
  void EmitPending() {
    m_bytes.Put(static_cast<BYTE>(m_pending));
    m_pending = 0;
    m_mask = 0x80;
  }

  ByteWriter& m_bytes;
  unsigned m_pending = 0;
  unsigned m_mask = 0x80;
};

// Past the end of the input every bit reads as zero.
class BitReader {
 public:
  explicit BitReader(ByteReader& bytes) : m_bytes(bytes) {}

  unsigned GetBit() {
    if (m_mask == 0) {
      int value = m_bytes.Get();
      m_current = value < 0 ? 0u : static_cast<unsigned>(value);
      m_mask = 0x80;
    }
    unsigned bit = (m_current & m_mask) ? 1u : 0u;
    m_mask >>= 1;
    return bit;
  }
  uint32_t GetBits(int count) {
    uint32_t value = 0;
    while (count-- > 0) value = (value << 1) | GetBit();
    return value;
  }

 private:
  ByteReader& m_bytes;
  unsigned m_current = 0;
  unsigned m_mask = 0;
};

// The original length in front of LZARI and LZHUF data: 32 bits, little-endian.
constexpr int kLengthHeaderSize = 4;

inline bool PutLengthHeader(ByteWriter& out, DWORD length) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (!out.Put(static_cast<BYTE>(length >> shift))) return false;
  }
  return true;
}

// False when fewer than four bytes are left.
inline bool GetLengthHeader(ByteReader& in, DWORD* length) {
  if (in.Left() < kLengthHeaderSize) return false;
  DWORD value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<DWORD>(in.Get()) << shift;
  *length = value;
  return true;
}

}  // namespace talvek::compress
