/*
 * Loads each element from its own INI section: a bitmap, a destination rectangle from size and
 * position, source rectangles cut from the bitmap at given corners, and polygon regions moved onto
 * the destination. The state_ bits choose which source rectangle Paint draws. State changes made
 * through SetBit or Mouse go through Changed, which asks the host to repaint the destination.
 * DibButton adds selected and pushed sources and a mouse state machine that captures the mouse on
 * a press and, on a release inside after that press, posts the host's button message with its
 * element index.
 */
#include "dib_picture.h"

#include "dib_region.h"

namespace autorun {

bool DibPicture::Load(MenuHost* host, DibIniFile& ini, const char* label) {
  host_ = host;
  state_ = 0;
  hasDisabledSource_ = hasDrawRegion_ = hasActiveRegion_ = false;
  drawRegion_.DeleteObject();
  activeRegion_.DeleteObject();
  const char* file = ini.GetText(label, "bitmap");
  if (file == nullptr || !bitmap_.Load(file)) return false;

  SIZE bitmapSize = GetBitmapSize(&bitmap_);
  LONG width = bitmapSize.cx, height = bitmapSize.cy, x = 0, y = 0;
  ini.GetPair(label, "size", width, height);
  ini.GetPair(label, "position", x, y);
  // With an 80 x 20 bitmap and position (100, 50), destination_ is {100, 50, 180, 70}.
  destination_ = {x, y, x + width, y + height};

  LONG cutX = 0, cutY = 0;
  if (ini.GetPair(label, "cut.disabled", cutX, cutY)) {
    // A cut names the top-left corner in the bitmap and takes the destination's size, so cut (0,
    // 20) there gives {0, 20, 80, 40}.
    disabledSource_ = SourceAt(cutX, cutY);
    hasDisabledSource_ = true;
    state_ |= kStateVisible;
  }
  if (ini.GetPair(label, "cut.enabled", cutX, cutY)) {
    enabledSource_ = SourceAt(cutX, cutY);
    state_ |= kStateHasEnabledSource;
  }

  LONG originX = 0, originY = 0;
  ini.GetPair(label, "rgn.origin", originX, originY);
  DibPolygon polygon;
  // Polygon corners are given relative to rgn.origin and moved onto the destination: origin (0, 0)
  // and position (100, 50) move corner (10, 5) to (110, 55).
  LONG dx = destination_.left - originX, dy = destination_.top - originY;
  if (ini.GetPolygon(label, "rgn.draw", polygon))
    hasDrawRegion_ = MakePolygonRegion(polygon, dx, dy, drawRegion_);
  if (ini.GetPolygon(label, "rgn.active", polygon))
    hasActiveRegion_ = MakePolygonRegion(polygon, dx, dy, activeRegion_);

  state_ |= kStateEnabled | kStateVisible;
  return true;
}

RECT DibPicture::SourceAt(LONG x, LONG y) const {
  return {x, y, x + (destination_.right - destination_.left),
          y + (destination_.bottom - destination_.top)};
}

bool DibPicture::CurrentSource(RECT& source) const {
  const DWORD shownEnabled = kStateHasEnabledSource | kStateVisible | kStateEnabled;
  if ((state_ & shownEnabled) == shownEnabled) {
    source = enabledSource_;
    return true;
  }
  // An element with only a disabled cut is drawn only after SetEnabled(false); an element with
  // neither cut draws nothing.
  if ((state_ & kStateVisible) && !(state_ & kStateEnabled) && hasDisabledSource_) {
    source = disabledSource_;
    return true;
  }
  return false;
}

void DibPicture::Paint(CDC& dc) {
  RECT source;
  if (!CurrentSource(source)) return;
  bitmap_.Draw(&dc, &destination_, &source, hasDrawRegion_ ? &drawRegion_ : nullptr, TRUE,
               nullptr, FALSE);
}

bool DibPicture::HitTest(POINT point) const {
  if (hasActiveRegion_) return activeRegion_.Contains(point.x, point.y);
  return point.x >= destination_.left && point.x < destination_.right &&
         point.y >= destination_.top && point.y < destination_.bottom;
}

bool DibPicture::SetBit(DWORD bit, bool on) {
  DWORD old = state_;
  state_ = on ? state_ | bit : state_ & ~bit;
  Changed(old);
  // Changed repaints only when the bit really changed.
  return (old & bit) != 0;
}

void DibPicture::Changed(DWORD oldState) {
  if (state_ != oldState && host_) host_->Invalidate(destination_);
}

// ---- Button ---------------------------------------------------------------------------------

bool DibButton::Load(MenuHost* host, DibIniFile& ini, const char* label, int elementIndex) {
  // The base load sets destination_ first, which SourceAt needs for the cut sizes.
  if (!DibPicture::Load(host, ini, label)) return false;
  LONG x = 0, y = 0;
  if (ini.GetPair(label, "cut.selected", x, y)) {
    selectedSource_ = SourceAt(x, y);
    state_ |= kStateHasSelectedSource;
  }
  if (ini.GetPair(label, "cut.pushed", x, y)) {
    pushedSource_ = SourceAt(x, y);
    state_ |= kStateHasPushedSource;
  }
  elementIndex_ = elementIndex;
  return true;
}

bool DibButton::CurrentSource(RECT& source) const {
  const DWORD pushed = kStateHasPushedSource | kStateVisible | kStateShownPushed;
  const DWORD selected = kStateHasSelectedSource | kStateVisible | kStatePointerOver;
  if ((state_ & pushed) == pushed) {
    source = pushedSource_;
    return true;
  }
  if ((state_ & selected) == selected) {
    source = selectedSource_;
    return true;
  }
  return DibPicture::CurrentSource(source);
}

void DibButton::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP) return;
  if ((state_ & (kStateEnabled | kStateVisible)) != (kStateEnabled | kStateVisible)) return;
  DWORD old = state_;
  if (HitTest(PointOf(lParam)))
    MouseInside(message);
  else
    MouseOutside(message);
  Changed(old);
}

