// The bitmap file reader on any bytes, as a whole file and as a bitmap without its file header:
// either a bitmap of a sane size comes back or a problem is named, never both.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../engine/core/dib_bmp_reader.h"

namespace {

void Check(HBITMAP bitmap, const std::string& problem) {
  if ((bitmap == nullptr) == problem.empty()) std::abort();
  if (bitmap == nullptr) return;
  uint64_t rows = static_cast<uint64_t>(bitmap->Stride()) * static_cast<uint64_t>(bitmap->Height());
  if (bitmap->Width() <= 0 || bitmap->Height() <= 0 || bitmap->bits.size() != rows) std::abort();
  bitmap->Pixel(bitmap->Width() - 1, bitmap->Height() - 1);
  DeleteDIBSection(bitmap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  Check(talvek::dib::ReadBitmapFile(data, size, problem), problem);
  problem.clear();
  Check(talvek::dib::ReadPackedBitmap(data, size, problem), problem);
  return 0;
}
