/*
 * Runs each mission item from its start to its removal. Start picks the sprite, pick-up kind and
 * stand from Obj::value, writes the level's mission kind into the world's progress, and at once
 * removes an item whose number is already in the progress list, or leaves a generator there as a
 * wreck. Update dispatches by item type. Keys and figures react to a nonzero hitState, fade or
 * vanish over later updates and announce the count. Generators take hitState as damage until they
 * blow up and hand their number to the ship.
 */
#include "player/mission_item.h"

#include "player/explosions.h"
#include "player/mission_notice.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "player/status_mission_icons.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kFadeStep = 25;
constexpr int kFadedOut = 255;
constexpr int kFirstCall = 25;
constexpr int kStandX = 160;
constexpr int kKeyStandY = 185;

// Key numbers above 1, and negative ones, all get the third key's sprite.
const char* KeySprite(int number) {
  switch (number) {
    case 0: return "sprKey1";
    case 1: return "sprKey2";
    default: return "sprKey3";
  }
}

MissionProgress& Progress() { return theWorld->mission; }

void RemoveItem(AObj* item) {
  Kill(item);
  item->alive = 0;
}

}  // namespace

// Scans only entries 0..lastIndex, capped at kMissionItems, so a negative lastIndex scans nothing.
// Example: values {2, 0} with lastIndex 1 finds numbers 2 and 0 but not 1.
bool MissionItemCollected(int number) {
  const MissionProgress& progress = Progress();
  for (int i = 0; i <= progress.lastIndex && i < kMissionItems; ++i)
    if (progress.values[i] == number) return true;
  return false;
}

bool OCKey::AlreadyCollected() const { return MissionItemCollected(obj->counter); }

void OCKey::Start() {
  // Any value other than 0, 1 or 3 falls to the default branch and becomes a generator.
  itemType = obj->value;
  obj->state = kItemWaiting;
  switch (itemType) {
    case kItemKey:
      armed = 1;
      SetKind(obj, kMissionKeys);
      SetSprite(this, KeySprite(obj->counter));
      // The key's stand goes at a fixed (160, 185), not at the key; the pilot's stand shares the
      // fixed x.
      CreateObj(kActionPlane, kStandX, kKeyStandY, "sprKeyPodstawa", 0, 0);
      break;
    case kItemMonk:
      armed = 1;
      SetKind(obj, kMissionMonks);
      SetSprite(this, "sprMnich1");
      CreateObj(kActionPlane, obj->x, obj->y, "sprMnichPod1", 0, 0);
      voiceTimer = kFirstCall;
      break;
    case kItemPilot:
      armed = 1;
      SetKind(obj, kMissionPilots);
      SetSprite(this, "sprPilot");
      CreateObj(kActionPlane, kStandX, obj->y, "sprPilotPod", 0, 0);
      voiceTimer = kFirstCall;
      break;
    default:
      itemType = kItemGenerator;
      armed = kGeneratorHitPoints;
      SetSprite(this, "sprGenerator");
      break;
  }
  // Every item tells the level's mission, collected or not.
  static constexpr int kKinds[] = {kMissionKeys, kMissionMonks, kMissionGenerators, kMissionPilots};
  // itemType is 0..3 here because the default branch forces unknown values to kItemGenerator. The
  // table follows the item constants' order: generator is 2 and pilot is 3.
  Progress().lastKind = kKinds[itemType];
  // This check comes after the kind is written, so an item taken before a restart still names the
  // mission.
  if (!AlreadyCollected()) return;
  if (itemType == kItemGenerator) {
    // A collected generator stays as its wreck (frame 1) with no hit points, instead of being
    // removed.
    armed = 0;
    obj->state = kItemDestroyed;
    obj->frame = 1;
  } else {
    RemoveItem(this);
  }
}

void OCKey::Update() {
  switch (itemType) {
    case kItemKey: UpdateKey(); break;
    case kItemMonk:
    case kItemPilot: UpdateFigure(); break;
    default: UpdateGenerator(); break;
  }
}

void OCKey::UpdateKey() {
  // Removal waits for the update after the touch.
  if (obj->state == kItemGone) {
    RemoveItem(this);
    return;
  }
  AnimLoop(this, 1);
  // armed stops a second pick-up while hitState stays set.
  if (armed == 0 || obj->hitState == 0) return;
  obj->state = kItemGone;
  armed = 0;
  // The number shown is lastIndex + 1: lastIndex 1 gives "textKey2".
  ShowMissionNotice("textKey%d", Progress().lastIndex + 1);
  PlaySound("key_in");
}

void OCKey::UpdateFigure() {
  bool monk = itemType == kItemMonk;
  if (obj->state == kItemBeamedUp) {
    AnimLoop(this, 1);
    // counter is the shade strength: 0, 25 … 250, then 275 is clamped to 255, so the fade ends on
    // the 11th update and the figure is removed on the next.
    obj->counter += kFadeStep;
    if (obj->counter >= kFadedOut) {
      obj->counter = kFadedOut;
      obj->state = kItemGone;
    }
    return;
  }
  if (obj->state == kItemGone) {
    RemoveItem(this);
    ShowMissionNotice(monk ? "textMnich%d" : "textPilot%d", Progress().lastIndex + 1);
    if (!monk) PlaySound("key_in");
    return;
  }
  AnimPingPong(this, 0, 100, monk ? 2 : 1);
  if (armed == 0) return;
  if (obj->hitState != 0) {
    // Beamed up: drawn as a shade that fades out.
    armed = 0;
    obj->state = kItemBeamedUp;
    SetKind(obj, kKindShaded);
    obj->counter = 0;
    obj->frame = 0;
    SetSprite(this, monk ? "sprMnichZabierany" : "sprPilotZabierany");
    return;
  }
  // Only monks call out; pilots wait silently.
  if (monk) CallOut();
}

void OCKey::CallOut() {
  // The first call comes after kFirstCall (25) updates, and each later one after 65..144 updates.
  if (--voiceTimer > 0) return;
  static const char* const kCalls[] = {"mnich1", "mnich2", "mnich3"};
  PlaySound(kCalls[plat::text::Rand() % 3]);
  voiceTimer = 65 + plat::text::Rand() % 80;
}

void OCKey::UpdateGenerator() {
  // This is written again on every update, not only at start.
  Progress().lastKind = kMissionGenerators;
  int damage = obj->hitState;
  // hitState is used up each update, so each hit counts once, and hits on a wreck are dropped.
  obj->hitState = 0;
  if (armed <= 0 || damage <= 0) return;
  armed -= damage;
  // Example: hits of 7 take 20 to 13, then 6, then -1, so the third hit destroys it.
  if (armed <= 0) BlowUpGenerator();
}

void OCKey::BlowUpGenerator() {
  armed = 0;
  DeathBurst(this, 10, nullptr, false);
  obj->state = kItemDestroyed;
  obj->frame = 1;
  // The generator's number goes to the ship as the pick-up amount; with no ship it is not passed
  // on.
  if (PlayerShip* ship = CurrentShip()) ship->ApplyPickup(obj->counter, kMissionGenerators);
  ShowMissionNotice("textGen%d", Progress().lastIndex + 1);
}
