#pragma once
// The library's key numbering (documented in docs/formats.md, "Key codes"). Codes are 0..255;
// Vkey also takes gamepad codes from kPadBase on.
#include <SDL.h>

#include <cstdint>
#include <span>

namespace murrel {

// Codes the game gives a role.
namespace key {
constexpr int F1 = 0x01;          // help
constexpr int F2 = 0x02;          // briefing
constexpr int F4 = 0x04;          // music on/off
constexpr int F5 = 0x05;          // low detail on/off
constexpr int F6 = 0x06;          // synchronised display on/off
constexpr int F12 = 0x0C;         // screenshot
constexpr int Space = 0x20;
constexpr int Digit1 = 0x31;
constexpr int Digit2 = 0x32;
constexpr int Digit3 = 0x33;
constexpr int Alt = 0x40;         // either Alt
constexpr int Escape = 0x43;      // back
constexpr int Down = 0x44;
constexpr int Enter = 0x45;       // accept
constexpr int Left = 0x4C;
constexpr int Right = 0x52;
constexpr int Shift = 0x53;       // either Shift
constexpr int Up = 0x55;
constexpr int Ctrl = 0x5E;        // either Ctrl; accept, and the usual fire key
constexpr int LetterA = 0x61;     // letters a..z are 0x61..0x7A
constexpr int LetterQ = 0x71;
constexpr int Pause = 0x8D;       // the Pause key, and P
}  // namespace key

struct KeyCodeEntry {
  int code;
  SDL_Keycode key;
  int alsoCode;      // a second code the key raises (0 for none)
  const char* name;  // the label shown in the control-settings dialog
};

// Every key the library knows, in code order.
std::span<const KeyCodeEntry> KeyCodeTable();
// The code of an SDL key and its second code; 0 when the key has none.
int KeyCodeOf(SDL_Keycode key);
int SecondKeyCodeOf(SDL_Keycode key);
// The table's entry for a label (case ignored), or null.
const KeyCodeEntry* KeyByLabel(const char* label);
// The key that takes a screenshot: it raises key::F12 in place of its own codes (F12 itself
// always does). False, and nothing changes, for a label not in the table.
bool SetScreenshotKey(const char* label);
// The codes a key raises while playing: its own, or key::F12 for the screenshot key.
int PlayKeyCodeOf(SDL_Keycode key);
int PlaySecondKeyCodeOf(SDL_Keycode key);
// The label of a code (keys and gamepad codes); "?" for an unknown code.
const char* KeyCodeName(int code);

// Gamepad codes for Vkey and the control settings: kPadBase + the gamepad's button number
// (SDL_GameControllerButton), kPadBase + 0x20..0x23 for left, right, up and down (the d-pad or
// the left stick), kPadBase + 0x24, 0x25 for the left and right triggers.
constexpr int kPadBase = 0x100;
constexpr int kJoyLeft = 0x20;
constexpr int kJoyRight = 0x21;
constexpr int kJoyUp = 0x22;
constexpr int kJoyDown = 0x23;
constexpr int kJoyLeftTrigger = 0x24;
constexpr int kJoyRightTrigger = 0x25;
constexpr int kJoyButtons = 0x26;

}  // namespace murrel
