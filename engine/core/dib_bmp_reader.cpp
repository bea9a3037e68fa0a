/*
 * Parses the Windows bitmap format from bytes in memory into a DIB section. ReadBitmapFile checks
 * the 14-byte file header and takes the pixel offset from it. ReadPackedBitmap starts at the
 * information header and places the pixels right after the colour table. Both go through Read,
 * which checks the header, the colour table and that every pixel row is present before it asks
 * CreateDIBSection for a bitmap and copies the rows in. Each refusal returns null and leaves a
 * one-line reason in problem.
 */
#include "dib_bmp_reader.h"

#include <cstdint>
#include <cstring>

namespace talvek::dib {
namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr LONG kMaxSide = 32768;

// Reads are little-endian. The top byte is widened to DWORD before the 24-bit shift, so a value
// such as 0x80 does not shift into an int's sign bit.
DWORD Dword(const BYTE* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

BITMAPINFOHEADER ReadInfoHeader(const BYTE* p) {
  BITMAPINFOHEADER h{};
  h.biSize = Dword(p);
  h.biWidth = static_cast<LONG>(Dword(p + 4));
  h.biHeight = static_cast<LONG>(Dword(p + 8));
  h.biPlanes = Word(p + 12);
  h.biBitCount = Word(p + 14);
  h.biCompression = Dword(p + 16);
  h.biSizeImage = Dword(p + 20);
  h.biXPelsPerMeter = static_cast<LONG>(Dword(p + 24));
  h.biYPelsPerMeter = static_cast<LONG>(Dword(p + 28));
  h.biClrUsed = Dword(p + 32);
  h.biClrImportant = Dword(p + 36);
  return h;
}

bool Fail(std::string& problem, const std::string& text) {
  problem = text;
  return false;
}

HBITMAP Refuse(std::string& problem, const std::string& text) {
  problem = text;
  return nullptr;
}

bool CheckHeader(const BITMAPINFOHEADER& h, std::string& problem) {
  // A 12-byte header is the OS/2 core layout, which this code does not parse. Any other size under
  // 40 bytes cannot hold the fields read above.
  if (h.biSize == 12) return Fail(problem, "OS/2 bitmap headers are not supported");
  if (h.biSize < kInfoHeader) return Fail(problem, "the bitmap header is damaged");
  if (h.biCompression != BI_RGB)
    return Fail(problem, "compressed bitmaps are not supported (compression " +
                             std::to_string(h.biCompression) + ")");
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
    return Fail(problem, std::to_string(h.biBitCount) +
                             " bits per pixel is not supported (1, 4, 8 or 24)");
  if (h.biPlanes != 1) return Fail(problem, "the bitmap has " + std::to_string(h.biPlanes) + " planes");
  // The width must be positive and the height nonzero. A negative height marks rows stored top to
  // bottom and is accepted down to -32768.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > kMaxSide || h.biHeight > kMaxSide ||
      h.biHeight < -kMaxSide)
    return Fail(problem, "the bitmap size " + std::to_string(h.biWidth) + " x " +
                             std::to_string(h.biHeight) + " is not valid");
  return true;
}

DWORD ColorCount(const BITMAPINFOHEADER& h) {
  // A header count of 0 means the full table for the depth: 8 bits gives 256 entries, 4 bits gives
  // 16 and 24 bits gives none.
  if (h.biClrUsed != 0) return h.biClrUsed;
  return h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
}

// The header starts at `info`; the colour table follows it; the rows start at `bits`.
HBITMAP Read(const BYTE* data, size_t size, size_t info, size_t bits, bool bitsGiven,
             std::string& problem) {
  if (size < info + kInfoHeader) return Refuse(problem, "the file is too short for a bitmap");
  BITMAPINFOHEADER header = ReadInfoHeader(data + info);
  if (!CheckHeader(header, problem)) return nullptr;
  DWORD colors = ColorCount(header);
  // More than 256 entries would overflow the palette array below, and a count beyond what the
  // depth can index is refused: 20 colours at 4 bits fails.
  if (colors > 256 || (header.biBitCount <= 8 && colors > (1u << header.biBitCount)))
    return Refuse(problem, "the colour table has " + std::to_string(colors) + " entries for " +
                             std::to_string(header.biBitCount) + " bits per pixel");
  size_t table = info + header.biSize;
  // Dividing the remaining bytes by 4, rather than multiplying colors, cannot overflow. A 40-byte
  // header at offset 14 puts the table at 54.
  if (table > size || (size - table) / 4 < colors)
    return Refuse(problem, "the colour table is cut short");
  if (!bitsGiven) bits = table + 4 * colors;
  // The rows must all be there before anything is allocated for them.
  uint64_t stride = (static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  uint64_t needed = stride * static_cast<uint64_t>(header.biHeight < 0 ? -header.biHeight
                                                                        : header.biHeight);
  // The bits > size test comes first, so size - bits cannot wrap. The message reports 0 bytes
  // available when the offset lies past the end.
  if (bits > size || size - bits < needed) {
    std::string have = bits > size ? "0" : std::to_string(size - bits);
    return Refuse(problem, "the pixel data is cut short (" + have + " of " +
                               std::to_string(needed) + " bytes)");
  }
  RGBQUAD palette[256];
  for (DWORD i = 0; i < colors; ++i)
    palette[i] = RGBQUAD{data[table + 4 * i], data[table + 4 * i + 1], data[table + 4 * i + 2], 0};
  HBITMAP bitmap = CreateDIBSection(header, palette, colors);
  // A bitmap whose buffer size differs from the row total is freed rather than filled, so the
  // memcpy never writes past its buffer.
  if (bitmap == nullptr || bitmap->bits.size() != needed) {
    DeleteDIBSection(bitmap);
    return Refuse(problem, "the bitmap cannot be made");
  }
  std::memcpy(bitmap->bits.data(), data + bits, needed);
  return bitmap;
}

}  // namespace

HBITMAP ReadBitmapFile(const BYTE* data, size_t size, std::string& problem) {
  if (data == nullptr || size < kFileHeader + 4)
    return Refuse(problem, "the file is too short for a bitmap");
  if (data[0] != 'B' || data[1] != 'M')
    return Refuse(problem, "not a bitmap file (no \"BM\" signature)");
  // The pixel offset sits at byte 10 of the file header. It must lie past both headers (54 bytes)
  // and within the file.
  DWORD bits = Dword(data + 10);
  if (bits < kFileHeader + kInfoHeader || bits > size)
    return Refuse(problem, "the pixel data offset " + std::to_string(bits) + " is outside the file");
  return Read(data, size, kFileHeader, bits, true, problem);
}

HBITMAP ReadPackedBitmap(const BYTE* data, size_t size, std::string& problem) {
  if (data == nullptr) return Refuse(problem, "no bitmap data");
  return Read(data, size, 0, 0, false, problem);
}

}  // namespace talvek::dib
