/*
 * Runs the mission gate that ends a level, in one of three types taken from the spawn counter. The
 * key gate has one mask per key hole, the monk gate has two pillars and a monk picture, and the
 * default gate has one animated part. While shut, the key gate opens as collected keys remove
 * their masks, and the others open once the mission's last goal index is met. With the ship near,
 * the gate holds it, levels and centres it, plays a beam while raising its shade, then closes the
 * curtain, shows the banner and completes the level 41 updates later.
 */
#include "player/mission_gate.h"

#include <cstdlib>

#include "player/explosions.h"
#include "player/level_exit.h"
#include "player/level_outcome.h"
#include "player/mission_banner.h"
#include "player/mission_item.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "player/status_mission_icons.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kHoleOffsetX = -27;
constexpr int kHoleOffsetY = 137;
constexpr int kMonkGateX = 160;
constexpr int kMonkGateY = 130;
constexpr int kPillarOffsetX = 150;
constexpr int kPillarOffsetY = -15;
constexpr int kMonksOffsetY = 48;
constexpr int kCeilingY = 15;
constexpr int kAlignStep = 4;
constexpr int kFullShade = 255;
// Parts of the monk gate.
constexpr int kLeftPillar = 0;
constexpr int kRightPillar = 1;
constexpr int kMonks = 2;

// Returns null when there is no ship or the ship has no object, so callers check only one pointer.
PlayerShip* Ship() {
  PlayerShip* ship = CurrentShip();
  return ship != nullptr && ship->obj != nullptr ? ship : nullptr;
}

bool Alive(const PlayerShip& ship) {
  return ship.shipState != kShipDestroyed && ship.shipState != kShipDead;
}

}  // namespace

Obj* OCBrama::AddPart(int x, int y, const char* sprite, int frame) {
  // After the gate in its plane, so the part is drawn over it.
  int index = CreateObjAfter(kActionPlane, x, y, sprite, frame, 0, 0, 0, 0, obj);
  // Parts are pointers into the current location's objs, and they are null when the location is
  // full.
  return index >= 0 ? &theWorld->current->objs[index] : nullptr;
}

// Clearing the caller's pointer makes the part count as gone in KeyGateOpens and every other null
// check.
void OCBrama::RemovePart(Obj*& part) {
  int index = IndexInCurrent(part);
  if (index >= 0) RemoveObj(*theWorld->current, index, kActionPlane);
  part = nullptr;
}

void OCBrama::Start() {
  gateType = obj->counter;
  obj->state = kGateShut;
  switch (gateType) {
    case kGateKeys: StartKeyGate(); break;
    case kGateMonks: StartMonkGate(); break;
    default: StartDefaultGate(); break;
  }
}

void OCBrama::StartKeyGate() {
  SetSprite(this, "sprBramaKey");
  // All key masks sit at the same spot and differ only by frame, which equals the key index.
  for (int key = 0; key < kKeyHoles; ++key)
    parts[key] = AddPart(obj->x + kHoleOffsetX, obj->y + kHoleOffsetY, "sprBramaKeyMask", key);
}

void OCBrama::StartMonkGate() {
  SetSprite(this, "sprMnichBrama");
  // The monk gate ignores its spawn position. Its pillars stand 150 to each side, at x 10 and 310
  // and y 115.
  obj->x = kMonkGateX;
  obj->y = kMonkGateY;
  parts[kLeftPillar] = AddPart(obj->x - kPillarOffsetX, obj->y + kPillarOffsetY, "SprS_d1", 0);
  parts[kRightPillar] = AddPart(obj->x + kPillarOffsetX, obj->y + kPillarOffsetY, "SprS_d1", 0);
}

void OCBrama::StartDefaultGate() {
  SetSprite(this, "sprBramaDefault");
  parts[0] = AddPart(obj->x, obj->y, "sprBramaDefaultA", 0);
}

void OCBrama::Update() {
  switch (obj->state) {
    case kGateShut: UpdateShut(); return;
    case kGateTakingShip: LevelShipAtGate(); return;
    case kGateBeaming: BeamShip(); return;
    case kGateEnding:
      if (++obj->value < kBannerToOutcome) return;
      obj->state = kGateDone;
      CompleteLevel();
      return;
    default: return;
  }
}

// Mission kinds other than the three counted ones are done at once. Counted kinds are done when
// lastIndex reaches their goal index.
bool OCBrama::MissionDone() const {
  const MissionProgress& progress = theWorld->mission;
  switch (progress.lastKind) {
    case kMissionMonks:
    case kMissionPilots:
    case kMissionGenerators: return progress.lastIndex >= MissionGoalIndex(progress.lastKind);
    default: return true;
  }
}

