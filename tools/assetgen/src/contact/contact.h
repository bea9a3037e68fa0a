#pragma once
// Contact sheets: one labelled PNG per sprite group, for reviewing the art by eye.
#include <filesystem>
#include <string>

namespace assetgen {

// Reads the manifest and sprites under assetsDir and writes <group>.png into outDir. Returns 0 on
// success (the exit status of the tool).
int writeContactSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);
// One sprite at a chosen zoom, for a close look.
int writePreview(const std::filesystem::path& assetsDir, const std::string& name, int zoom,
                 const std::filesystem::path& outFile);

}  // namespace assetgen
