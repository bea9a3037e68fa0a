#pragma once
// Whole volume blocks packed and unpacked in one call by libdeflate. It makes and reads the
// same zlib-format streams (RFC 1950) as zlib, a few times faster, but only on whole buffers;
// anything read or written piece by piece stays with the streamed packer.
#include <cstddef>
#include <cstdint>
#include <vector>

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace talvek::vol {

class WholeBlockDeflate {
 public:
  WholeBlockDeflate() = default;
  ~WholeBlockDeflate();
  WholeBlockDeflate(const WholeBlockDeflate&) = delete;
  WholeBlockDeflate& operator=(const WholeBlockDeflate&) = delete;

  // Packs `length` bytes at a zlib level (-1: zlib's default) into `out`. False when the stream
  // would be longer than `limit` bytes (or no memory): the caller stores the bytes instead.
  bool Pack(const uint8_t* in, size_t length, int zlibLevel, size_t limit,
            std::vector<uint8_t>& out);
  // Unpacks one zlib stream of at most `packed` bytes into exactly `length` bytes at `out`.
  // False when the stream is damaged or does not give exactly that many bytes.
  bool Unpack(const uint8_t* in, size_t packed, uint8_t* out, size_t length);

 private:
  libdeflate_compressor* compressor_ = nullptr;
  int compressorLevel_ = 0;
  libdeflate_decompressor* decompressor_ = nullptr;
};

}  // namespace talvek::vol
