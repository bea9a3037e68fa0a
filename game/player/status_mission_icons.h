#pragma once
// The mission icons at the panel's right edge. Pilots, monks and generators: one icon with the
// number still to find, which turns into the gate icon at the goal and slides aside. Keys: one
// icon per key collected, fading in under a beam.
#include "player/mission_kinds.h"
#include "world/mission_progress.h"

struct Screen;

void StepMissionIcons(const MissionProgress& progress);
void DrawMissionIcons(Screen* screen, const MissionProgress& progress);
