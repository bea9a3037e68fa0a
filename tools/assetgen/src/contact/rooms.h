#pragma once
// Room previews: sample locations of each theme put together from the generated wall pieces,
// backgrounds and decorations, side by side, so openings can be checked where neighbours meet.
#include <filesystem>

namespace assetgen {

void writeRoomPreviews(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);

}  // namespace assetgen
