/*
 * A memory device context holding a width-by-height canvas of three bytes per pixel. DIB sections
 * are drawn into it with nearest-pixel scaling, and single pixels are read back from it.
 * SelectPalette only records the palette and the background flag, returning the palette it
 * replaces.
 */
#include <algorithm>

#include "talvek/plat/mfc/dc.h"

CPalette* CDC::SelectPalette(CPalette* palette, BOOL background) {
  CPalette* previous = palette_;
  palette_ = palette;
  background_ = background != FALSE;
  return previous;
}

// Negative sizes become zero, giving an empty canvas that no drawing touches.
CMemoryDC::CMemoryDC(LONG width, LONG height)
    : width_(std::max<LONG>(width, 0)),
      height_(std::max<LONG>(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 3, 0) {}

BOOL CMemoryDC::DrawBitmap(const RECT& destination, const RECT& source,
                           const DibSection& bitmap) {
  LONG dstWidth = destination.right - destination.left;
  LONG dstHeight = destination.bottom - destination.top;
  LONG srcWidth = source.right - source.left;
  LONG srcHeight = source.bottom - source.top;
  if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  // The loops are clipped to the canvas, but source coordinates are still measured from the
  // unclipped destination corner.
  LONG top = std::max<LONG>(destination.top, 0), bottom = std::min(destination.bottom, height_);
  LONG left = std::max<LONG>(destination.left, 0), right = std::min(destination.right, width_);
  for (LONG y = top; y < bottom; ++y) {
    // Nearest-pixel mapping by integer division in 64 bits. For example, a 4-row source drawn into
    // 8 rows maps rows 0 and 1 to source row 0.
    LONG sy = source.top + static_cast<LONG>(static_cast<int64_t>(y - destination.top) *
                                              srcHeight / dstHeight);
    for (LONG x = left; x < right; ++x) {
      if (!Visible(x, y)) continue;
      LONG sx = source.left + static_cast<LONG>(static_cast<int64_t>(x - destination.left) *
                                                srcWidth / dstWidth);
      // Source pixels outside the bitmap leave the canvas unchanged rather than painting black.
      if (sx < 0 || sy < 0 || sx >= bitmap.Width() || sy >= bitmap.Height()) continue;
      RGBQUAD color = bitmap.Pixel(sx, sy);
      BYTE* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
      // The canvas stores red, green, blue; GetPixel reverses this back into RGBQUAD's blue-first
      // fields.
      pixel[0] = color.rgbRed;
      pixel[1] = color.rgbGreen;
      pixel[2] = color.rgbBlue;
    }
  }
  return TRUE;
}

RGBQUAD CMemoryDC::GetPixel(LONG x, LONG y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGBQUAD{0, 0, 0, 0};
  const BYTE* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  return RGBQUAD{pixel[2], pixel[1], pixel[0], 0};
}

// Every pixel gets the same colour, in the canvas's red, green, blue byte order.
void CMemoryDC::Fill(BYTE red, BYTE green, BYTE blue) {
  for (size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = red;
    pixels_[i + 1] = green;
    pixels_[i + 2] = blue;
  }
}
