/*
 * Drives the mission icons from the world's MissionProgress, choosing between two displays by
 * lastKind. For pilots, monks and generators, missionIcons[0] shows how many are still to find. It
 * animates until lastIndex reaches the goal, then switches once to a goal sprite and slides right
 * by up to kGoalSlide pixels. For keys, each slot marked present gets an icon laid out from right
 * to left, and a new one starts the shared keyBeam. While the beam runs, the icons' shade level
 * falls from kFullFade by kFadeStep per tick.
 */
#include "player/status_mission_icons.h"

#include "player/status_records.h"
#include "world/animation.h"
#include "world/sprite_registry.h"

namespace {

constexpr int kCountedIconX = 302;
constexpr int kCountedIconY = 190;
constexpr int kGoalSlide = 8;
constexpr int kKeyIconX = 307;
constexpr int kKeyIconStep = 13;
constexpr int kKeyIconY = 188;
constexpr int kFullFade = 255;
constexpr int kFadeStep = 25;

// Icon and beam states.
constexpr int kIconCounting = 0;
constexpr int kIconAtGoal = 1;
constexpr int kBeamIdle = 0;
constexpr int kBeamRunning = 1;

const char* CountedIconSprite(int kind) {
  switch (kind) {
    case kMissionPilots: return "SprPilot";
    case kMissionMonks: return "SprMnich1";
    default: return "SprGeneratorIcon";
  }
}

const char* KeyIconSprite(int keyNumber) {
  switch (keyNumber) {
    case 0: return "SprKey1";
    case 1: return "SPRkey2";
    default: return "SPRkey3";
  }
}

void ClearIcons() {
  for (Obj& icon : statusRecords.missionIcons) icon = Obj{};
  statusRecords.keyBeam = Obj{};
}

void StepCountedIcon(int kind, int count) {
  Obj& icon = statusRecords.missionIcons[0];
  SetUpRecord(icon, CountedIconSprite(kind), kCountedIconX, kCountedIconY);
  // Below the goal the icon ping-pongs through its frames; once count reaches the goal index, the
  // code below runs instead.
  if (count < MissionGoalIndex(kind)) {
    AnimPingPong(&icon, 0, 100, 2);
    return;
  }
  // The state check makes the sprite change happen once; after that only the slide continues, one
  // pixel per tick until x reaches 310.
  if (icon.state == kIconCounting) {
    SetSprite(&icon, kind == kMissionMonks ? "SprMnichPodestIcon" : "SprBramaIcon");
    icon.frame = 0;
    icon.state = kIconAtGoal;
  }
  if (icon.x < kCountedIconX + kGoalSlide) ++icon.x;
}

void LaunchKey(Obj& icon, int slot, int keyNumber) {
  SetUpRecord(icon, KeyIconSprite(keyNumber), kKeyIconX - kKeyIconStep * slot, kKeyIconY);
  icon.frame = 0;
  // A fresh key icon starts fully shaded, and StepKeyIcons lowers that level while the beam runs.
  icon.counter = kFullFade;
  Obj& beam = statusRecords.keyBeam;
  // The beam copies the icon's record, including position and the in-use flag, then takes its own
  // sprite, a y 2 pixels lower and a counter of 0. A later key relaunches this same beam.
  beam = icon;
  beam.sprite = SpriteId("sprKeyPrad");
  beam.y = icon.y + 2;
  beam.counter = 0;
  beam.state = kBeamRunning;
}

void StepKeyIcons(const MissionProgress& progress) {
  Obj& beam = statusRecords.keyBeam;
  // Slots run up to lastIndex and never past the kMissionIconRecords records.
  for (int slot = 0; slot <= progress.lastIndex && slot < kMissionIconRecords; ++slot) {
    if (progress.present[slot] != 1) continue;
    Obj& icon = statusRecords.missionIcons[slot];
    if (!icon.InUse()) LaunchKey(icon, slot, progress.values[slot]);
    if (beam.state == kBeamRunning) {
      // Example: 255 drops to 230, 205, ... 30, 5 and then 0, eleven ticks in all.
      icon.counter = icon.counter > kFadeStep ? icon.counter - kFadeStep : 0;
    } else {
      // With no beam running, the shade is dropped and the icon animates in a loop instead.
      icon.counter = 0;
      AnimLoop(&icon, 2);
    }
  }
  // Once AnimForward returns true the beam goes idle, and DrawKeyIcons stops drawing it.
  if (beam.state == kBeamRunning && AnimForward(&beam, 1)) beam.state = kBeamIdle;
}

void DrawCountedIcon(Screen* screen, int kind, int count) {
  const Obj& icon = statusRecords.missionIcons[0];
  // The table record is drawn with frame 1 as the icon's backing, 5 pixels up and to the left of
  // it.
  DrawRecordAt(screen, statusRecords.table, icon.x - 5, icon.y - 5, 1);
  // Example: with MissionGoalIndex 5 and 3 found, 2 is shown; at or past the goal no number is
  // drawn.
  int remaining = MissionGoalIndex(kind) - count;
  if (remaining > 0) DrawPanelNumber(screen, icon.x + 10, icon.y, remaining);
  DrawRecordAt(screen, icon, icon.x, icon.y + 8, icon.frame);
}

void DrawKeyIcons(Screen* screen) {
  for (const Obj& icon : statusRecords.missionIcons) {
    // counter doubles as the shade level, and at 0 the icon is drawn plain.
    if (icon.counter > 0) DrawRecordAt(screen, icon, icon.x, icon.y, icon.frame, kShadeFlag, icon.counter);
    else DrawRecordAt(screen, icon, icon.x, icon.y, icon.frame);
  }
  const Obj& beam = statusRecords.keyBeam;
  if (beam.state == kBeamRunning) DrawRecordAt(screen, beam, beam.x, beam.y, beam.frame);
}

bool Counted(int kind) { return kind == kMissionPilots || kind == kMissionMonks || kind == kMissionGenerators; }

}  // namespace

void StepMissionIcons(const MissionProgress& progress) {
  // For counted kinds, lastIndex is passed as the number found so far.
  if (Counted(progress.lastKind)) {
    StepCountedIcon(progress.lastKind, progress.lastIndex);
  } else if (progress.lastKind == kMissionKeys) {
    // An emptied list (a restart at the level's start) takes the keys off the panel.
    if (progress.lastIndex == -1) ClearIcons();
    else StepKeyIcons(progress);
  }
}

void DrawMissionIcons(Screen* screen, const MissionProgress& progress) {
  if (Counted(progress.lastKind)) DrawCountedIcon(screen, progress.lastKind, progress.lastIndex);
  else if (progress.lastKind == kMissionKeys) DrawKeyIcons(screen);
}
