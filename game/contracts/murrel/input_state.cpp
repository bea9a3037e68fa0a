/*
 * Turns SDL events into per-tick input tables. OnEvent updates held counts and "pressed since last
 * tick" flags for keys, mouse buttons and up to four gamepads, and BeginTick moves those flags
 * into the "struck" tables the queries read. Keys are counted per code, because several physical
 * keys and some pad buttons share a code. Pads are opened on Attach and on device events, and are
 * kept in connection order.
 */
#include "murrel/input_state.h"

#include <cstdlib>

#include "common/screen_view.h"
#include "talvek/sdl/window.h"

namespace murrel {
namespace {

// Stick and trigger values beyond this magnitude (SDL axes span about ±32767) count as a pressed
// direction or trigger.
constexpr int kAxisThreshold = 16000;
// Further controllers are not opened once four are held.
constexpr int kMaxPads = 4;

// Static trampoline so the member handler can be registered as a plain callback, with the
// InputState passed back as the context.
void Observe(const SDL_Event& event, void* context) {
  static_cast<InputState*>(context)->OnEvent(event);
}

// Pad buttons that also stand for a key, so menus can be used without a keyboard.
int KeyOfPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_START: return key::Escape;
    case SDL_CONTROLLER_BUTTON_BACK: return key::Pause;
    default: return 0;
  }
}

// Excludes 0, which the key lookups return for "no code", and keeps indexes within the 256-entry
// tables.
bool InRange(int code) { return code > 0 && code < 256; }

}  // namespace

InputState& Input() {
  static InputState input;
  return input;
}

void InputState::Attach() {
  if (attached_) return;
  attached_ = true;
  plat::sdl::AddEventObserver(&Observe, this);
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return;  // no gamepads; the keyboard and mouse still work
  // Opens pads that are already connected; any device-added events SDL also sends for them are
  // rejected as duplicates in PadAdded.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) PadAdded(i);
}

void InputState::Detach() {
  if (!attached_) return;
  plat::sdl::RemoveEventObserver(&Observe, this);
  for (Pad& pad : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  attached_ = false;
}

void InputState::Clear() {
  // The mouse position is kept; only button and key state is forgotten.
  keys_ = Latch{};
  mousePressed_ = {};
  mouseStruck_ = {};
  for (Pad& pad : pads_) {
    pad.held = {};
    pad.pressed = {};
    pad.struck = {};
  }
}

void InputState::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Ignoring auto-repeat keeps holder counts balanced and stops a held key from being struck
      // again.
      if (event.key.repeat) return;
      bool down = event.type == SDL_KEYDOWN;
      // A key can raise two codes, e.g. P raises its letter code and also 0x8D (Pause); both are
      // counted independently.
      KeyChange(PlayKeyCodeOf(event.key.keysym.sym), down);
      KeyChange(PlaySecondKeyCodeOf(event.key.keysym.sym), down);
      return;
    }
    case SDL_MOUSEMOTION:
      contracts::WindowToScreen(event.motion.x, event.motion.y, mouseX_, mouseY_);
      return;
    case SDL_MOUSEBUTTONDOWN:
      contracts::WindowToScreen(event.button.x, event.button.y, mouseX_, mouseY_);
      // SDL numbers the middle button 2 and the right button 3; here they are stored as 3 and 2 so
      // that 1, 2 and 3 mean left, right and middle. Only presses are recorded.
      if (event.button.button >= 1 && event.button.button <= 3)
        mousePressed_[event.button.button == SDL_BUTTON_MIDDLE ? 3
                      : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                 : 1] = true;
      return;
    // For added devices `which` is a device index; for removed devices it is a joystick instance
    // id, which is what PadRemoved matches.
    case SDL_CONTROLLERDEVICEADDED: PadAdded(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(event.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = FindPad(event.cbutton.which))
        PadChange(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = FindPad(event.caxis.which)) PadAxis(*pad, event.caxis.axis, event.caxis.value);
      return;
    default:
      return;
  }
}

// Counting holders lets two keys share a code: with both Shift keys down the count is 2, and
// releasing one leaves Shift held. A release at count 0, such as a key already down before
// attaching, is ignored.
void InputState::KeyChange(int code, bool down) {
  if (!InRange(code)) return;
  int& holders = keys_.holders[static_cast<size_t>(code)];
  if (down) {
    ++holders;
    keys_.pressed[static_cast<size_t>(code)] = true;
  } else if (holders > 0) {
    --holders;
  }
}

