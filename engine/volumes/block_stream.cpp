/*
 * Writes and reads the framed blocks of a volume file. Create appends a zeroed header at the end
 * of the file and remembers its position. Write then either writes stored bytes straight after
 * that header (type 0) or collects them in copy_, and Close fills in the real header, packing
 * copy_ whole or storing it when packing fails. Open decodes a header, or takes a plain file
 * whole, and sets the read state. Read then serves the item from stored bytes, from one
 * whole-block unpack or through the streamed packer, and a null buffer skips; every I/O failure
 * throws.
 */
#include "block_stream.h"

#include <algorithm>
#include <cstring>

#include "compress_deflate_levels.h"
#include "talvek/exception.h"
#include "volume_io.h"

namespace talvek::vol {
namespace {

// The mode the streamed packer is built and reset with for reading.
constexpr int kDecompress = 2;

[[noreturn]] void WriteFailed() { vqeThrowException(VQE_ERR_FILE_WRITE, "write failed"); }
[[noreturn]] void ReadFailed() { vqeThrowException(VQE_ERR_FILE_READ, "read failed"); }

}  // namespace

BlockStream::BlockStream(HANDLE file, bool forReading, int defaultType)
    : file_(file), forReading_(forReading), defaultType_(defaultType) {}

// The stream owns its handle and closes it when destroyed.
BlockStream::~BlockStream() { io::Close(file_); }

// Type 1 maps to index 1, type 3 to index 5, and any other type, the default 2 included, to index
// 3.
int BlockStream::LevelIndexOf(int packType) {
  switch (packType) {
    case 1: return 1;
    case 3: return 5;
    default: return 3;
  }
}

// ---- writing ----

uint64_t BlockStream::Create(int packType) {
  // -1 picks the stream's default type. Type 0 stores the bytes as they are; any other type packs
  // them.
  packType_ = packType == -1 ? defaultType_ : packType;
  uint64_t end = 0;
  // The block goes at the current end of the file. The zeroed header reserves its place, so stored
  // data can follow it before the real header is known.
  if (!io::Size(file_, end)) WriteFailed();
  blockPosition_ = end;
  const uint8_t zeros[kBlockHeaderSize] = {};
  if (!io::WriteAt(file_, blockPosition_, zeros, sizeof zeros)) WriteFailed();
  writePosition_ = blockPosition_ + kBlockHeaderSize;
  storedLength_ = 0;
  copy_.clear();
  writing_ = true;
  return blockPosition_;
}

void BlockStream::Write(const void* data, uint32_t length) {
  if (!writing_) WriteFailed();
  if (length == 0) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  storedLength_ += length;
  // The running total is 64-bit, so it can be checked before it wraps: 0xFFFFFFF0 plus 0x20 bytes
  // throws instead of becoming 0x10.
  if (storedLength_ > 0xFFFFFFFFu) WriteFailed();  // an item's length has 32 bits
  // Stored blocks go to the file at once, while packed blocks keep every byte in memory until
  // Close.
  if (packType_ == 0) {
    if (!io::WriteAt(file_, writePosition_, bytes, length)) WriteFailed();
    writePosition_ += length;
    return;
  }
  copy_.insert(copy_.end(), bytes, bytes + length);
}

void BlockStream::WriteHeader(const BlockHeader& header) {
  uint8_t bytes[kBlockHeaderSize];
  header.Encode(bytes);
  if (!io::WriteAt(file_, blockPosition_, bytes, sizeof bytes)) WriteFailed();
}

void BlockStream::StoreCopyInstead(uint32_t itemLength, uint32_t extraLength) {
  uint64_t dataStart = blockPosition_ + kBlockHeaderSize;
  // Cuts the file back to the end of the header, then writes the collected bytes, extra bytes
  // included, unpacked.
  if (!io::Truncate(file_, dataStart)) WriteFailed();
  if (!copy_.empty() && !io::WriteAt(file_, dataStart, copy_.data(), copy_.size())) WriteFailed();
  BlockHeader header;
  // A stored block's header carries no compressed flag, and the CRC of all the written bytes takes
  // the place of the packed size.
  header.flags = static_cast<uint16_t>(extraLength & 0x7FFF);
  header.packedOrCrc = Crc32(copy_.data(), copy_.size());
  // The length covers the item alone; the extra bytes after it are counted only in the flags.
  header.length = itemLength;
  WriteHeader(header);
}

void BlockStream::Close(const void* extra, uint32_t extraLength) {
  // A reading stream's Close only ends the item; Read then throws until the next Open.
  if (forReading_) {
    reading_ = false;
    itemLeft_ = 0;
    return;
  }
  if (!writing_) return;
  writing_ = false;
  // The flags word keeps the extra length in its low 15 bits, so a length of 0x8005 becomes 5 and
  // only 5 extra bytes are written.
  extraLength &= 0x7FFF;
  // Write already refused any total over 32 bits, so the cast keeps the whole length.
  const uint32_t itemLength = static_cast<uint32_t>(storedLength_);
  if (packType_ == 0) {
    // The extra bytes go right after the stored item, and then the header at blockPosition_ is
    // rewritten with the real lengths.
    if (extraLength > 0 && !io::WriteAt(file_, writePosition_, extra, extraLength)) WriteFailed();
    BlockHeader header;
    header.flags = static_cast<uint16_t>(extraLength);
    header.length = itemLength;
    WriteHeader(header);
    return;
  }
  if (extraLength > 0) {
    const uint8_t* bytes = static_cast<const uint8_t*>(extra);
    copy_.insert(copy_.end(), bytes, bytes + extraLength);
  }
  WritePacked(itemLength, extraLength);
  // Frees the buffer's memory so that a closed writer keeps no copy of its block.
  copy_.clear();
  copy_.shrink_to_fit();
}

// A stream longer than the item is not worth keeping: the block is stored instead.
void BlockStream::WritePacked(uint32_t itemLength, uint32_t extraLength) {
  int level = compress::DeflateLevelOfIndex(LevelIndexOf(packType_));
  std::vector<uint8_t> packed;
  // When Pack fails for any reason, the block is stored instead of packed.
  if (!whole_.Pack(copy_.data(), copy_.size(), level, itemLength, packed)) {
    StoreCopyInstead(itemLength, extraLength);
    return;
  }
  uint64_t dataStart = blockPosition_ + kBlockHeaderSize;
  if (!io::WriteAt(file_, dataStart, packed.data(), packed.size())) WriteFailed();
  BlockHeader header;
  header.flags = static_cast<uint16_t>(kBlockCompressed | extraLength);
  // For a packed block this field is the packed size, which Open uses to bound what it reads.
  header.packedOrCrc = static_cast<uint32_t>(packed.size());
  header.length = itemLength;
  WriteHeader(header);
}

// ---- reading ----

uint32_t BlockStream::Open(uint64_t position, bool plainFile) {
  uint64_t fileSize = 0;
  uint8_t bytes[kBlockHeaderSize];
  if (!io::Size(file_, fileSize)) ReadFailed();
  // A short read is not yet an error, since a plain file may be smaller than a header.
  size_t got = io::ReadAt(file_, position, bytes, sizeof bytes);
  BlockHeader header;
  reading_ = true;
  if (got == sizeof bytes && header.Decode(bytes)) {
    compressed_ = header.IsCompressed();
    untouched_ = true;
    extraLength_ = header.flags & 0x7FFF;
    readPosition_ = position + kBlockHeaderSize;
    itemLeft_ = header.length;
    // The bytes the block occupies after its header are the packed size when compressed and the
    // item length when stored. Comparing against fileSize - readPosition_ avoids adding two 64-bit
    // values.
    uint64_t stored = compressed_ ? header.packedOrCrc : static_cast<uint64_t>(header.length);
    if (readPosition_ > fileSize || stored > fileSize - readPosition_) ReadFailed();
    if (compressed_) {
      packedLeft_ = header.packedOrCrc;
      // The packer is made once and reset for each block. It starts with no input, so the first
      // Process call returns -1 and triggers a refill.
      if (!packer_) packer_ = std::make_unique<vqeCPacker>(kDecompress, 0);
      packer_->Reset(kDecompress, 0);
      input_.resize(kPieceSize);
      packer_->m_lpIn = input_.data();
      packer_->m_dwInAvail = 0;
    }
    return itemLeft_;
  }
  // A plain file (a cached copy) is read whole as one stored item.
  if (!plainFile || position != 0 || fileSize > 0xFFFFFFFFu ||
      (got != sizeof bytes && got != fileSize)) {
    reading_ = false;
    ReadFailed();
  }
  compressed_ = false;
  untouched_ = true;
  extraLength_ = 0;
  readPosition_ = 0;
  // The item is the entire file from offset 0, with no header to skip.
  itemLeft_ = static_cast<uint32_t>(fileSize);
  return itemLeft_;
}

uint32_t BlockStream::ReadStored(uint8_t* buffer, uint32_t length) {
  // The length was already clamped to the item, so a short read here throws.
  if (io::ReadAt(file_, readPosition_, buffer, length) != length) ReadFailed();
  readPosition_ += length;
  return length;
}

void BlockStream::RefillInput() {
  // packedLeft_ counts this block's compressed bytes not yet fed in, so input never runs into the
  // next block.
  if (packedLeft_ == 0) ReadFailed();  // the stream needs more than the block holds
  uint32_t piece = std::min(packedLeft_, kPieceSize);
  if (io::ReadAt(file_, readPosition_, input_.data(), piece) != piece) ReadFailed();
  readPosition_ += piece;
  packedLeft_ -= piece;
  packer_->m_lpIn = input_.data();
  packer_->m_dwInAvail = piece;
}

// The whole item in one call, when a block holds nothing but it. False (nothing consumed) when
// that does not work out; the streamed packer then reads the block as it always could.
bool BlockStream::ReadWholeItem(uint8_t* buffer, uint32_t length) {
  // Reads every remaining compressed byte at once. readPosition_ and packedLeft_ advance only
  // after a successful unpack.
  packed_.resize(packedLeft_);
  if (io::ReadAt(file_, readPosition_, packed_.data(), packedLeft_) != packedLeft_) return false;
  if (!whole_.Unpack(packed_.data(), packed_.size(), buffer, length)) return false;
  readPosition_ += packedLeft_;
  packedLeft_ = 0;
  return true;
}

uint32_t BlockStream::ReadCompressed(uint8_t* buffer, uint32_t length) {
  packer_->m_lpOut = buffer;
  packer_->m_dwOutAvail = length;
  // -1 asks for more input and -3 throws; 0 or -2 ends the stream. Any other result must have
  // moved input or output, otherwise the loop would spin, so a call that moved neither throws.
  while (packer_->m_dwOutAvail > 0) {
    uint32_t outBefore = packer_->m_dwOutAvail, inBefore = packer_->m_dwInAvail;
    int result = packer_->Process();
    if (result == -1) {
      RefillInput();
      continue;
    }
    if (result == -3) ReadFailed();
    if (result == 0 || result == -2) break;
    if (packer_->m_dwOutAvail == outBefore && packer_->m_dwInAvail == inBefore) ReadFailed();
  }
  if (packer_->m_dwOutAvail != 0) ReadFailed();  // the stream ended before the item did
  return length;
}

void BlockStream::Skip(uint32_t length) {
  // Stored data is skipped by moving the position alone. Compressed data has to be decoded in 4 KB
  // pieces into scratch and thrown away.
  if (!compressed_) {
    readPosition_ += length;
    return;
  }
  uint8_t scratch[kSkipSize];
  while (length > 0) {
    uint32_t piece = std::min(length, kSkipSize);
    ReadCompressed(scratch, piece);
    length -= piece;
  }
}

uint32_t BlockStream::Read(void* buffer, uint32_t length) {
  if (!reading_) ReadFailed();
  // Reads are clamped to what is left of the item, so asking for more returns less, and 0 at the
  // item's end.
  length = std::min(length, itemLeft_);
  if (length == 0) return 0;
  if (buffer == nullptr) {
    Skip(length);
  } else if (compressed_) {
    // The whole-item path needs the block's first read to ask for the entire item with no extra
    // bytes, since extra bytes make the stream longer than the item.
    bool whole = untouched_ && extraLength_ == 0 && length == itemLeft_ &&
                 ReadWholeItem(static_cast<uint8_t*>(buffer), length);
    if (!whole) ReadCompressed(static_cast<uint8_t*>(buffer), length);
  } else {
    ReadStored(static_cast<uint8_t*>(buffer), length);
  }
  // After any read or skip, later reads of this block go through the streamed packer.
  untouched_ = false;
  itemLeft_ -= length;
  return length;
}

}  // namespace talvek::vol
