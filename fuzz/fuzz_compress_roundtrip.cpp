// Any input packed by any method comes back whole. The first byte chooses the method (and the
// Deflate level); the rest is the data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "talvek/compress.h"

namespace {

// Each compressor paired with the decompressor that must undo it.
struct Method {
  vqeCompressFunction compress;
  vqeDecompressFunction decompress;
};

const Method kMethods[] = {
    {vqeCompressDeflate, vqeDecompressDeflate}, {vqeCompressLZSS, vqeDecompressLZSS},
    {vqeCompressRLE8, vqeDecompressRLE8},       {vqeCompressNONE, vqeDecompressNONE},
    {vqeCompressLZARI, vqeDecompressLZARI},     {vqeCompressLZHUF, vqeDecompressLZHUF},
};

[[noreturn]] void Fail(const char* what, unsigned method) {
  std::fprintf(stderr, "fuzz check failed: method %u: %s\n", method, what);
  std::abort();
}

}  // namespace

// Byte 43 picks method 43 % 6 = 1 (LZSS) and Deflate level 43 / 8 = 5, taken modulo
// VQE_DEFLATE_LEVEL_COUNT; an empty input has no choice byte and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const unsigned method = choice % (sizeof kMethods / sizeof kMethods[0]);
  const int level = static_cast<int>(choice / 8 % VQE_DEFLATE_LEVEL_COUNT);
  const uint8_t* plain = data + 1;
  const DWORD plainSize = static_cast<DWORD>(size - 1);

  // Twice the input plus 64 bytes, so any failure to pack is treated as a fault, even for empty
  // data.
  std::vector<uint8_t> packed(plainSize * 2 + 64);
  const int packedSize = kMethods[method].compress(packed.data(), static_cast<DWORD>(packed.size()),
                                                   plain, plainSize, level);
  if (packedSize < 0) Fail("compression failed with room to spare", method);

  // Exactly sized copies, so that AddressSanitizer sees any step outside them.
  const std::vector<uint8_t> exact(packed.begin(), packed.begin() + packedSize);
  // The output buffer is exactly the original size, so the decompressor must give that count.
  std::vector<uint8_t> back(plainSize);
  const int backSize = kMethods[method].decompress(back.data(), plainSize, exact.data(),
                                                   static_cast<DWORD>(packedSize));
  if (backSize != static_cast<int>(plainSize)) Fail("wrong length after the round trip", method);
  // Empty data is not compared, as its buffers may have no storage.
  if (plainSize > 0 && std::memcmp(back.data(), plain, plainSize) != 0) {
    Fail("other bytes after the round trip", method);
  }
  return 0;
}
