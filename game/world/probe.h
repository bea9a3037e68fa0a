#pragma once
// The line probe: walks a few pixels along a line and tells where it arrived, and whether the
// collision map there holds the player.
struct GameWorld;

struct Probe {
  int steps = 0;
  int pointX = 0;
  int pointY = 0;
  int hit = 0;
  GameWorld* world = nullptr;
};

// Walks a + b + 1 one-pixel steps from (x0, y0) towards (x1, y1) along the longer axis, the
// other axis following by the ratio of the two distances. Returns 1.
int ProbeWalk(Probe& probe, int x0, int y0, int x1, int y1, int a, int b);
// Walks from (x0, y0) in the direction `angle`; hit = 1 when it ends on the player. Returns 1.
int ProbeCast(Probe& probe, int x0, int y0, int angle, int a, int b);