void InputState::PadChange(Pad& pad, int button, bool down) {
  if (button < 0 || button >= kJoyButtons) return;
  size_t index = static_cast<size_t>(button);
  // Only an up-to-down transition is a press, because axis events repeat the same state many times
  // while a stick stays pushed.
  if (down && !pad.held[index]) pad.pressed[index] = true;
  // The shared key code changes only on a real transition, so a repeated axis state cannot inflate
  // its holder count; e.g. Start pressed adds one holder to Escape.
  if (pad.held[index] != down) KeyChange(KeyOfPadButton(button), down);
  pad.held[index] = down;
}

// The left stick also moves in the four directions; the triggers act as buttons.
void InputState::PadAxis(Pad& pad, int axis, int value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Both directions are re-evaluated on each event, so swinging from left to right in one
      // event releases left and presses right.
      PadChange(pad, kJoyLeft, value < -kAxisThreshold);
      PadChange(pad, kJoyRight, value > kAxisThreshold);
      return;
    case SDL_CONTROLLER_AXIS_LEFTY:
      PadChange(pad, kJoyUp, value < -kAxisThreshold);
      PadChange(pad, kJoyDown, value > kAxisThreshold);
      return;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: PadChange(pad, kJoyLeftTrigger, value > kAxisThreshold); return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: PadChange(pad, kJoyRightTrigger, value > kAxisThreshold); return;
    default: return;
  }
}

void InputState::PadAdded(int deviceIndex) {
  // Joysticks that SDL does not recognise as game controllers are ignored.
  if (static_cast<int>(pads_.size()) >= kMaxPads || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening the same device twice yields the same instance id, so a second entry for it is
  // dropped.
  if (FindPad(id)) {
    SDL_GameControllerClose(controller);
    return;
  }
  Pad pad;
  pad.id = id;
  pad.controller = controller;
  pads_.push_back(pad);
}

void InputState::PadRemoved(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (it->id != id) continue;
    // Releasing every button first drops any key holders it added, so a Start held during
    // unplugging does not leave Escape held forever.
    for (int button = 0; button < kJoyButtons; ++button) PadChange(*it, button, false);
    if (it->controller) SDL_GameControllerClose(it->controller);
    // Erasing shifts later pads down, so pad numbers in PadHeld always follow the current
    // connection order.
    pads_.erase(it);
    return;
  }
}

InputState::Pad* InputState::FindPad(SDL_JoystickID id) {
  for (Pad& pad : pads_)
    if (pad.id == id) return &pad;
  return nullptr;
}

void InputState::BeginTick() {
  // A press and release that both fall between two ticks is still struck once, even though it was
  // never seen as held.
  keys_.struck = keys_.pressed;
  keys_.pressed = {};
  mouseStruck_ = mousePressed_;
  mousePressed_ = {};
  for (Pad& pad : pads_) {
    pad.struck = pad.pressed;
    pad.pressed = {};
  }
}

bool InputState::KeyHeld(int code) const {
  return InRange(code) && keys_.holders[static_cast<size_t>(code)] > 0;
}

bool InputState::KeyStruck(int code) const {
  return InRange(code) && keys_.struck[static_cast<size_t>(code)];
}

// The mouse counts as available only after Attach and while a main window exists.
bool InputState::MouseAvailable() const { return attached_ && plat::sdl::MainWindow() != nullptr; }

void InputState::MousePosition(int& x, int& y) const {
  x = mouseX_;
  y = mouseY_;
}

bool InputState::MouseStruck(int button) const {
  // Index 0 of the mouse tables is never set, so button 0 is rejected here along with values above
  // 3.
  return button >= 1 && button <= 3 && mouseStruck_[static_cast<size_t>(button)];
}

bool InputState::PadHeld(int pad, int button) const {
  if (pad < 0 || pad >= PadCount() || button < 0 || button >= kJoyButtons) return false;
  return pads_[static_cast<size_t>(pad)].held[static_cast<size_t>(button)];
}

bool InputState::PadStruck(int pad, int button) const {
  if (pad < 0 || pad >= PadCount() || button < 0 || button >= kJoyButtons) return false;
  return pads_[static_cast<size_t>(pad)].struck[static_cast<size_t>(button)];
}

}  // namespace murrel