void OCBrama::UpdateShut() {
  PlayerShip* ship = Ship();
  if (gateType == kGateMonks) {
    ShowMonks();
    GuardCeiling();
  } else if (gateType != kGateKeys) {
    if (parts[0] != nullptr) AnimLoop(parts[0], 1);
  }
  // Decorations and the ceiling guard run first, so they keep running while the ship is dead.
  if (ship == nullptr || !Alive(*ship)) return;
  bool near = std::abs(ship->obj->x - obj->x) <= kGateReach;
  if (gateType == kGateKeys) {
    // Because of the short-circuit, collected keys remove their masks only while the ship is
    // within reach.
    if (near && KeyGateOpens()) TakeShip();
    return;
  }
  if (!MissionDone()) return;
  // The default gate's part vanishes as soon as the mission is done, even with the ship far away.
  // The monk pillars stay.
  if (gateType != kGateMonks) RemovePart(parts[0]);
  if (near) TakeShip();
}

bool OCBrama::KeyGateOpens() {
  bool open = true;
  for (int key = 0; key < kKeyHoles; ++key) {
    // The gate opens only when every hole's mask is gone.
    if (parts[key] != nullptr && MissionItemCollected(key)) RemovePart(parts[key]);
    if (parts[key] != nullptr) open = false;
  }
  return open;
}

void OCBrama::ShowMonks() {
  const MissionProgress& progress = theWorld->mission;
  if (progress.lastKind != kMissionMonks || progress.lastIndex < 0) return;
  // The monk picture is made once, and its frame then follows the mission's lastIndex.
  if (parts[kMonks] == nullptr) parts[kMonks] = AddPart(obj->x, obj->y + kMonksOffsetY, "sprMnichBramaMnich1", 0);
  if (parts[kMonks] != nullptr) SetFrame(parts[kMonks], progress.lastIndex);
}

void OCBrama::GuardCeiling() {
  PlayerShip* ship = Ship();
  // While the mission is unfinished, a living ship that rises above y 15 is destroyed.
  if (ship == nullptr || !Alive(*ship) || MissionDone() || ship->obj->y >= kCeilingY) return;
  ship->obj->hitState = 100;
  ship->hull = 1;
  ship->shipState = kShipDestroyed;
}

void OCBrama::TakeShip() {
  // UpdateShut calls this only after checking for a live ship, so Ship() is not null here.
  PlayerShip& ship = *Ship();
  ship.holdValue = kHoldAll;
  ship.horizontalSpeed = 0;
  ship.verticalSpeed = 0;
  obj->state = kGateTakingShip;
}

void OCBrama::LevelShipAtGate() {
  PlayerShip* ship = Ship();
  if (ship == nullptr) return;
  bool level = LevelShip(ship->obj->y, kAlignStep);
  int dx = obj->x - ship->obj->x;
  // x moves 4 at a time and then by the remainder, so it lands exactly on the gate: dx 10 gives 4,
  // 4, 2.
  ship->obj->x += std::abs(dx) <= kAlignStep ? dx : (dx > 0 ? kAlignStep : -kAlignStep);
  if (!level || ship->obj->x != obj->x) return;
  // The beam is placed after the ship in its plane, so it is drawn over the ship. The ship becomes
  // a shade starting at strength 0.
  int index = CreateObjAfter(kActionPlane, ship->obj->x, ship->obj->y, "sprSaverPrad", 0, 0, 0, 0, 0, ship->obj);
  beam = index >= 0 ? &theWorld->current->objs[index] : nullptr;
  SetKind(ship->obj, kKindShaded);
  ship->obj->counter = 0;
  obj->state = kGateBeaming;
}

void OCBrama::BeamShip() {
  PlayerShip* ship = Ship();
  // With no beam, the beaming ends at once.
  bool done = beam == nullptr || AnimForward(beam, 1);
  if (ship != nullptr) {
    // The shade rises by 255 divided by the beam's frame count per update, so 6 frames give 42
    // each. It is set to 255 at the end because that division rounds down.
    int step = kFullShade / (beam != nullptr ? LastFrame(*beam) + 1 : 1);
    ship->obj->counter = ship->obj->counter + step < kFullShade ? ship->obj->counter + step : kFullShade;
  }
  if (!done) return;
  RemovePart(beam);
  if (ship != nullptr) ship->obj->counter = kFullShade;
  // The curtain closes and the banner is spawned in the same update. value then counts 41 updates
  // in kGateEnding before CompleteLevel.
  StartCurtain(0, &curtainCell);
  SpawnBanner();
  obj->state = kGateEnding;
  obj->value = 0;
}