void DibButton::MouseOutside(UINT message) {
  if (message == WM_LBUTTONUP) {
    // A release outside ends the press without posting, which cancels the click.
    state_ &= ~kStateHeld;
    if (host_) host_->ReleaseCapture();
  }
  if (state_ & kStateShownPushed) Play(kSoundReleased);
  state_ &= ~kStateShownPushed;
  // While the button is held the highlight stays, so moving back inside shows it pushed again.
  if (!(state_ & kStateHeld)) state_ &= ~(kStatePointerOver | kStateShownPushed);
}

void DibButton::MouseInside(UINT message) {
  bool wasPushed = (state_ & kStateShownPushed) != 0;
  switch (message) {
    case WM_LBUTTONDOWN:
      state_ |= kStateHeld;
      if (!wasPushed) Play(kSoundPushed);
      state_ |= kStateShownPushed;
      // Capture keeps mouse messages coming while the pointer is outside, so the release is still
      // seen.
      if (host_) host_->SetCapture();
      break;
    case WM_LBUTTONUP:
      if (wasPushed) Play(kSoundReleased);
      state_ &= ~kStateShownPushed;
      if (state_ & kStateHeld) {
        state_ &= ~(kStateShownPushed | kStateHeld);
        if (host_) {
          host_->ReleaseCapture();
          // The manager's MessageHook maps this index back to the label once the current message
          // is done.
          host_->PostMessage(host_->ButtonMessage(), static_cast<WPARAM>(elementIndex_), 0);
        }
      }
      break;
    default:  // WM_MOUSEMOVE
      if (state_ & kStateHeld) {
        state_ |= kStatePointerOver;
        if (!wasPushed) Play(kSoundPushed);
        state_ |= kStateShownPushed;
      } else if (!(host_ && host_->HasCapture())) {
        if (!(state_ & kStatePointerOver)) Play(kSoundPointerEnters);
        state_ |= kStatePointerOver;
      }
      break;
  }
}

}  // namespace autorun
