#pragma once
// Gates at the end of a mission level. They stay shut until the mission is done; then, when the
// ship comes within 45 pixels, the gate takes it over: it levels the ship in front of the gate,
// beams it away, closes the curtain, shows the banner and, 41 updates later, the level is won.
//
// The gate's type is its Obj::counter:
//   0 key gate "sprBramaKey": three key holes ("sprBramaKeyMask" frames 0, 1, 2); the ship
//     coming near removes the hole of every key collected; with no hole left it is open.
//   1 monk gate "sprMnichBrama" at (160, 130) with two pillars "SprS_d1" at (10, 115) and
//     (310, 115); the monks rescued so far stand in the arch ("sprMnichBramaMnich1", frame k for
//     k + 1 monks). Until all five are rescued a ship above y 15 is destroyed.
//   2, 3 the gates of the pilot and generator missions: the frame "sprBramaDefault" with its
//     energy curtain "sprBramaDefaultA", which goes out when the mission is done.
// Types 1..3 open when the level's mission is done: the count its items have reached (five
// monks or pilots, three generators); a level without counted items leaves them open.
#include <cstdint>

#include "world/aobj.h"

constexpr int kGateKeys = 0;
constexpr int kGateMonks = 1;
constexpr int kGatePilots = 2;
constexpr int kGateGenerators = 3;

constexpr int kKeyHoles = 3;
constexpr int kGateReach = 45;

// Obj::state of a gate.
constexpr int kGateShut = 0;
constexpr int kGateTakingShip = 1;
constexpr int kGateBeaming = 2;
constexpr int kGateEnding = 3;
constexpr int kGateDone = 4;

class OCBrama : public AObj {
 public:
  void Start() override;
  void Update() override;

  int32_t gateType = kGateKeys;
  Obj* parts[kKeyHoles] = {};  // key holes; the monk gate's pillars and monks; the curtain
  Obj* beam = nullptr;
  int32_t curtainCell = 0;

 private:
  void StartKeyGate();
  void StartMonkGate();
  void StartDefaultGate();
  void UpdateShut();
  bool KeyGateOpens();
  bool MissionDone() const;
  void GuardCeiling();
  void ShowMonks();
  void TakeShip();
  void LevelShipAtGate();
  void BeamShip();
  Obj* AddPart(int x, int y, const char* sprite, int frame);
  void RemovePart(Obj*& part);
};
