// Damaged or made-up LZHUF data: the decompressor stays inside its buffers and answers
// consistently whatever the input.
#include "decompress_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckDecompressor(vqeDecompressLZHUF, data, size);
  return 0;
}
