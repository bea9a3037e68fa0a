/*
 * Drives the streaming packer as a caller would: pointers and counts are set on its public fields,
 * and Process is called repeatedly. Its return code says whether it needs input, needs output
 * room, is done or has failed. For any split of input and output, the stream must inflate with
 * zlib's uncompress and with the packer in decompress mode. The constructor stores a level index
 * as a zlib level, and a failure sticks until Reset.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "compress_samples.h"
#include "talvek/compress.h"

namespace {

using compress_samples::Bytes;

// Packs the way the volume layer does: pieces of input, an output buffer emptied whenever it is
// full, then calls without input until the stream is done.
Bytes PackInPieces(const Bytes& data, int levelIndex, size_t pieceSize, size_t outStep) {
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, levelIndex);
  Bytes packed;
  Bytes buffer(outStep);
  auto drain = [&] {
    // Process lowers m_dwOutAvail as it writes, so outStep minus what is left is the count
    // produced since the last drain; the same buffer is then handed back from its start.
    size_t used = outStep - packer.m_dwOutAvail;
    packed.insert(packed.end(), buffer.begin(), buffer.begin() + used);
    packer.m_lpOut = buffer.data();
    packer.m_dwOutAvail = static_cast<DWORD>(outStep);
  };
  packer.m_lpOut = buffer.data();
  packer.m_dwOutAvail = static_cast<DWORD>(outStep);
  for (size_t at = 0; at < data.size(); at += pieceSize) {
    packer.m_lpIn = data.data() + at;
    packer.m_dwInAvail = static_cast<DWORD>(std::min(pieceSize, data.size() - at));
    int rc;
    while ((rc = packer.Process()) == VQE_PACK_OUTPUT_FULL) drain();
    EXPECT_EQ(rc, VQE_PACK_NEED_INPUT);
  }
  int rc;
  while ((rc = packer.Process()) == VQE_PACK_OUTPUT_FULL) drain();
  EXPECT_EQ(rc, VQE_PACK_DONE);
  drain();
  // Totals add up across every call, so they must equal the whole input and everything drained,
  // including the bytes of the call that returned DONE.
  EXPECT_EQ(packer.m_dwTotalIn, data.size());
  EXPECT_EQ(packer.m_dwTotalOut, packed.size());
  return packed;
}

// Unpacks into a buffer of the expected size, handing over input in pieces on demand.
Bytes UnpackInPieces(const Bytes& packed, size_t expected, size_t pieceSize) {
  vqeCPacker packer(vqeCPacker::MODE_DECOMPRESS, 0);
  Bytes out(expected);
  packer.m_lpOut = out.data();
  packer.m_dwOutAvail = static_cast<DWORD>(expected);
  size_t fed = 0;
  for (;;) {
    int rc = packer.Process();
    // Stops once the output is full or the stream ends, so a short buffer yields just the front of
    // the data. Any other code, or running out of packed bytes while more is wanted, gives an
    // empty result.
    if (rc == VQE_PACK_OUTPUT_FULL || rc == VQE_PACK_DONE) break;
    EXPECT_EQ(rc, VQE_PACK_NEED_INPUT);
    if (rc != VQE_PACK_NEED_INPUT || fed == packed.size()) return {};
    packer.m_lpIn = packed.data() + fed;
    packer.m_dwInAvail = static_cast<DWORD>(std::min(pieceSize, packed.size() - fed));
    fed += packer.m_dwInAvail;
  }
  return out;
}

Bytes Inflate(const Bytes& packed, size_t expected) {
  Bytes out(expected);
  uLongf size = static_cast<uLongf>(expected);
  EXPECT_EQ(uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  out.resize(size);
  return out;
}

TEST(Packer, StartsEmpty) {
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, 5);
  EXPECT_EQ(packer.m_lpStream, nullptr);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_NEW);
  // Level index 5 is kept as zlib level 9, the same table the deflate method uses.
  EXPECT_EQ(packer.m_iLevel, 9);
  EXPECT_EQ(packer.m_iMode, vqeCPacker::MODE_COMPRESS);
  EXPECT_EQ(packer.m_lpOut, nullptr);
  EXPECT_EQ(packer.m_dwOutAvail | packer.m_dwTotalOut | packer.m_dwInAvail | packer.m_dwTotalIn,
            0u);
  EXPECT_EQ(packer.m_lpIn, nullptr);
}

TEST(Packer, WaitsForInputBeforeFinishing) {
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, 3);
  Bytes buffer(64);
  packer.m_lpOut = buffer.data();
  packer.m_dwOutAvail = 64;
  // The first empty call only reports NEED_INPUT; the second ends the data, giving a valid zlib
  // stream of nothing.
  EXPECT_EQ(packer.Process(), VQE_PACK_NEED_INPUT);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_NEED_INPUT);
  EXPECT_EQ(packer.Process(), VQE_PACK_DONE);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_DONE);
  buffer.resize(packer.m_dwTotalOut);
  EXPECT_TRUE(Inflate(buffer, 16).empty());
  EXPECT_EQ(packer.Process(), VQE_PACK_DONE);  // done stays done
}

struct Pieces {
  size_t input;
  size_t output;
};

TEST(Packer, PiecesOfAnySizeMakeOneStream) {
  const Bytes data = [] {
    Bytes mixed = compress_samples::Text(120000);
    Bytes noise = compress_samples::Random(70000, 4);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    return mixed;
  }();
  for (Pieces pieces :
       {Pieces{16384, 16384}, Pieces{1000, 16384}, Pieces{65536, 7}, Pieces{1, 300}}) {
    SCOPED_TRACE(::testing::Message() << pieces.input << "/" << pieces.output);
    const Bytes packed = PackInPieces(data, 3, pieces.input, pieces.output);
    EXPECT_TRUE(Inflate(packed, data.size()) == data);
    EXPECT_TRUE(UnpackInPieces(packed, data.size(), pieces.input) == data);
  }
}

TEST(Packer, UnpackingStopsWhenTheBufferIsFull) {
  const Bytes data = compress_samples::Text(40000);
  const Bytes packed = PackInPieces(data, 1, 16384, 16384);
  Bytes front = UnpackInPieces(packed, 1000, 16384);
  EXPECT_TRUE(std::equal(front.begin(), front.end(), data.begin()));
}

TEST(Packer, UnpackingCutDataAsksForMoreInput) {
  const Bytes data = compress_samples::Text(40000);
  const Bytes packed = PackInPieces(data, 5, 16384, 16384);
  vqeCPacker packer(vqeCPacker::MODE_DECOMPRESS, 0);
  Bytes out(data.size());
  packer.m_lpOut = out.data();
  packer.m_dwOutAvail = static_cast<DWORD>(out.size());
  packer.m_lpIn = packed.data();
  packer.m_dwInAvail = static_cast<DWORD>(packed.size() / 2);
  // Half the stream is taken in full and the packer keeps asking; when decompressing, an empty
  // call does not end the data as it does when compressing.
  EXPECT_EQ(packer.Process(), VQE_PACK_NEED_INPUT);
  EXPECT_EQ(packer.m_dwTotalIn, packed.size() / 2);
  EXPECT_EQ(packer.Process(), VQE_PACK_NEED_INPUT);  // nothing more comes: still waiting
}

TEST(Packer, GarbageFailsAndStaysFailedUntilReset) {
  vqeCPacker packer(vqeCPacker::MODE_DECOMPRESS, 0);
  Bytes out(100);
  const Bytes garbage(50, 0xFF);
  packer.m_lpOut = out.data();
  packer.m_dwOutAvail = 100;
  packer.m_lpIn = garbage.data();
  packer.m_dwInAvail = 50;
  // Bytes of 0xFF are no valid zlib header, so the first call fails and the next reports the same.
  EXPECT_EQ(packer.Process(), VQE_PACK_FAILED);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_FAILED);
  EXPECT_EQ(packer.Process(), VQE_PACK_FAILED);

  // Reset with level index 2 gives zlib level 3 and clears the stream and input count, after which
  // the packer starts as a fresh one does.
  packer.Reset(vqeCPacker::MODE_COMPRESS, 2);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_NEW);
  EXPECT_EQ(packer.m_iLevel, 3);
  EXPECT_EQ(packer.m_lpStream, nullptr);
  EXPECT_EQ(packer.m_dwInAvail, 0u);
  packer.m_lpOut = out.data();
  packer.m_dwOutAvail = 100;
  EXPECT_EQ(packer.Process(), VQE_PACK_NEED_INPUT);
  EXPECT_EQ(packer.Process(), VQE_PACK_DONE);
}

TEST(Packer, ResetKeepsTheLevelWhenAsked) {
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, 4);
  // KEEP_LEVEL keeps level 8 (from index 4) while the mode changes, and Reset with no arguments
  // keeps it too.
  packer.Reset(vqeCPacker::MODE_DECOMPRESS, vqeCPacker::KEEP_LEVEL);
  EXPECT_EQ(packer.m_iLevel, 8);
  EXPECT_EQ(packer.m_iMode, vqeCPacker::MODE_DECOMPRESS);
  packer.Reset();
  EXPECT_EQ(packer.m_iLevel, 8);
  packer.Reset(vqeCPacker::MODE_COMPRESS, 3);
  EXPECT_EQ(packer.m_iLevel, Z_DEFAULT_COMPRESSION);
}

TEST(Packer, ResetInTheMiddleOfAStreamStartsOver) {
  const Bytes data = compress_samples::Random(50000, 9);
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, 5);
  Bytes buffer(100);
  packer.m_lpOut = buffer.data();
  packer.m_dwOutAvail = 100;
  packer.m_lpIn = data.data();
  packer.m_dwInAvail = static_cast<DWORD>(data.size());
  // Random data cannot fit 100 bytes, so the first call stops with OUTPUT_FULL once a stream
  // exists; Reset must drop it and zero the totals.
  EXPECT_EQ(packer.Process(), VQE_PACK_OUTPUT_FULL);
  ASSERT_NE(packer.m_lpStream, nullptr);
  packer.Reset();
  EXPECT_EQ(packer.m_lpStream, nullptr);
  EXPECT_EQ(packer.m_dwTotalOut, 0u);
}

TEST(Packer, NoOutputRoomTwiceIsAFailure) {
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, 1);
  const Bytes data(10, 1);
  packer.m_lpIn = data.data();
  packer.m_dwInAvail = 10;
  // No output buffer is set, so the first call reports OUTPUT_FULL; a second call still without
  // room counts as a failure rather than another wait.
  EXPECT_EQ(packer.Process(), VQE_PACK_OUTPUT_FULL);
  EXPECT_EQ(packer.m_iState, vqeCPacker::STATE_OUTPUT_FULL);
  EXPECT_EQ(packer.Process(), VQE_PACK_FAILED);
}

TEST(Packer, BadModeOrLevelFailsAtTheStart) {
  Bytes buffer(16);
  for (auto [mode, level] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 6}, std::pair{1, -1}}) {
    vqeCPacker packer(mode, level);
    packer.m_lpOut = buffer.data();
    packer.m_dwOutAvail = 16;
    EXPECT_EQ(packer.Process(), VQE_PACK_FAILED) << mode << "/" << level;
  }
  // A decompressing packer has no use for a level.
  vqeCPacker unpacker(vqeCPacker::MODE_DECOMPRESS, -1);
  unpacker.m_lpOut = buffer.data();
  unpacker.m_dwOutAvail = 16;
  EXPECT_EQ(unpacker.Process(), VQE_PACK_NEED_INPUT);
}

}  // namespace
