#pragma once
// The status panel's display records. They live outside every location; a record is set up
// (sprite, position, kObjInUse) on its first step and cleared when the level start asks the
// panel for a full redraw.
#include <cstdint>

#include "world/obj.h"

struct Screen;

constexpr int kMissionIconRecords = 10;

// Ammo box states (Obj::state of the box).
constexpr int kBoxHidden = 0;
constexpr int kBoxRising = 1;
constexpr int kBoxShown = 2;
constexpr int kBoxSinking = 3;
constexpr int kBoxUpY = 200;
constexpr int kBoxDownY = 216;
constexpr int kBoxShownTicks = 45;

struct StatusRecords {
  Obj table;
  Obj weapon;
  Obj ammoBox;  // counter: the weapon it was raised for; value: ticks shown
  Obj weaponMark;
  Obj upgrade;  // counter: seconds left
  Obj wingman;  // counter: seconds left
  Obj energyBar;
  Obj secondBar;
  Obj ammoAnchor;
  Obj bomb;
  Obj missionIcons[kMissionIconRecords];
  Obj keyBeam;
  int32_t upgradeBlink = 0;
  int32_t wingmanBlink = 0;
};

extern StatusRecords statusRecords;

// Sets a record up on its first use: sprite by name, position, in use. False when it already was.
bool SetUpRecord(Obj& record, const char* sprite, int x, int y);
// Draws a record's sprite at (x, y) with `frame`; nothing for a record not in use.
void DrawRecordAt(Screen* screen, const Obj& record, int x, int y, int frame, int flags = 0, int level = 0);
// A number with the status panel's digits.
void DrawPanelNumber(Screen* screen, int x, int y, int number);
