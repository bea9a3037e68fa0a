/*
 * Loads bitmaps into vqeCDib from a file, a bitmap resource or a memory block, and draws them with
 * a palette. Every load path ends in the reader functions, which return a DIB section, or null
 * with a problem text that is logged here. A non-null result goes through Attach, which drops any
 * previous bitmap, records the description in m_Bitmap and builds m_Palette from the colour table.
 * Drawing selects a palette and an optional clip region on a canvas, copies or stretches the
 * bitmap, and then restores both.
 */
#include "talvek/dib.h"

#include <string>
#include <vector>

#include "dib_bmp_reader.h"
#include "dib_file.h"
#include "talvek/core.h"
#include "talvek/plat/dialog.h"
#include "talvek/plat/res.h"
#include "talvek/system.h"

namespace {

// Pointer values below 0x10000 are numeric resource identifiers carried in the pointer, as in the
// Windows MAKEINTRESOURCE convention; for example (const char*)101 looks up bitmap 101 by number.
bool IsResourceNumber(const char* name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

RECT WholeBitmap(const DibSection& bitmap) { return RECT{0, 0, bitmap.Width(), bitmap.Height()}; }

}  // namespace

vqeCDib::~vqeCDib() { vqeCDib::DeleteObject(); }

BOOL vqeCDib::Load(const char* path) {
  std::vector<BYTE> bytes;
  std::string problem;
  if (!talvek::dib::ReadWholeFile(path, bytes, problem)) {
    vqeiReleaseWriteToLog("vqeCDib: %s: %s", path ? path : "(no file)", problem.c_str());
    return FALSE;
  }
  problem.clear();
  // Only a full bitmap file is accepted here, because ReadBitmapFile refuses data without the BM
  // signature; LoadFromMemory also accepts packed bitmaps.
  HBITMAP bitmap = talvek::dib::ReadBitmapFile(bytes.data(), bytes.size(), problem);
  if (bitmap == nullptr) {
    vqeiReleaseWriteToLog("vqeCDib: %s: %s", path, problem.c_str());
    return FALSE;
  }
  return Attach(bitmap);
}

BOOL vqeCDib::Load(HINSTANCE, const char* name) {
  const plat::res::Resource* resource =
      IsResourceNumber(name)
          ? plat::res::Find("BITMAP", static_cast<DWORD>(reinterpret_cast<uintptr_t>(name)))
          : plat::res::Find("BITMAP", name);
  if (resource == nullptr) {
    std::string what = IsResourceNumber(name)
                           ? std::to_string(reinterpret_cast<uintptr_t>(name))
                           : std::string(name);
    vqeiReleaseWriteToLog("vqeCDib: bitmap resource %s: there is no such resource", what.c_str());
    return FALSE;
  }
  // Log lines use the resource's own name, or its number when it has no name.
  std::string what = "bitmap resource " + (resource->name ? std::string(resource->name)
                                                          : std::to_string(resource->id));
  return LoadFromMemory(resource->data, resource->size, what.c_str());
}

BOOL vqeCDib::LoadFromMemory(const void* data, size_t size, const char* what) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  std::string problem;
  // Data that starts with BM is read as a whole file with its 14-byte header; anything else,
  // including fewer than two bytes, is read as a packed bitmap whose information header comes
  // first.
  bool isFile = bytes != nullptr && size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  HBITMAP bitmap = isFile ? talvek::dib::ReadBitmapFile(bytes, size, problem)
                          : talvek::dib::ReadPackedBitmap(bytes, size, problem);
  if (bitmap == nullptr) {
    vqeiReleaseWriteToLog("vqeCDib: %s: %s", what ? what : "(bitmap)", problem.c_str());
    return FALSE;
  }
  return Attach(bitmap);
}

BOOL vqeCDib::Attach(HBITMAP bitmap) {
  if (bitmap == nullptr) return FALSE;
  // The old bitmap and palette are released only here, after a successful read, so a failed load
  // returns earlier and leaves the previous image in place.
  DeleteObject();
  CBitmap::Attach(bitmap);
  GetBitmap(&m_Bitmap);
  CreatePalette(&m_Palette);
  return TRUE;
}

BOOL vqeCDib::DeleteObject() {
  m_Palette.DeleteObject();
  // Resetting the description and the DrawDib flag keeps an emptied object from reporting the old
  // size.
  m_bDrawDibOpen = false;
  m_Bitmap = BITMAP{};
  return CBitmap::DeleteObject();
}

