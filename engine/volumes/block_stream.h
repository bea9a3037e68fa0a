#pragma once
// A block stream frames and compresses the items of a volume: a writer appends blocks at the end
// of the file, a reader reads one block's item. Each stream owns a duplicate of the file handle.
// A writer keeps every byte of its block until the block closes, so it packs the block whole; a
// reader asked for a whole item at once unpacks it whole; any other read goes through the
// streamed packer in 16 KB steps.
#include <cstdint>
#include <memory>
#include <vector>

#include "talvek/compress.h"
#include "talvek/plat/win32.h"
#include "vol_format.h"
#include "whole_block_deflate.h"

namespace talvek::vol {

class BlockStream {
 public:
  static constexpr uint32_t kPieceSize = 16384;  // packer output and compressed input steps
  static constexpr uint32_t kSkipSize = 4096;

  BlockStream(HANDLE file, bool forReading, int defaultType);
  ~BlockStream();
  BlockStream(const BlockStream&) = delete;
  BlockStream& operator=(const BlockStream&) = delete;

  // Writing: the position of the new block's header.
  uint64_t Create(int packType);
  void Write(const void* data, uint32_t length);
  void Close(const void* extra, uint32_t extraLength);

  // Reading: the item's length. At position 0 a file without the block magic is read whole as
  // one stored item (a cached copy), unless `plainFile` is false: the entries of a volume are
  // always blocks.
  uint32_t Open(uint64_t position, bool plainFile = true);
  uint32_t Read(void* buffer, uint32_t length);
  uint32_t ItemLeft() const { return itemLeft_; }

  bool IsReading() const { return forReading_; }
  int DefaultType() const { return defaultType_; }

  // The packer's level index for a packing type (1 fast, 2 default, 3 best).
  static int LevelIndexOf(int packType);

 private:
  void WriteHeader(const BlockHeader& header);
  void WritePacked(uint32_t itemLength, uint32_t extraLength);
  void StoreCopyInstead(uint32_t itemLength, uint32_t extraLength);
  uint32_t ReadStored(uint8_t* buffer, uint32_t length);
  uint32_t ReadCompressed(uint8_t* buffer, uint32_t length);
  bool ReadWholeItem(uint8_t* buffer, uint32_t length);
  void RefillInput();
  void Skip(uint32_t length);

  HANDLE file_;
  bool forReading_;
  int defaultType_;
  std::unique_ptr<vqeCPacker> packer_;  // reads piece by piece
  WholeBlockDeflate whole_;

  // The block being written.
  bool writing_ = false;
  int packType_ = 0;
  uint64_t blockPosition_ = 0;
  uint64_t writePosition_ = 0;
  uint64_t storedLength_ = 0;
  std::vector<uint8_t> copy_;  // every byte given: packed whole at the end, or stored

  // The block being read.
  bool reading_ = false;
  bool compressed_ = false;
  bool untouched_ = false;  // nothing of the item read yet
  uint32_t extraLength_ = 0;
  uint32_t itemLeft_ = 0;
  uint64_t readPosition_ = 0;  // next data byte (stored) or next compressed byte
  uint32_t packedLeft_ = 0;
  std::vector<uint8_t> input_;
  std::vector<uint8_t> packed_;  // a whole block's stream
};

}  // namespace talvek::vol
