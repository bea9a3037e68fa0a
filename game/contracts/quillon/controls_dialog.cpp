/*
 * Keeps the dialog's working copy of the 16 control words, the selected row and whether it is
 * waiting for a binding, and draws all of it. SDL events come in through OnEvent and are split by
 * device. Keys, pad buttons and stick or trigger axes either move and activate rows or, while
 * capturing_ is set, go to Capture, which writes the selected control's key or gamepad word and
 * ends the wait. The mouse only selects and clicks rows, and ItemTop places both the pointer's hit
 * bands and the drawn rows, so the two line up.
 */
#include "quillon/controls_dialog.h"

#include <cstdlib>
#include <string>

#include "common/screen_view.h"
#include "murrel/key_codes.h"
#include "pendra/palette.h"
#include "pendra/screen.h"
#include "quillon/reg_data.h"
#include "quillon/small_font.h"

namespace quillon {
namespace {

// Indexed by control number, so the order must match RegData's Control enum and the word offsets
// kKeyWord + item and kPadWord + item.
constexpr const char* kLabels[RegData::kControlCount] = {
    "LEFT", "RIGHT", "UP", "DOWN", "FIRE", "BOMB", "NEXT WEAPON", "PREVIOUS WEAPON"};
constexpr int kPanelLeft = 16, kPanelTop = 8, kPanelRight = 304, kPanelBottom = 192;
constexpr int kFirstRow = 38, kRowHeight = 13;
constexpr int kKeyColumn = 136, kPadColumn = 216;
// A stick or trigger value beyond this counts as a push, and the push ends only when a value drops
// below half of it (8000); see OnPadAxis.
constexpr int kAxisThreshold = 16000;

struct Colors {
  int panel, border, text, bar, chosen, prompt, dim;
};

// Looks the colours up as nearest palette entries on every call, so Draw follows whatever palette
// is loaded.
Colors PickColors() {
  pendra::Palette& palette = pendra::Palette::Get();
  return {palette.Nearest(18, 22, 44),   palette.Nearest(110, 130, 200), palette.Nearest(225, 225, 225),
          palette.Nearest(50, 60, 130),  palette.Nearest(255, 215, 80),  palette.Nearest(255, 120, 80),
          palette.Nearest(130, 130, 140)};
}

// Clips the half-open rectangle [x0, x1) x [y0, y1) to the screen's width and height before adding
// the screen's offsets, so parts outside are skipped instead of written.
void FillRect(Screen& screen, int x0, int y0, int x1, int y1, int color) {
  for (int y = std::max(0, y0); y < std::min<int>(screen.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min<int>(screen.width, x1); ++x)
      screen.pixels[(y + screen.y_offset) * screen.pitch + x + screen.x_offset] = static_cast<uint8_t>(color);
}

// A zero word means no binding and shows as a dash.
std::string BindingName(int32_t code) { return code ? murrel::KeyCodeName(code) : "-"; }

}  // namespace

ControlsDialog::ControlsDialog(const std::array<int32_t, 16>& words) : words_(words) {}

// The eight control rows sit one kRowHeight apart from kFirstRow, and the two command rows follow
// after a 6-pixel gap: RESTORE DEFAULTS at 38 + 8 * 13 + 6 = 148 and DONE at 161.
int ControlsDialog::ItemTop(int item) {
  if (item < kRestoreItem) return kFirstRow + item * kRowHeight;
  return kFirstRow + RegData::kControlCount * kRowHeight + 6 + (item - kRestoreItem) * kRowHeight;
}

void ControlsDialog::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Key repeats reach navigation, so a held arrow keeps moving, but while capturing only a
      // fresh press is taken.
      if (!event.key.repeat || !capturing_) OnKey(event.key.keysym.sym);
      return;
    case SDL_CONTROLLERBUTTONDOWN: OnPadButton(event.cbutton.button); return;
    case SDL_CONTROLLERAXISMOTION: OnPadAxis(event.caxis.axis, event.caxis.value); return;
    case SDL_MOUSEMOTION: OnPointer(event.motion.x, event.motion.y, false); return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) OnPointer(event.button.x, event.button.y, true);
      return;
    default: return;
  }
}

void ControlsDialog::OnKey(SDL_Keycode key) {
  // While capturing, Escape ends the wait with nothing changed and Backspace clears only the
  // gamepad word. Any key murrel can name becomes the key word, and a key whose code is 0 is
  // ignored while the wait goes on.
  if (capturing_) {
    if (key == SDLK_ESCAPE) capturing_ = false;
    else if (key == SDLK_BACKSPACE) Capture(-1, 0);
    else if (int code = murrel::KeyCodeOf(key)) Capture(0, code);
    return;
  }
  switch (key) {
    case SDLK_UP: Move(-1); return;
    case SDLK_DOWN: Move(1); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: Activate(); return;
    case SDLK_ESCAPE: finished_ = true; return;
    default: return;
  }
}

void ControlsDialog::OnPadButton(int button) {
  if (capturing_) {
    // While capturing, every pad button binds, including the ones that navigate.
    Capture(murrel::kPadBase + button, 0);
    return;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Move(-1); return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Move(1); return;
    case SDL_CONTROLLER_BUTTON_A: Activate(); return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: finished_ = true; return;
    default: return;
  }
}

