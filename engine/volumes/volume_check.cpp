// A full check of an entry's stored data for tools: a compressed block is inflated to its end, so
// the stream's own checksum is verified and its lengths must match the block header; a stored
// fallback block must match its CRC.
#include <zlib.h>

#include <vector>

#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

using namespace talvek::vol;

namespace {

// Reads and inflates in 64 KiB pieces, so a block of any size is checked in fixed memory.
constexpr uint32_t kPiece = 65536;

// Returns false so a caller can return it at once; where the caller returns int, false becomes 0.
bool Problem(CString* problem, const char* text) {
  if (problem) *problem = text;
  return false;
}

}  // namespace

bool vqeCVolume::CheckCompressed(const CBlockInfo& block, CString* problem) const {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Problem(problem, "cannot start inflating");
  std::vector<uint8_t> input(kPiece), output(kPiece);
  // The data starts right after the block header, and dwPacked bytes of it are read.
  uint64_t position = block.qwPosition + kBlockHeaderSize;
  uint32_t packedLeft = block.dwPacked;
  uint64_t produced = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.avail_in == 0 && packedLeft > 0) {
      // A 100,000-byte packed block is read as 65,536 bytes and then 34,464.
      uint32_t piece = packedLeft < kPiece ? packedLeft : kPiece;
      if (io::ReadAt(m_State->file, position, input.data(), piece) != piece) {
        inflateEnd(&stream);
        return Problem(problem, "the compressed data is cut short");
      }
      position += piece;
      packedLeft -= piece;
      stream.next_in = input.data();
      stream.avail_in = piece;
    }
    stream.next_out = output.data();
    stream.avail_out = kPiece;
    status = inflate(&stream, Z_NO_FLUSH);
    // Only the count of inflated bytes matters, so the output buffer is reused each round.
    produced += kPiece - stream.avail_out;
    // No progress with all input used up means the stream stops short of its end; the loop then
    // leaves with a status other than Z_STREAM_END.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && packedLeft == 0) break;
    if (status == Z_BUF_ERROR) status = Z_OK;  // no progress this round, more input follows
  }
  bool ended = status == Z_STREAM_END;
  // Bytes left after the stream's end mean the block holds more than the stream.
  uint32_t unused = stream.avail_in + packedLeft;
  inflateEnd(&stream);
  if (!ended) return Problem(problem, "the compressed data does not inflate");
  if (unused != 0) return Problem(problem, "the compressed stream ends before the block does");
  if (produced != block.dwLength) return Problem(problem, "the inflated length differs from the stored length");
  return true;
}

bool vqeCVolume::CheckStored(const CBlockInfo& block, CString* problem) const {
  uint64_t fileSize = 0;
  io::Size(m_State->file, fileSize);
  uint64_t position = block.qwPosition + kBlockHeaderSize;
  // position is compared first, so fileSize − position cannot wrap below zero.
  if (position > fileSize || block.dwLength > fileSize - position)
    return Problem(problem, "the stored data is cut short");
  if (block.dwCRC == 0) return true;  // only a fallback block records its CRC
  std::vector<uint8_t> piece(kPiece);
  uint32_t crc = 0;
  // The CRC is continued piece by piece, starting from 0, over all dwLength bytes.
  for (uint32_t left = block.dwLength; left > 0;) {
    uint32_t size = left < kPiece ? left : kPiece;
    if (io::ReadAt(m_State->file, position, piece.data(), size) != size)
      return Problem(problem, "the stored data is cut short");
    crc = Crc32Continue(crc, piece.data(), size);
    position += size;
    left -= size;
  }
  if (crc != block.dwCRC) return Problem(problem, "the stored data does not match its CRC");
  return true;
}

int vqeCVolume::FileTest(const char* name, CString* problem) const {
  const DirEntry* entry = FindEntry(name);
  if (entry == nullptr) return Problem(problem, "not in the volume");
  return FileTestEntry(entry, problem);
}

int vqeCVolume::FileTestEntry(const DirEntry* entry, CString* problem) const {
  // An entry without a block has no data to check and passes.
  if (entry == nullptr || !entry->HasBlock()) return 1;
  CBlockInfo block;
  if (!GetBlockInfo(entry, &block)) return Problem(problem, "the block header is damaged");
  // The block header's length must match the directory's before any data is read.
  if (block.dwLength != entry->length)
    return Problem(problem, "the block's length differs from the directory's");
  return (block.bCompressed ? CheckCompressed(block, problem) : CheckStored(block, problem)) ? 1 : 0;
}
