/*
 * An in-memory device-independent bitmap with its header, palette and packed pixel rows, plus
 * simple palette and region objects. CreateDIBSection validates the header and allocates zeroed
 * rows sized by Stride, and Pixel reads one pixel back as a colour. CBitmap owns a created bitmap
 * through its handle and frees it on DeleteObject or destruction unless it was detached. CPalette
 * copies entries in and out, and CRgn is a list of rectangles tested for containment.
 */
#include "talvek/plat/mfc/gdi.h"

#include <algorithm>

namespace {

// Only 1, 4, 8 and 24 bits per pixel are accepted; IndexAt and Pixel rely on this.
bool SupportedDepth(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

BYTE IndexAt(const BYTE* row, LONG x, WORD bits) {
  switch (bits) {
    // Bit 7 of each byte is the leftmost pixel. For example, x = 10 reads byte 1, bit 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // The high nibble holds the even pixel and the low nibble the odd one.
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
  }
}

}  // namespace

DWORD DibSection::Stride() const {
  uint64_t bitsPerRow = static_cast<uint64_t>(header.biWidth) * header.biBitCount;
  // Rows are padded to whole 32-bit words, computed in 64 bits. For example, width 10 at 4 bits is
  // 40 bits, rounded up to 64 bits, which is 8 bytes.
  return static_cast<DWORD>((bitsPerRow + 31) / 32 * 4);
}

RGBQUAD DibSection::Pixel(LONG x, LONG y) const {
  RGBQUAD black{0, 0, 0, 0};
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return black;
  // A positive biHeight stores rows bottom-up, so y = 0 is the last stored row. Otherwise rows are
  // stored top-down.
  LONG storedRow = header.biHeight > 0 ? Height() - 1 - y : y;
  const BYTE* row = bits.data() + static_cast<size_t>(storedRow) * Stride();
  // 24-bit rows store blue, green, red for each pixel, which matches RGBQUAD's field order.
  if (header.biBitCount == 24) return RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
  BYTE index = IndexAt(row, x, header.biBitCount);
  // An index past the palette gives black, as does any index when there is no palette.
  return index < colors.size() ? colors[index] : black;
}

HBITMAP CreateDIBSection(const BITMAPINFOHEADER& header, const RGBQUAD* colors,
                         DWORD colorCount) {
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biPlanes != 1 ||
      !SupportedDepth(header.biBitCount) || header.biCompression != BI_RGB)
    return nullptr;
  auto* bitmap = new DibSection;
  bitmap->header = header;
  bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
  // At most 256 palette entries are copied, and biClrUsed then records the count actually kept.
  if (colors != nullptr) bitmap->colors.assign(colors, colors + std::min<DWORD>(colorCount, 256));
  bitmap->header.biClrUsed = static_cast<DWORD>(bitmap->colors.size());
  // biSizeImage is recomputed from the stride, overriding the caller's value, and every pixel
  // starts at zero.
  bitmap->header.biSizeImage = bitmap->Stride() * static_cast<DWORD>(bitmap->Height());
  bitmap->bits.assign(bitmap->header.biSizeImage, 0);
  return bitmap;
}

void DeleteDIBSection(HBITMAP bitmap) { delete bitmap; }

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palNumEntries > 256) return FALSE;
  entries_.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  version_ = palette->palVersion;
  created_ = true;
  return TRUE;
}

BOOL CPalette::DeleteObject() {
  if (!created_) return FALSE;
  entries_.clear();
  version_ = 0;
  created_ = false;
  return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  if (entries == nullptr || start >= entries_.size()) return 0;
  // Copies only what exists from start on. For example, a palette of 10 with start 8 and count 5
  // gives 2.
  UINT copied = std::min<UINT>(count, static_cast<UINT>(entries_.size()) - start);
  std::copy_n(entries_.begin() + start, copied, entries);
  return copied;
}

BOOL CRgn::CreateRectRgn(LONG left, LONG top, LONG right, LONG bottom) {
  rects_.assign(1, RECT{left, top, right, bottom});
  return TRUE;
}

void CRgn::AddRect(const RECT& rect) { rects_.push_back(rect); }

BOOL CRgn::DeleteObject() {
  rects_.clear();
  return TRUE;
}

bool CRgn::Contains(LONG x, LONG y) const {
  // Right and bottom edges are exclusive, and a point matches if any rectangle holds it.
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// The qualified call frees the bitmap through this class's own DeleteObject.
CBitmap::~CBitmap() { CBitmap::DeleteObject(); }

BOOL CBitmap::Attach(HBITMAP bitmap) {
  // Refuses to replace an attached bitmap, so the old one is never dropped or freed unnoticed.
  if (bitmap == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = bitmap;
  return TRUE;
}

HBITMAP CBitmap::Detach() {
  // After detaching, the caller holds the only handle, and this object no longer frees it.
  HBITMAP bitmap = m_hObject;
  m_hObject = nullptr;
  return bitmap;
}

BOOL CBitmap::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  DeleteDIBSection(m_hObject);
  m_hObject = nullptr;
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* description) const {
  if (m_hObject == nullptr || description == nullptr) return 0;
  description->bmType = 0;
  description->bmWidth = m_hObject->Width();
  description->bmHeight = m_hObject->Height();
  description->bmWidthBytes = static_cast<LONG>(m_hObject->Stride());
  description->bmPlanes = 1;
  description->bmBitsPixel = m_hObject->header.biBitCount;
  // bmBits points into the bitmap's own storage and stays valid only until that bitmap is deleted.
  description->bmBits = m_hObject->bits.data();
  return static_cast<int>(sizeof(BITMAP));
}
