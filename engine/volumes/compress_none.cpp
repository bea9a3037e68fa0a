// NONE: the data is copied as it is, in both directions.
#include <cstring>

#include "compress_buffers.h"
#include "talvek/compress.h"

namespace {

int CopyWhole(void* out, DWORD outSize, const void* in, DWORD inSize) {
  using talvek::compress::BuffersUsable;
  using talvek::compress::UsableOutputSize;
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  // Input larger than the usable room for outSize is refused whole with -1; nothing is copied.
  if (inSize > UsableOutputSize(outSize)) return -1;
  // memmove keeps overlapping buffers correct; an empty input copies nothing and gives 0.
  if (inSize > 0) std::memmove(out, in, inSize);
  return static_cast<int>(inSize);
}

}  // namespace

int vqeCompressNONE(void* out, DWORD outSize, const void* in, DWORD inSize, int) {
  return CopyWhole(out, outSize, in, inSize);
}

int vqeDecompressNONE(void* out, DWORD outSize, const void* in, DWORD inSize) {
  return CopyWhole(out, outSize, in, inSize);
}