void ControlsDialog::OnPadAxis(int axis, int value) {
  int direction = 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX && std::abs(value) > kAxisThreshold)
    direction = value < 0 ? murrel::kJoyLeft : murrel::kJoyRight;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY && std::abs(value) > kAxisThreshold)
    direction = value < 0 ? murrel::kJoyUp : murrel::kJoyDown;
  else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && value > kAxisThreshold)
    direction = murrel::kJoyLeftTrigger;
  else if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && value > kAxisThreshold)
    direction = murrel::kJoyRightTrigger;
  // A repeat of the held direction, or a value between the two thresholds, does nothing, and the
  // held direction is dropped only when a value falls below 8000. E.g. LEFTY at -20000 moves up
  // once, -19000 is ignored, -12000 stays held and -5000 releases it.
  if (direction == 0 || direction == axisHeld_) {
    if (std::abs(value) < kAxisThreshold / 2) axisHeld_ = 0;
    return;
  }
  axisHeld_ = direction;
  if (capturing_) Capture(murrel::kPadBase + direction, 0);
  else if (direction == murrel::kJoyUp) Move(-1);
  else if (direction == murrel::kJoyDown) Move(1);
}

void ControlsDialog::OnPointer(int x, int y, bool click) {
  // The pointer is ignored while capturing, so a stray move cannot change which control gets the
  // binding.
  if (capturing_) return;
  int sx = 0, sy = 0;
  contracts::WindowToScreen(x, y, sx, sy);
  if (sx < kPanelLeft || sx >= kPanelRight) return;
  for (int item = 0; item < kItemCount; ++item) {
    // The hit band starts 3 pixels above an item's text top and runs one row height, the same band
    // Draw highlights.
    int top = ItemTop(item) - 3;
    if (sy < top || sy >= top + kRowHeight) continue;
    selection_ = item;
    if (click) Activate();
    return;
  }
}

// Adding kItemCount before the modulo keeps the result non-negative: from 0, Move(-1) gives (0 - 1
// + 10) % 10 = 9, the DONE row.
void ControlsDialog::Move(int delta) { selection_ = (selection_ + delta + kItemCount) % kItemCount; }

void ControlsDialog::Activate() {
  if (selection_ == kRestoreItem) {
    // Changes only the dialog's copy. RegData::Controls changes when the caller copies Words()
    // back.
    for (int word = 0; word < 16; ++word) words_[static_cast<size_t>(word)] = RegData::DefaultWord(word);
  } else if (selection_ == kDoneItem) {
    finished_ = true;
  } else {
    // Only control rows 0..7 reach here, so Capture can use selection_ as the control index.
    capturing_ = true;
  }
}

// padCode > 0 binds the gamepad, -1 clears it; keyCode > 0 binds the key.
void ControlsDialog::Capture(int padCode, int keyCode) {
  size_t control = static_cast<size_t>(selection_);
  if (keyCode > 0) words_[RegData::kKeyWord + control] = keyCode;
  if (padCode > 0) words_[RegData::kPadWord + control] = padCode;
  if (padCode < 0) words_[RegData::kPadWord + control] = 0;
  capturing_ = false;
}

void ControlsDialog::Draw(Screen& screen) const {
  Colors c = PickColors();
  FillRect(screen, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, c.border);
  FillRect(screen, kPanelLeft + 1, kPanelTop + 1, kPanelRight - 1, kPanelBottom - 1, c.panel);
  DrawSmallText(screen, (320 - SmallTextWidth("CONTROLS")) / 2, kPanelTop + 6, "CONTROLS", c.text);
  DrawSmallText(screen, kKeyColumn, kFirstRow - 14, "KEY", c.dim);
  DrawSmallText(screen, kPadColumn, kFirstRow - 14, "GAMEPAD", c.dim);
  for (int item = 0; item < kItemCount; ++item) {
    int top = ItemTop(item);
    bool chosen = item == selection_;
    if (chosen) FillRect(screen, kPanelLeft + 4, top - 3, kPanelRight - 4, top + kRowHeight - 3, c.bar);
    int color = chosen ? c.chosen : c.text;
    if (item < RegData::kControlCount) {
      DrawSmallText(screen, kPanelLeft + 10, top, kLabels[item], color);
      // While waiting, the chosen row shows ? in both columns, since either a key or a pad input
      // may answer.
      bool waiting = chosen && capturing_;
      DrawSmallText(screen, kKeyColumn, top,
                    waiting ? "?" : BindingName(words_[static_cast<size_t>(RegData::kKeyWord + item)]), color);
      DrawSmallText(screen, kPadColumn, top,
                    waiting ? "?" : BindingName(words_[static_cast<size_t>(RegData::kPadWord + item)]), color);
    } else {
      DrawSmallText(screen, kPanelLeft + 10, top, item == kRestoreItem ? "RESTORE DEFAULTS" : "DONE", color);
    }
  }
  const char* hint = capturing_ ? "PRESS A KEY OR PAD BUTTON - ESC CANCELS"
                                : "ENTER: CHANGE    ESC: CLOSE";
  DrawSmallText(screen, (320 - SmallTextWidth(hint)) / 2, kPanelBottom - 12, hint, capturing_ ? c.prompt : c.dim);
}

}  // namespace quillon
