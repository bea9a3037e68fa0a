#pragma once
// The player's control settings. Controls holds 16 words: words 8..15 are the keys of left,
// right, up, down, fire, bomb, next weapon and previous weapon (library key codes), words 0..7
// the gamepad buttons of the same eight controls (codes from murrel::kPadBase on, 0 for none).
// The gamepad word of a control is its key's alternate for Vkey.
#include <cstdint>

class RegData {
 public:
  enum Control { Left, Right, Up, Down, Fire, Bomb, NextWeapon, PreviousWeapon, kControlCount };
  static constexpr int kPadWord = 0;  // + control
  static constexpr int kKeyWord = 8;  // + control

  static int32_t Controls[16];

  static void Init();
  // Reads the stored record; nonzero when there was one.
  static int FromRegistry();
  // Fills the defaults when nothing was stored.
  static void First();
  static int ToRegistry();
  static void Quit();

  static void RestoreDefaults();
  // The defaults of one word.
  static int32_t DefaultWord(int word);
  // Makes Vkey see every control's gamepad button as its key's alternate.
  static void ApplyAlternates();
};
