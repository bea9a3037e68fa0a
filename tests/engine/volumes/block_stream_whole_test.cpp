// Blocks are packed whole and unpacked whole when the whole item is asked for at once; every
// block that the streamed packer (plain zlib) wrote must still read the same either way.
#include <zlib.h>

#include <gtest/gtest.h>

#include "talvek/volume.h"
#include "volume_fixtures.h"

namespace {

using namespace volume_fixtures;

using WholeBlocks = FreshFolderTest;

void PutU32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A compressed block as zlib itself writes it: the item, then `extra` bytes, in one stream.
Bytes ZlibBlock(const Bytes& item, const Bytes& extra, int level) {
  Bytes data = item;
  data.insert(data.end(), extra.begin(), extra.end());
  Bytes packed(compressBound(static_cast<uLong>(data.size())));
  uLongf packedSize = packed.size();
  EXPECT_EQ(compress2(packed.data(), &packedSize, data.data(), data.size(), level), Z_OK);
  Bytes block{'V', 'F', static_cast<uint8_t>(extra.size()), 0x80};
  PutU32(block, static_cast<uint32_t>(packedSize));
  PutU32(block, static_cast<uint32_t>(item.size()));
  block.insert(block.end(), packed.begin(), packed.begin() + packedSize);
  return block;
}

// The item read back in pieces of `piece` bytes (0: all at once).
Bytes ReadItem(const char* path, uint32_t piece) {
  CFile file(path, CFile::modeRead);
  void* stream = vqeCVolume::LowLevelConnectTo(file.m_hFile, 1, 2);
  DWORD length = vqeCVolume::LowLevelOpen(stream, 0);
  Bytes item(length);
  for (DWORD done = 0; done < length;) {
    DWORD want = piece == 0 ? length : std::min<DWORD>(piece, length - done);
    DWORD got = vqeCVolume::LowLevelRead(stream, item.data() + done, want);
    EXPECT_EQ(got, want);
    if (got == 0) break;
    done += got;
  }
  vqeCVolume::LowLevelClose(stream);
  vqeCVolume::LowLevelDisconnect(stream);
  return item;
}

TEST_F(WholeBlocks, BlocksWrittenByZlibReadTheSameWholeAndInPieces) {
  const Bytes text = RepetitiveText(300000);
  const struct {
    Bytes extra;
    int level;
  } cases[] = {{{}, 1}, {{}, Z_DEFAULT_COMPRESSION}, {{}, 9}, {{'x', 't', 'r', 'a', '!'}, 6}};
  for (const auto& c : cases) {
    WriteBytes("zlib.blk", ZlibBlock(text, c.extra, c.level));
    EXPECT_EQ(ReadItem("zlib.blk", 0), text) << "whole, level " << c.level;
    EXPECT_EQ(ReadItem("zlib.blk", 7000), text) << "in pieces, level " << c.level;
  }
}

TEST_F(WholeBlocks, EveryPackingTypeMakesStreamsPlainZlibReads) {
  const Bytes text = RepetitiveText(200000);
  for (int packType : {1, 2, 3}) {
    WriteBytes("content.bin", text);
    vqeCVolume volume;
    volume.Open("v.vol", vqeCVolume::kCreate, packType);
    volume.FilePack("content.bin", "content.bin");
    volume.Close();
    Bytes file = ReadBytes("v.vol");
    ASSERT_EQ(file[3] & 0x80, 0x80) << packType;
    Bytes inflated(text.size());
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, file.data() + 12, U32(file, 4)), Z_OK) << packType;
    EXPECT_EQ(inflated, text) << packType;
    EXPECT_EQ(ReadItem("v.vol", 0), text) << packType;
    EXPECT_EQ(ReadItem("v.vol", 4096), text) << packType;
  }
}

}  // namespace
