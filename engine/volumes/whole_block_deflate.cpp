#include "whole_block_deflate.h"

#include <libdeflate.h>

namespace talvek::vol {
namespace {

// zlib's default level (6) is taken as libdeflate's 7: its own 6 packs about 1 % looser than
// zlib's, its 7 at least as tightly and still well over twice as fast. Levels 1 and 9 pack at
// least as tightly as zlib's.
constexpr int kZlibDefaultLevel = 7;

}  // namespace

WholeBlockDeflate::~WholeBlockDeflate() {
  libdeflate_free_compressor(compressor_);
  libdeflate_free_decompressor(decompressor_);
}

bool WholeBlockDeflate::Pack(const uint8_t* in, size_t length, int zlibLevel, size_t limit,
                             std::vector<uint8_t>& out) {
  int level = zlibLevel < 0 ? kZlibDefaultLevel : zlibLevel;
  if (!compressor_ || compressorLevel_ != level) {
    libdeflate_free_compressor(compressor_);
    compressor_ = libdeflate_alloc_compressor(level);
    compressorLevel_ = level;
    if (!compressor_) return false;
  }
  out.resize(limit);
  size_t packed = limit == 0 ? 0 : libdeflate_zlib_compress(compressor_, in, length, out.data(), limit);
  out.resize(packed);
  return packed > 0;
}

bool WholeBlockDeflate::Unpack(const uint8_t* in, size_t packed, uint8_t* out, size_t length) {
  if (!decompressor_) decompressor_ = libdeflate_alloc_decompressor();
  if (!decompressor_) return false;
  return libdeflate_zlib_decompress(decompressor_, in, packed, out, length, nullptr) ==
         LIBDEFLATE_SUCCESS;
}

}  // namespace talvek::vol
