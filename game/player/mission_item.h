#pragma once
// Mission items placed by the level: keys, monks and pilots the ship picks up by touch, and
// generators it has to shoot. Each records itself in the world's mission progress (through the
// ship's pick-up rule), and one already recorded before a restart does not come back.
#include <cstdint>

#include "world/aobj.h"

// Obj::value of an item line: what the item is. Obj::counter: its number (keys 0..2, monks and
// pilots 0..4, generators 0..2).
constexpr int kItemKey = 0;
constexpr int kItemMonk = 1;
constexpr int kItemGenerator = 2;
constexpr int kItemPilot = 3;

constexpr int kGeneratorHitPoints = 20;

// Obj::state of an item.
constexpr int kItemWaiting = 0;
constexpr int kItemGone = 2;        // removed at its next update
constexpr int kItemBeamedUp = 12;   // a monk or pilot fading away
constexpr int kItemDestroyed = 1;   // a generator's wreck

class OCKey : public AObj {
 public:
  void Start() override;
  void Update() override;

  int32_t armed = 0;  // keys, monks, pilots: 1 until taken; generators: hit points left
  int32_t itemType = kItemKey;
  int32_t voiceTimer = 0;  // updates to a monk's next call

 private:
  void UpdateKey();
  void UpdateFigure();
  void UpdateGenerator();
  void BlowUpGenerator();
  void CallOut();
  bool AlreadyCollected() const;
};

// True when item number `number` is in the progress list (entries 0..last index).
bool MissionItemCollected(int number);
