#pragma once
// Bitmaps, palettes and regions as plain data. A bitmap handle names a device-independent bitmap
// held in memory; palettes are kept as their entries (displays are true colour, so selecting and
// realising them changes nothing); a region is a union of rectangles.
#include <vector>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

struct RECT {
  LONG left, top, right, bottom;
};
struct POINT {
  LONG x, y;
};
struct SIZE {
  LONG cx, cy;
};
struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};
// A logical palette with room for every entry a palette can have.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: rows stored bottom-up
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// The description of a bitmap (24 bytes on the old 32-bit platform).
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

constexpr DWORD BI_RGB = 0;
constexpr WORD PALETTE_VERSION = 0x300;

// What a bitmap handle names: the header, the colour table and the pixel rows, stored bottom-up
// with every row padded to 4 bytes, as a DIB section keeps them.
struct TALVEK_API DibSection {
  BITMAPINFOHEADER header{};
  std::vector<RGBQUAD> colors;
  std::vector<BYTE> bits;

  LONG Width() const { return header.biWidth; }
  LONG Height() const { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }
  DWORD Stride() const;
  // The colour of pixel (x, y), y counted from the top row; black outside the bitmap.
  RGBQUAD Pixel(LONG x, LONG y) const;
};
using HBITMAP = DibSection*;

// A bitmap of that header (1, 4, 8 or 24 bits per pixel, uncompressed) with its colour table
// and zeroed rows; null for any other header.
TALVEK_API HBITMAP CreateDIBSection(const BITMAPINFOHEADER& header, const RGBQUAD* colors,
                                   DWORD colorCount);
TALVEK_API void DeleteDIBSection(HBITMAP bitmap);

class TALVEK_API CPalette {
 public:
  BOOL CreatePalette(const LOGPALETTE* palette);
  BOOL DeleteObject();
  bool IsCreated() const { return created_; }
  WORD GetVersion() const { return version_; }
  UINT GetEntryCount() const { return static_cast<UINT>(entries_.size()); }
  // Copies up to `count` entries from `start`; the number copied.
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;

 private:
  std::vector<PALETTEENTRY> entries_;
  WORD version_ = 0;
  bool created_ = false;
};

class TALVEK_API CRgn {
 public:
  BOOL CreateRectRgn(LONG left, LONG top, LONG right, LONG bottom);
  // Adds a rectangle to the region (a union).
  void AddRect(const RECT& rect);
  BOOL DeleteObject();
  bool Contains(LONG x, LONG y) const;
  const std::vector<RECT>& Rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

// A bitmap object that owns the bitmap its handle names.
class TALVEK_API CBitmap {
 public:
  CBitmap() = default;
  virtual ~CBitmap();
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // Takes the handle (and with it the bitmap); false when one is already attached or it is null.
  BOOL Attach(HBITMAP bitmap);
  HBITMAP Detach();
  virtual BOOL DeleteObject();
  HBITMAP GetSafeHandle() const { return m_hObject; }
  // Fills the description; 0 without a bitmap, else the size of the description.
  int GetBitmap(BITMAP* description) const;

 protected:
  HBITMAP m_hObject = nullptr;
};
