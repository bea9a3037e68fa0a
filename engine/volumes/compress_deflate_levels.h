#pragma once
// The Deflate level table: the level argument of the Deflate functions and of vqeCPacker is an
// index into it.
#include <zlib.h>

#include "talvek/compress.h"

namespace talvek::compress {

constexpr int kDeflateLevels[VQE_DEFLATE_LEVEL_COUNT] = {0, 1, 3, Z_DEFAULT_COMPRESSION, 8, 9};

// Marks a level index outside the table; zlib refuses it as a level.
constexpr int kNoDeflateLevel = -100;

constexpr int DeflateLevelOfIndex(int levelIndex) {
  return levelIndex >= 0 && levelIndex < VQE_DEFLATE_LEVEL_COUNT ? kDeflateLevels[levelIndex]
                                                                 : kNoDeflateLevel;
}

}  // namespace talvek::compress
