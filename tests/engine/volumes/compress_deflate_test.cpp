/*
 * Checks the deflate method against zlib itself. A level index picks a zlib level from a fixed
 * table, and the output must match compress2 byte for byte. Streams written by zlib must decode,
 * and damaged, cut or empty input must give -1.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;

Bytes PlainZlib(const Bytes& data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level),
            Z_OK);
  out.resize(size);
  return out;
}

// Room of twice the input plus 64 bytes is ample; a refusal is turned into an empty buffer instead
// of converting -1 to a huge size.
Bytes ThroughMethod(const Bytes& data, int levelIndex) {
  Bytes out(data.size() * 2 + 64);
  int size = vqeCompressDeflate(out.data(), static_cast<DWORD>(out.size()), data.data(),
                                static_cast<DWORD>(data.size()), levelIndex);
  EXPECT_GE(size, 0);
  out.resize(size < 0 ? 0 : size);
  return out;
}

TEST(Deflate, LevelIndexPicksTheZlibLevelOfTheTable) {
  const int zlibLevel[] = {0, 1, 3, Z_DEFAULT_COMPRESSION, 8, 9};
  const Bytes data = compress_samples::Text(50000);
  for (int index = 0; index < VQE_DEFLATE_LEVEL_COUNT; index++) {
    EXPECT_EQ(ThroughMethod(data, index), PlainZlib(data, zlibLevel[index])) << index;
  }
  // Index 3 is zlib's own default, which is not the same as its neighbours.
  EXPECT_NE(ThroughMethod(data, 3), PlainZlib(data, 3));
}

TEST(Deflate, LevelIndexOutsideTheTableIsRefused) {
  const Bytes data = compress_samples::Text(100);
  Bytes out(400);
  for (int index : {-2, -1, VQE_DEFLATE_LEVEL_COUNT, 100}) {
    EXPECT_EQ(vqeCompressDeflate(out.data(), 400, data.data(), 100, index), -1) << index;
  }
}

TEST(Deflate, ReadsWhatPlainZlibWrites) {
  const Bytes data = compress_samples::Picture(64000);
  const Bytes packed = PlainZlib(data, 9);
  Bytes out(data.size());
  ASSERT_EQ(vqeDecompressDeflate(out.data(), static_cast<DWORD>(out.size()), packed.data(),
                                 static_cast<DWORD>(packed.size())),
            static_cast<int>(data.size()));
  EXPECT_TRUE(out == data);
}

TEST(Deflate, DamagedOrCutStreamsAreRefused) {
  const Bytes data = compress_samples::Text(5000);
  const Bytes packed = PlainZlib(data, 6);
  Bytes out(data.size());
  auto decode = [&](const Bytes& in) {
    return vqeDecompressDeflate(out.data(), static_cast<DWORD>(out.size()), in.data(),
                                static_cast<DWORD>(in.size()));
  };
  Bytes badHeader = packed;
  // The two zlib header bytes, read as a 16-bit number, must be a multiple of 31, and flipping one
  // bit breaks that.
  badHeader[1] ^= 0x01;  // header check fails
  EXPECT_EQ(decode(badHeader), -1);
  Bytes badChecksum = packed;
  badChecksum.back() ^= 0x01;  // the Adler-32 at the end no longer matches
  EXPECT_EQ(decode(badChecksum), -1);
  // One byte short leaves the checksum incomplete, and half the stream leaves the deflate data
  // unfinished; neither may return a partial length.
  EXPECT_EQ(decode(Bytes(packed.begin(), packed.end() - 1)), -1);
  EXPECT_EQ(decode(Bytes(packed.begin(), packed.begin() + packed.size() / 2)), -1);
  EXPECT_EQ(decode({}), -1);
}

TEST(Deflate, AnEmptyStreamNeedsNoOutputBuffer) {
  // Zero bytes of data still make a non-empty zlib stream (header, empty final block, checksum),
  // and decoding it needs no output at all.
  const Bytes packed = PlainZlib({}, 6);
  EXPECT_EQ(vqeDecompressDeflate(nullptr, 0, packed.data(), static_cast<DWORD>(packed.size())), 0);
}

}  // namespace
