#pragma once
// The player's eight controls, as the settings bind them, and the weapon keys.
constexpr int kControlLeft = 0;
constexpr int kControlRight = 1;
constexpr int kControlUp = 2;
constexpr int kControlDown = 3;
constexpr int kControlFire = 4;
constexpr int kControlBomb = 5;
constexpr int kControlPreviousWeapon = 6;
constexpr int kControlNextWeapon = 7;
constexpr int kControlCount = 8;

// Keys that pick weapons 0, 1 and 2 directly ("1", "2", "3").
constexpr int kWeaponKeys[3] = {0x31, 0x32, 0x33};

// Held now / pressed since the previous tick.
int ControlHeld(int control);
int ControlStruck(int control);
