#pragma once
// The input tables behind Kbd, Vkey, Mouse and Joy. They are fed by the game window's event
// pump (every SDL event passes here before it becomes a window message). "Struck" means
// pressed since the previous logic tick: presses gather while the game draws and become
// visible when Eem hands out the next tick.
#include <SDL.h>

#include <array>
#include <vector>

#include "murrel/key_codes.h"

namespace murrel {

class InputState {
 public:
  // Starts listening to the window's events and opens the gamepads (idempotent).
  void Attach();
  void Detach();
  bool Attached() const { return attached_; }
  void OnEvent(const SDL_Event& event);
  void BeginTick();
  // Forgets every key, button and pad (tests, and the controls dialog on closing).
  void Clear();

  bool KeyHeld(int code) const;
  bool KeyStruck(int code) const;

  bool MouseAvailable() const;
  void MousePosition(int& x, int& y) const;
  // Buttons: 1 left, 2 right, 3 middle.
  bool MouseStruck(int button) const;

  int PadCount() const { return static_cast<int>(pads_.size()); }
  bool PadHeld(int pad, int button) const;
  bool PadStruck(int pad, int button) const;

 private:
  struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    std::array<bool, kJoyButtons> held{};
    std::array<bool, kJoyButtons> pressed{};
    std::array<bool, kJoyButtons> struck{};
  };
  struct Latch {
    std::array<int, 256> holders{};  // physical keys holding each code down
    std::array<bool, 256> pressed{};
    std::array<bool, 256> struck{};
  };

  void KeyChange(int code, bool down);
  void PadChange(Pad& pad, int button, bool down);
  void PadAxis(Pad& pad, int axis, int value);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  Pad* FindPad(SDL_JoystickID id);

  bool attached_ = false;
  Latch keys_;
  std::array<bool, 4> mousePressed_{};
  std::array<bool, 4> mouseStruck_{};
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::vector<Pad> pads_;
};

InputState& Input();

}  // namespace murrel
