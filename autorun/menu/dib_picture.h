#pragma once
// The menu's elements: a picture (a bitmap drawn at a place, maybe cut from a larger bitmap and
// clipped to a polygon) and a button (a picture with selected and pushed images that answers
// the mouse and reports a click with the registered button message).
#include <string>

#include "dib_ini_file.h"
#include "menu_host.h"
#include "talvek/dib.h"
#include "talvek/plat/mfc/dc.h"

namespace autorun {

// Element state bits.
constexpr DWORD kStateEnabled = 0x01;
constexpr DWORD kStatePointerOver = 0x02;
constexpr DWORD kStateShownPushed = 0x04;
constexpr DWORD kStateHeld = 0x08;
constexpr DWORD kStateVisible = 0x10;
constexpr DWORD kStateHasEnabledSource = 0x20;
constexpr DWORD kStateHasSelectedSource = 0x40;
constexpr DWORD kStateHasPushedSource = 0x80;

class DibPicture {
 public:
  virtual ~DibPicture() = default;

  // Reads the element from the section named `label`; false (the element is left out) when its
  // bitmap is missing or cannot be loaded.
  bool Load(MenuHost* host, DibIniFile& ini, const char* label);
  void Paint(CDC& dc);
  virtual void Mouse(UINT message, WPARAM wParam, LPARAM lParam) {}

  // Each returns the old bit.
  bool SetVisible(bool visible) { return SetBit(kStateVisible, visible); }
  bool SetEnabled(bool enabled) { return SetBit(kStateEnabled, enabled); }

  DWORD State() const { return state_; }
  const RECT& Destination() const { return destination_; }
  const vqeCDib& Bitmap() const { return bitmap_; }
  bool HasDrawRegion() const { return hasDrawRegion_; }
  bool HasActiveRegion() const { return hasActiveRegion_; }
  // Inside the active region, or inside the destination when there is no region.
  bool HitTest(POINT point) const;

 protected:
  // The source rectangle drawn in the current state; false when nothing is drawn.
  virtual bool CurrentSource(RECT& source) const;
  bool SetBit(DWORD bit, bool on);
  RECT SourceAt(LONG x, LONG y) const;
  void Changed(DWORD oldState);

  MenuHost* host_ = nullptr;
  DWORD state_ = 0;
  vqeCDib bitmap_;
  RECT destination_{};
  RECT enabledSource_{};
  RECT disabledSource_{};
  bool hasDisabledSource_ = false;
  CRgn drawRegion_;
  CRgn activeRegion_;
  bool hasDrawRegion_ = false;
  bool hasActiveRegion_ = false;
};

class DibButton : public DibPicture {
 public:
  bool Load(MenuHost* host, DibIniFile& ini, const char* label, int elementIndex);
  void Mouse(UINT message, WPARAM wParam, LPARAM lParam) override;
  int ElementIndex() const { return elementIndex_; }

 protected:
  bool CurrentSource(RECT& source) const override;

 private:
  void MouseOutside(UINT message);
  void MouseInside(UINT message);
  void Play(UINT soundId) {
    if (host_) host_->PlaySound(soundId);
  }

  RECT selectedSource_{};
  RECT pushedSource_{};
  int elementIndex_ = -1;
};

}  // namespace autorun
