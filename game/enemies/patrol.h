#pragma once
// The patrol of most ships: back and forth across the screen, turning at the screen's patrol
// limits or before anything solid. The facing is the record's drawFlags: 0 moves left (or up),
// 1 right (or down).
#include "world/aobj.h"

constexpr int kFacingLeft = 0;
constexpr int kFacingRight = 1;

// The horizontal patrol's limits and how far ahead it looks.
constexpr int kPatrolLeftLimit = 60;
constexpr int kPatrolRightLimit = 230;
constexpr int kPatrolLookAhead = 35;
constexpr int kVerticalLookAhead = 40;

// Moves the ship `speed` pixels along its facing, then looks ahead; asks for a turn (state 1) at
// a limit or before a blocked point. True when it asked.
bool PatrolStep(AObj* self, int speed);
// The probe and limits of the patrol without moving (for ships that moved themselves).
bool PatrolCheck(AObj* self);
// The same up and down: facing 0 moves up, 1 down; it turns above `top`, below `bottom`, or before
// a blocked point 40 pixels ahead.
bool VerticalPatrolStep(AObj* self, int speed, int top, int bottom);

// Flips the facing (the end of a turn).
void FlipFacing(AObj* self);

// The turn-to-shooter rule: a ship that took damage with the player behind it turns to face him
// (state 1), when `eligible` (S above 1, or a shooting variant).
void TurnToShooter(AObj* self, bool tookDamage, bool eligible);
