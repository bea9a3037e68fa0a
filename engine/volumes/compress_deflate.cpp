// Deflate through zlib, in one finishing call each way (zlib stream format, RFC 1950). Only a
// stream that reaches its end within the buffers counts; the zlib stream is ended in every case.
#include <zlib.h>

#include "compress_buffers.h"
#include "compress_deflate_levels.h"
#include "talvek/compress.h"

namespace {

using namespace talvek::compress;

// zlib refuses a null output pointer even with no room, and an empty stream needs none.
Bytef g_noOutput;

void AttachBuffers(z_stream& stream, void* out, DWORD outSize, const void* in, DWORD inSize) {
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(in));
  stream.avail_in = inSize;
  stream.next_out = out != nullptr ? static_cast<Bytef*>(out) : &g_noOutput;
  stream.avail_out = static_cast<uInt>(UsableOutputSize(outSize));
}

}  // namespace

int vqeCompressDeflate(void* out, DWORD outSize, const void* in, DWORD inSize, int level) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  const int zlibLevel = DeflateLevelOfIndex(level);
  if (zlibLevel == kNoDeflateLevel) return -1;
  z_stream stream{};
  if (deflateInit(&stream, zlibLevel) != Z_OK) return -1;
  AttachBuffers(stream, out, outSize, in, inSize);
  const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  const int written = static_cast<int>(stream.total_out);
  deflateEnd(&stream);
  return ended ? written : -1;
}

int vqeDecompressDeflate(void* out, DWORD outSize, const void* in, DWORD inSize) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return -1;
  AttachBuffers(stream, out, outSize, in, inSize);
  const bool ended = inflate(&stream, Z_FINISH) == Z_STREAM_END;
  const int written = static_cast<int>(stream.total_out);
  inflateEnd(&stream);
  return ended ? written : -1;
}
