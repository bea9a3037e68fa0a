#pragma once
// The rules every enemy class shares: difficulty grades, the damage step, the ship death and its
// dying fall, and the re-entry removal. Each class runs them from its own Update in this order:
// its state machine, then the damage step, then the re-entry rule.
#include <cstdint>

#include "world/aobj.h"
#include "world/obj.h"

// Enemy states most classes follow.
constexpr int kEnemyActive = 0;
constexpr int kEnemyTurning = 1;  // movers; guns use 1 for their wreck
constexpr int kEnemyDying = 2;

// Obj::flags bit some enemies set on themselves when they were hit.
constexpr uint16_t kObjWasHit = 0x1000;

// The grade of a difficulty value S: 0 for 0, 1 for 1..4, 2 for 5..6, 3 for 7 and more or any
// negative value.
int DifficultyGrade(int difficulty);

// The value of the grade of S from a table of four.
template <class T>
T ByGrade(int difficulty, T grade0, T grade1, T grade2, T grade3) {
  switch (DifficultyGrade(difficulty)) {
    case 0: return grade0;
    case 1: return grade1;
    case 2: return grade2;
    default: return grade3;
  }
}

// base x factor in single precision, truncated towards zero (3 x 1.5 gives 4).
int Scaled(int base, float factor);

// The standard damage step: while energy is above 0 the record's hitState is taken from it and
// cleared. True when this step brought energy below 1: the caller runs its death and sets energy
// to 0. Hits arriving while energy is 0 stay in hitState.
bool TakeHits(Obj& obj, int32_t& energy);
// As TakeHits, but hitState is taken only while `counts` is true (it is cleared either way).
bool TakeHitsWhen(Obj& obj, int32_t& energy, bool counts);

// The common ship death: a burst of fragments whose explosion tells the record's counter when the
// wreck may go, a chance of a pick-up, and the dying state.
void ShipDeath(AObj* self, int burstKind = 10);

// How a dying ship's wreck falls while its explosion plays.
enum class WreckFall {
  Steady,     // 2 pixels a tick
  Settling,   // 1 pixel a tick while the point 16 pixels below is empty
  Dropping,   // 3 pixels a tick while the point 20 pixels below is empty
};
// One tick of the dying state. True when the explosion has passed its mark and the ship was
// removed (the caller then stops its own sounds).
bool DyingStep(AObj* self, WreckFall fall = WreckFall::Steady);

// The re-entry rule: a dying enemy (kind 100) is removed when its location is entered again. True
// when it was removed now.
bool ReentryRemoval(AObj* self);
// Removes the enemy's record from the action plane and ends the behaviour.
void RemoveEnemy(AObj* self);

// Whether a collision-map tag leaves a point free for a moving enemy (empty or the player).
bool FreeForMovement(uintptr_t tag);

// The player's record, or null when there is no player in the current location.
const Obj* PlayerObj();
