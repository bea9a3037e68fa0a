#pragma once
// Angles in whole degrees (0 right, 90 up, 180 left, 270 down; y grows downwards) and the
// vectors of length 240 that stand for them.
struct Vector {
  int dx = 0;
  int dy = 0;
  bool operator==(const Vector&) const = default;
};

Vector AngleVector(int angle);
// The angle from (x0, y0) towards (x1, y1).
int AngleOf(int x0, int y0, int x1, int y1);
