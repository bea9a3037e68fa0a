#pragma once
// The game's input devices. Key codes are the library's own (murrel/key_codes.h and
// docs/formats.md); "struck" means pressed since the previous logic tick.
class Kbd {
 public:
  static int is(int code);
  static int struck(int code);
};

// The player's bound controls. A code below 0x100 is a key; from 0x100 on it is a gamepad
// button of the first pad (murrel::kPadBase). A code may have an alternate (the gamepad binding
// of a keyboard control, set by the control settings); it then counts as held or struck when
// either is.
class Vkey {
 public:
  static int is(int code);
  static int struck(int code);
  static void set_alternate(int code, int alternate);
  static void clear_alternates();
};

class Mouse {
 public:
  static int is_initialized();
  // The pointer in screen pixels (0..319, 0..199).
  static void get_xy(int* x, int* y);
  // Button 1 is the left button, 2 the right, 3 the middle.
  static int struck(int button);
};

// Gamepads in the order they were connected. Buttons 0..0x1F are the pad's buttons (0 the
// bottom face button), 0x20..0x23 left, right, up and down (d-pad or left stick), 0x24 and 0x25
// the triggers.
class Joy {
 public:
  static int is(int joystick, int button);
  static int struck(int joystick, int button);
  static int count();
};
