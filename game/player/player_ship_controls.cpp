/*
 * Reads the player's bound controls: an unknown control or one bound to code 0 reads as not
 * pressed.
 */
#include "player/player_ship_controls.h"

#include "murrel/input.h"
#include "shell/settings.h"

namespace {

int CodeOf(int control) { return control >= 0 && control < kControlCount ? settings.controls[control] : 0; }

}  // namespace

int ControlHeld(int control) {
  int code = CodeOf(control);
  return code != 0 ? Vkey::is(code) : 0;
}

int ControlStruck(int control) {
  int code = CodeOf(control);
  return code != 0 ? Vkey::struck(code) : 0;
}
