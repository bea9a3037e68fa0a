#pragma once
// The checks every decompressor fuzz target makes. Whatever the input, a decompressor must answer
// -1 or a byte count that fits its buffer, must write nothing outside the buffer, and must answer
// the same way again: the same bytes into a buffer of exactly that size, and -1 into one byte
// less. Output buffers are followed by guard bytes (poisoned under AddressSanitizer, checked
// afterwards otherwise).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "talvek/compress.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVEK_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TALVEK_FUZZ_ASAN 1
#endif
#if defined(TALVEK_FUZZ_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, int got, size_t room) {
  std::fprintf(stderr, "fuzz check failed: %s (result %d, buffer %zu bytes)\n", what, got, room);
  std::abort();
}

class GuardedBuffer {
 public:
  static constexpr size_t kGuard = 64;
  static constexpr uint8_t kPattern = 0xA5;

  explicit GuardedBuffer(size_t size) : m_size(size), m_bytes(size + kGuard, kPattern) {
#if defined(TALVEK_FUZZ_ASAN)
    ASAN_POISON_MEMORY_REGION(m_bytes.data() + m_size, kGuard);
#endif
  }
  ~GuardedBuffer() {
#if defined(TALVEK_FUZZ_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(m_bytes.data() + m_size, kGuard);
#endif
  }
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;

  uint8_t* data() { return m_bytes.data(); }
  size_t size() const { return m_size; }
  void CheckGuard(int result) {
#if defined(TALVEK_FUZZ_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(m_bytes.data() + m_size, kGuard);
#endif
    for (size_t i = m_size; i < m_size + kGuard; i++) {
      if (m_bytes[i] != kPattern) Fail("wrote past the end of the output", result, m_size);
    }
#if defined(TALVEK_FUZZ_ASAN)
    ASAN_POISON_MEMORY_REGION(m_bytes.data() + m_size, kGuard);
#endif
  }

 private:
  size_t m_size;
  std::vector<uint8_t> m_bytes;
};

// Decodes into a buffer of the given size and checks the answer's bounds.
inline int DecodeInto(vqeDecompressFunction decompress, GuardedBuffer& out, const uint8_t* data,
                      size_t size) {
  const int result =
      decompress(out.data(), static_cast<DWORD>(out.size()), data, static_cast<DWORD>(size));
  if (result < -1 || result > static_cast<int>(out.size())) {
    Fail("result outside -1..buffer size", result, out.size());
  }
  out.CheckGuard(result);
  return result;
}

inline void CheckDecompressor(vqeDecompressFunction decompress, const uint8_t* data, size_t size) {
  constexpr size_t kRoom = 1 << 13;
  if (size > 0xFFFFFFFFu) return;
  GuardedBuffer roomy(kRoom);
  const int result = DecodeInto(decompress, roomy, data, size);
  if (result < 0) return;

  GuardedBuffer exact(static_cast<size_t>(result));
  if (DecodeInto(decompress, exact, data, size) != result) {
    Fail("a buffer of exactly the decoded size gave another answer", result, exact.size());
  }
  if (result > 0 && std::memcmp(exact.data(), roomy.data(), static_cast<size_t>(result)) != 0) {
    Fail("a buffer of exactly the decoded size got other bytes", result, exact.size());
  }
  if (result > 0) {
    GuardedBuffer shorter(static_cast<size_t>(result) - 1);
    if (DecodeInto(decompress, shorter, data, size) != -1) {
      Fail("a buffer one byte short was not refused", result, shorter.size());
    }
  }
}

}  // namespace fuzz
