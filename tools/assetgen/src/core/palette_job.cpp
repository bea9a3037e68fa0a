// The palette files: raw RGB for the loader, a description of the ramps, and a swatch picture.
#include <sstream>

#include "core/jobs.h"
#include "core/palette.h"
#include "core/png_io.h"

namespace assetgen {
namespace {

// Writes three palette files and records each one for the manifest. game.pal is 768 bytes: r, g, b
// for indices 0 to 255 in order.
void writePaletteFiles(Output& out) {
  const Palette& pal = gamePalette();
  std::vector<uint8_t> raw;
  for (const Rgb& c : pal) raw.insert(raw.end(), {c.r, c.g, c.b});
  out.writeBinary("palette/game.pal", raw);
  out.recordFile("palette/game.pal");

  std::ostringstream s;
  s << "# The game palette: sixteen ramps of sixteen colours, dark to light\n";
  s << "transparent:\n" << int(kTransparent) << "\nblack:\n" << int(kBlack) << "\nramps:\n";
  // One line per ramp gives the name, first index and count, e.g. "steel,32,16".
  for (int r = 0; r < kRampCount; ++r)
    s << rampName(static_cast<Ramp>(r)) << ',' << r * kRampSize << ',' << kRampSize << "\n";
  out.writeText("palette/palette.txt", s.str());
  out.recordFile("palette/palette.txt");

  constexpr int cell = 12;
  Image swatch(16 * cell, 16 * cell);
  // Index i fills the 12 x 12 square at column i % 16 and row i / 16, so each swatch row is one
  // ramp.
  for (int i = 0; i < 256; ++i)
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) swatch.at((i % 16) * cell + x, (i / 16) * cell + y) = static_cast<uint8_t>(i);
  writeIndexedPng(out.file("palette/palette.png"), swatch, pal);
  out.recordFile("palette/palette.png");
}

}  // namespace

// Registered with the default weight of 1.
void addPaletteJobs(JobList& jobs) { jobs.push_back({"palette", "palette", writePaletteFiles}); }

}  // namespace assetgen
