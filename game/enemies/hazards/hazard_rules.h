#pragma once
// What the barriers and hazards share: strokes up and down that may speed up with the difficulty,
// the turn at the end of a stroke, and the damage that wears down the things that never heal.
#include "world/aobj.h"
#include "world/obj.h"

// A stroke's direction is the record's drawFlags.
constexpr int kStrokeUp = 0;
constexpr int kStrokeDown = 1;

// The state of a worn-down gate.
constexpr int kGateDestroyed = 2;

// Strokes start at this speed, and go back to it at every turn.
constexpr float kStrokeSpeed = 2.0f;
constexpr int kStrokeBaseSpeed = 2;

// Moves the record `by` pixels down (up when negative), truncated towards zero.
void MoveY(Obj& obj, float by);

// How much an accelerating stroke speeds up per tick: 0.3 above S 4, `gentle` for S 0..4, none
// for a negative S.
float StrokeAcceleration(int difficulty, float gentle);

// The end of a stroke: the facing flips and the stroke starts again at the base speed.
void ReverseStroke(AObj* self, float& speed, int baseSpeed);

// Damage that is never cleared: the record has taken 100 points or more in all.
bool WornDown(const Obj& obj);

// A gate worn down now: it takes the destroyed state and its machinery falls silent. True when
// it happened in this call.
bool WearDownGate(AObj* self, const char* loopSound);

// Whether the player has just come back to the current location.
bool LocationReentered();
