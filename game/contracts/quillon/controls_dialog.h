#pragma once
// The control-settings dialog's state and picture, apart from its modal loop: a list of the
// eight controls with their key and gamepad button, "RESTORE DEFAULTS" and "DONE". Choosing a
// control waits for the next key (its key) or gamepad button or stick direction (its gamepad
// binding); Escape cancels the wait, Backspace clears the gamepad binding. Escape, or "DONE",
// closes the dialog.
#include <SDL.h>

#include <array>
#include <cstdint>

struct Screen;

namespace quillon {

class ControlsDialog {
 public:
  static constexpr int kRestoreItem = 8;
  static constexpr int kDoneItem = 9;
  static constexpr int kItemCount = 10;

  explicit ControlsDialog(const std::array<int32_t, 16>& words);

  void OnEvent(const SDL_Event& event);
  void Draw(Screen& screen) const;

  bool Finished() const { return finished_; }
  bool Capturing() const { return capturing_; }
  int Selection() const { return selection_; }
  const std::array<int32_t, 16>& Words() const { return words_; }

  // The screen row of an item (its top), for the mouse.
  static int ItemTop(int item);

 private:
  void OnKey(SDL_Keycode key);
  void OnPadButton(int button);
  void OnPadAxis(int axis, int value);
  void OnPointer(int x, int y, bool click);
  void Move(int delta);
  void Activate();
  void Capture(int padCode, int keyCode);

  std::array<int32_t, 16> words_;
  int selection_ = 0;
  bool capturing_ = false;
  bool finished_ = false;
  int axisHeld_ = 0;  // the stick direction held, so one push moves once
};

}  // namespace quillon
