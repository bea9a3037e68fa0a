#pragma once
// A picture of sample sentences drawn with each generated font, glyph by glyph as the game draws
// text (frame width as the pen advance, the space glyph only moving the pen).
#include <filesystem>

namespace assetgen {

void writeFontSamples(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);

}  // namespace assetgen
