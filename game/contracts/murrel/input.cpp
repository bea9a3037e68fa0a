/*
 * Answers the game's input queries (Kbd, Vkey, Mouse, Joy) from the shared InputState. Every query
 * goes through Attached(), so the first call of any of them starts listening to window events, and
 * later calls find it already attached. Vkey adds a per-code alternate binding and routes codes
 * from kPadBase on to the first gamepad.
 */
#include "murrel/input.h"

#include <map>

#include "murrel/input_state.h"

namespace {

murrel::InputState& Attached() {
  murrel::InputState& input = murrel::Input();
  input.Attach();
  return input;
}

// Maps a bound code to its alternate; codes without an entry have none (AlternateOf returns 0).
std::map<int, int>& Alternates() {
  static std::map<int, int> alternates;
  return alternates;
}

// Codes from kPadBase on address pad 0: for example 0x100 + kJoyLeft asks whether pad 0's left
// direction is held.
bool CodeHeld(int code) {
  if (code >= murrel::kPadBase) return Attached().PadHeld(0, code - murrel::kPadBase);
  return Attached().KeyHeld(code);
}

bool CodeStruck(int code) {
  if (code >= murrel::kPadBase) return Attached().PadStruck(0, code - murrel::kPadBase);
  return Attached().KeyStruck(code);
}

int AlternateOf(int code) {
  auto it = Alternates().find(code);
  return it == Alternates().end() ? 0 : it->second;
}

}  // namespace

int Kbd::is(int code) { return Attached().KeyHeld(code) ? 1 : 0; }
int Kbd::struck(int code) { return Attached().KeyStruck(code) ? 1 : 0; }

int Vkey::is(int code) {
  int alternate = AlternateOf(code);
  // A held key or a held alternate both count, e.g. code 0x4C with alternate 0x120 is held while
  // either Left or pad 0's left is down.
  return (CodeHeld(code) || (alternate && CodeHeld(alternate))) ? 1 : 0;
}

int Vkey::struck(int code) {
  int alternate = AlternateOf(code);
  return (CodeStruck(code) || (alternate && CodeStruck(alternate))) ? 1 : 0;
}

void Vkey::set_alternate(int code, int alternate) {
  // An alternate of 0 removes the binding rather than storing 0.
  if (alternate) Alternates()[code] = alternate;
  else Alternates().erase(code);
}

void Vkey::clear_alternates() { Alternates().clear(); }

int Mouse::is_initialized() { return Attached().MouseAvailable() ? 1 : 0; }

// Either pointer may be null; the other one is still filled.
void Mouse::get_xy(int* x, int* y) {
  int mx = 0, my = 0;
  Attached().MousePosition(mx, my);
  if (x) *x = mx;
  if (y) *y = my;
}

int Mouse::struck(int button) { return Attached().MouseStruck(button) ? 1 : 0; }

int Joy::is(int joystick, int button) { return Attached().PadHeld(joystick, button) ? 1 : 0; }
int Joy::struck(int joystick, int button) { return Attached().PadStruck(joystick, button) ? 1 : 0; }
int Joy::count() { return Attached().PadCount(); }
