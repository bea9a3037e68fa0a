// RLE8, the engine's own run-length code. A run of k >= 2 equal bytes goes out as the byte twice
// followed by counts adding up to k - 2; every count but the last is 255 (the last is below 255),
// so a count of 255 announces another one.
#include <cstddef>

#include "compress_buffers.h"
#include "talvek/compress.h"

namespace {

using namespace talvek::compress;

constexpr size_t kCountFollows = 255;

// `repeats` counts the bytes of the run after its first one.
bool EndRun(ByteWriter& out, size_t repeats) {
  while (repeats >= kCountFollows + 1) {
    if (!out.Put(static_cast<BYTE>(kCountFollows))) return false;
    repeats -= kCountFollows;
  }
  return out.Put(static_cast<BYTE>(repeats - 1));
}

int EncodeRle8(const BYTE* in, size_t size, ByteWriter& out) {
  if (size == 0) return 0;
  if (!out.Put(in[0])) return -1;
  BYTE previous = in[0];
  size_t repeats = 0;  // 0 outside a run
  for (size_t i = 1; i < size; i++) {
    const BYTE c = in[i];
    if (repeats > 0 && c == previous) {
      repeats++;
      continue;
    }
    if (repeats > 0 && !EndRun(out, repeats)) return -1;
    if (!out.Put(c)) return -1;
    repeats = (repeats == 0 && c == previous) ? 1 : 0;
    previous = c;
  }
  if (repeats > 0 && !EndRun(out, repeats)) return -1;
  return out.Result();
}

// Writes count more copies of value.
bool Repeat(ByteWriter& out, BYTE value, int count) {
  for (int i = 0; i < count; i++) {
    if (!out.Put(value)) return false;
  }
  return true;
}

int DecodeRle8(ByteReader& in, ByteWriter& out) {
  int first = in.Get();
  if (first < 0) return 0;
  if (!out.Put(static_cast<BYTE>(first))) return -1;
  BYTE remembered = static_cast<BYTE>(first);
  for (int b = in.Get(); b >= 0; b = in.Get()) {
    if (!out.Put(static_cast<BYTE>(b))) return -1;
    if (b != remembered) {
      remembered = static_cast<BYTE>(b);
      continue;
    }
    int count;
    do {
      count = in.Get();
      if (count < 0) return out.Result();  // the data ends inside the counts
      if (!Repeat(out, remembered, count)) return -1;
    } while (count == static_cast<int>(kCountFollows));
  }
  return out.Result();
}

}  // namespace

int vqeCompressRLE8(void* out, DWORD outSize, const void* in, DWORD inSize, int) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  ByteWriter writer(out, outSize);
  return EncodeRle8(static_cast<const BYTE*>(in), inSize, writer);
}

int vqeDecompressRLE8(void* out, DWORD outSize, const void* in, DWORD inSize) {
  if (!BuffersUsable(out, outSize, in, inSize)) return -1;
  ByteReader reader(in, inSize);
  ByteWriter writer(out, outSize);
  return DecodeRle8(reader, writer);
}
