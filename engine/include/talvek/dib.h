#pragma once
// vqeCDib: a device-independent bitmap read from a Windows bitmap file (1, 4, 8 or 24 bits per
// pixel, with its colour table) or from a program resource, with the palette made from its
// colour table, drawn through a canvas (CDC) of the UI backend.
#include <cstdint>

#include "talvek/plat/api.h"
#include "talvek/plat/mfc/dc.h"
#include "talvek/plat/mfc/gdi.h"
#include "talvek/plat/win32.h"

// A resource number passed where a resource name is expected.
inline const char* vqeMakeIntResource(UINT id) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}

class TALVEK_API vqeCDib : public CBitmap {
 public:
  vqeCDib() = default;
  ~vqeCDib() override;

  // The run-time class name.
  static const char* GetClassName() { return "vqeCDib"; }

  // Reads a bitmap file; on failure the log names the file and the problem and FALSE is
  // returned (the previous bitmap is kept).
  BOOL Load(const char* path);
  // The program's bitmap resource of that name (or vqeMakeIntResource number).
  BOOL Load(HINSTANCE instance, const char* name);
  // Parses a bitmap file (or a bitmap without its file header) held in memory; `what` names it in
  // the log.
  BOOL LoadFromMemory(const void* data, size_t size, const char* what);

  // Takes the bitmap (the previous one is released) and makes its palette.
  BOOL Attach(HBITMAP bitmap);
  BOOL DeleteObject() override;
  // The colour table (up to 256 entries) as a logical palette; the universal palette for a bitmap
  // without one.
  BOOL CreatePalette(CPalette* palette) const;
  // Copies up to `count` colour table entries; the number copied.
  UINT GetColorTable(RGBQUAD* entries, UINT count) const;

  // Draws the source rectangle (null: the whole bitmap) into the destination (null: the bitmap's
  // size at the origin), stretched when the sizes differ, inside the clip region when given. The
  // palette given (or else the bitmap's own, as a background palette when foreground is 0) is
  // selected while drawing and the canvas's previous palette and clip region are put back.
  BOOL Draw(CDC* dc, const RECT* destination, const RECT* source, const CRgn* clip,
            BOOL useDrawDib, CPalette* palette, BOOL foreground);
  // The same into a window's control (id 0: the whole client area).
  BOOL Draw(HWND window, UINT controlId, const RECT* source, const CRgn* clip, BOOL useDrawDib,
            CPalette* palette, BOOL foreground);

  // Palette messages of the window that shows bitmaps: both ask for the window to be painted
  // again (the second only when another program's window changed the palette).
  static BOOL OnQueryNewPalette(HWND window);
  static void OnPaletteChanged(HWND window, HWND changer);

  const BITMAP& GetDescription() const { return m_Bitmap; }
  const CPalette& GetPalette() const { return m_Palette; }
  bool IsDrawDibOpen() const { return m_bDrawDibOpen; }

 private:
  BITMAP m_Bitmap{};
  CPalette m_Palette;
  bool m_bDrawDibOpen = false;
};

// Width and height of the bitmap; 0, 0 without one.
TALVEK_API SIZE GetBitmapSize(const CBitmap* bitmap);