BOOL vqeCDib::CreatePalette(CPalette* palette) const {
  if (palette == nullptr || m_hObject == nullptr) return FALSE;
  palette->DeleteObject();
  // A bitmap with no colour table, such as a 24-bit one whose header gives no colour count, gets
  // the universal palette instead.
  if (m_hObject->colors.empty()) {
    vqeCreateUniversalPalette(palette);
    return palette->IsCreated();
  }
  LOGPALETTE logical{};
  logical.palVersion = PALETTE_VERSION;
  logical.palNumEntries = static_cast<WORD>(m_hObject->colors.size());
  for (WORD i = 0; i < logical.palNumEntries; ++i) {
    const RGBQUAD& c = m_hObject->colors[i];
    logical.palPalEntry[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
  }
  return palette->CreatePalette(&logical);
}

UINT vqeCDib::GetColorTable(RGBQUAD* entries, UINT count) const {
  if (m_hObject == nullptr || entries == nullptr) return 0;
  UINT copied = 0;
  // Copies the smaller of count and the table size; 0 means no bitmap, no buffer or no colour
  // table.
  for (; copied < count && copied < m_hObject->colors.size(); ++copied)
    entries[copied] = m_hObject->colors[copied];
  return copied;
}

BOOL vqeCDib::Draw(CDC* dc, const RECT* destination, const RECT* source, const CRgn* clip,
                   BOOL useDrawDib, CPalette* palette, BOOL foreground) {
  if (m_hObject == nullptr || dc == nullptr) return FALSE;
  // The bitmap's own palette is used unless one is passed. A FALSE foreground selects it as a
  // background palette, and the previous palette is put back after drawing.
  CPalette* previousPalette = dc->SelectPalette(palette ? palette : &m_Palette, !foreground);
  dc->RealizePalette();
  const CRgn* previousClip = dc->GetClipRgn();
  if (clip != nullptr) dc->SelectClipRgn(clip);
  // DrawDib is opened on first use; both ways end in the canvas's copy or nearest-neighbour
  // stretch, which is what DrawDib and a colour-on-colour stretch produce.
  if (useDrawDib) m_bDrawDibOpen = true;
  // A null destination or source means the whole bitmap, so Draw(dc, nullptr, nullptr, ...) copies
  // the bitmap unscaled to the canvas origin.
  RECT whole = WholeBitmap(*m_hObject);
  BOOL drawn = dc->DrawBitmap(destination ? *destination : whole, source ? *source : whole,
                              *m_hObject);
  // The clip region in force before drawing is restored even when no clip was passed.
  dc->SelectClipRgn(previousClip);
  dc->SelectPalette(previousPalette, FALSE);
  return drawn;
}

BOOL vqeCDib::Draw(HWND window, UINT controlId, const RECT* source, const CRgn* clip,
                   BOOL useDrawDib, CPalette* palette, BOOL foreground) {
  plat::dialog::Backend* backend = plat::dialog::GetBackend();
  RECT destination{};
  // The destination is the control's rectangle in the window. The canvas is released after
  // drawing, whatever the result.
  if (m_hObject == nullptr || !backend->ControlRect(window, controlId, destination)) return FALSE;
  CDC* dc = backend->GetCanvas(window);
  if (dc == nullptr) return FALSE;
  BOOL drawn = Draw(dc, &destination, source, clip, useDrawDib, palette, foreground);
  backend->ReleaseCanvas(window, dc);
  return drawn;
}

BOOL vqeCDib::OnQueryNewPalette(HWND window) {
  plat::dialog::GetBackend()->Invalidate(window);
  return TRUE;
}

void vqeCDib::OnPaletteChanged(HWND window, HWND changer) {
  plat::dialog::Backend* backend = plat::dialog::GetBackend();
  // Repaints only when the palette was changed by a window other than this one and its children,
  // so a change made by this window or its children does not trigger a repaint.
  if (changer != window && !backend->IsChild(window, changer)) backend->Invalidate(window);
}

SIZE GetBitmapSize(const CBitmap* bitmap) {
  BITMAP description{};
  // A null bitmap, or one whose description cannot be read, reports 0 x 0.
  if (bitmap == nullptr || bitmap->GetBitmap(&description) == 0) return SIZE{0, 0};
  return SIZE{description.bmWidth, description.bmHeight};
}
