#pragma once
// Drawing targets. CDC is the canvas a UI backend gives for a window (the Qt backend paints with
// it); CMemoryDC draws into an RGB buffer in memory, for off-screen pictures and for tests.
#include <vector>

#include "talvek/plat/api.h"
#include "talvek/plat/mfc/gdi.h"

class TALVEK_API CDC {
 public:
  virtual ~CDC() = default;

  // Draws the `source` rectangle of the bitmap into `destination`: a plain copy when the sizes
  // agree, otherwise stretched by repeating or dropping pixels (nearest neighbour). Only pixels
  // inside the selected clip region (when one is selected) change.
  virtual BOOL DrawBitmap(const RECT& destination, const RECT& source,
                          const DibSection& bitmap) = 0;
  // The canvas size in pixels.
  virtual SIZE GetSize() const = 0;

  // Palettes: remembered, so callers can restore the previous one; true-colour targets draw
  // every bitmap with its own colours.
  CPalette* SelectPalette(CPalette* palette, BOOL background);
  UINT RealizePalette() { return palette_ ? palette_->GetEntryCount() : 0; }
  CPalette* GetSelectedPalette() const { return palette_; }
  bool IsBackgroundPalette() const { return background_; }
  // Clip region: null removes it. The region must outlive its selection.
  void SelectClipRgn(const CRgn* region) { clip_ = region; }
  const CRgn* GetClipRgn() const { return clip_; }

 protected:
  bool Visible(LONG x, LONG y) const { return clip_ == nullptr || clip_->Contains(x, y); }

 private:
  CPalette* palette_ = nullptr;
  bool background_ = false;
  const CRgn* clip_ = nullptr;
};

class TALVEK_API CMemoryDC : public CDC {
 public:
  CMemoryDC(LONG width, LONG height);

  BOOL DrawBitmap(const RECT& destination, const RECT& source, const DibSection& bitmap) override;
  SIZE GetSize() const override { return {width_, height_}; }

  // Red, green and blue of a pixel; black outside the canvas.
  RGBQUAD GetPixel(LONG x, LONG y) const;
  void Fill(BYTE red, BYTE green, BYTE blue);
  // Rows top-down, three bytes (red, green, blue) per pixel.
  const std::vector<BYTE>& Pixels() const { return pixels_; }

 private:
  LONG width_;
  LONG height_;
  std::vector<BYTE> pixels_;
};
