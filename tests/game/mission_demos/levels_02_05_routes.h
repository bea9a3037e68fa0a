#pragma once
// Routes through levels 2 to 5 as the build's level files of seed 1 lay them out (the stage's
// data/level02, level03_jungle, level04, level05). Every level starts at row 0, column 0. Side
// openings leave y 58..146 free, top and bottom openings x 112..208; a point outside 0..319 x
// 0..199 leads out of the location that way.
#include <vector>

#include "flight_bot.h"

namespace levels_02_05 {

constexpr int kRight = 345;
constexpr int kLeft = -25;
constexpr int kDown = 220;
constexpr int kUp = -25;

inline RoutePoint Go(int row, int column, int x, int y) { return {row, column, x, y}; }
inline RoutePoint Shoot(int row, int column, int x, int y) { return {row, column, x, y, true}; }
inline RoutePoint Hunt(int row, int column, int x, int y) { return {row, column, x, y, false, true}; }
// Waits there until the mission item is taken (a pilot or monk) or shot (a generator).
inline RoutePoint Collect(int row, int column, int x, int y, bool fire = false) {
  return {row, column, x, y, fire, false, true};
}

// Level 2, the shafts: five pilots on the floors of dead-end shafts at (1, 1), (3, 2), (1, 6),
// (2, 9) and (4, 6); check-points at (0, 2), (2, 4) and (4, 8); the gate at (4, 10).
inline std::vector<RoutePoint> Level02Route() {
  return {
      Go(0, 0, 230, 100),    Go(0, 0, kRight, 100),  Hunt(0, 1, 60, 100),     Go(0, 1, 160, 100),
      Go(0, 1, 160, kDown),  Collect(1, 1, 160, 160), Go(1, 1, 160, kUp),     Go(0, 1, 160, 100),
      Go(0, 1, kRight, 100), Go(0, 2, kRight, 100),  Hunt(0, 3, 60, 100),     Go(0, 3, 160, 100),
      Go(0, 3, 160, kDown),  Go(1, 3, 160, 100),     Go(1, 3, 64, 99),        Go(1, 3, 160, 100),
      Go(1, 3, 160, kDown),  Hunt(2, 3, 160, 100),
      Go(2, 3, 160, kDown),  Go(3, 3, 160, 80),      Go(3, 3, kLeft, 80),     Collect(3, 2, 160, 160),
      Go(3, 2, kRight, 100), Go(3, 3, 160, 100),     Go(3, 3, 160, kUp),      Go(2, 3, 160, 100),
      Go(2, 3, kRight, 100), Go(2, 4, kRight, 100),  Go(2, 5, 160, 100),      Go(2, 5, 160, kUp),
      Shoot(1, 5, 160, 100), Go(1, 5, kRight, 100),  Collect(1, 6, 160, 160),
      Go(1, 6, kLeft, 100),  Go(1, 5, 160, 100),     Go(1, 5, 160, kDown),    Go(2, 5, 160, 100),
      Go(2, 5, 160, kDown),  Go(3, 5, 160, 100),     Go(3, 5, kRight, 100),   Shoot(3, 6, kRight, 100),
      Shoot(3, 7, 160, 100), Go(3, 7, 160, kUp),      Go(2, 7, 160, 100),
      Go(2, 7, kRight, 100), Go(2, 8, 80, 96),       Go(2, 8, kRight, 100),   Collect(2, 9, 160, 160),
      Go(2, 9, kLeft, 100),
      Go(2, 8, kLeft, 100),  Go(2, 7, 160, 100),     Go(2, 7, 160, kDown),    Go(3, 7, 160, 100),
      Go(3, 7, 160, kDown),  Go(4, 7, 160, 80),      Go(4, 7, kLeft, 80),     Collect(4, 6, 160, 160),
      Go(4, 6, kRight, 80),  Go(4, 7, kRight, 80),   Go(4, 8, kRight, 100),   Go(4, 9, kRight, 120),
      Go(4, 10, 250, 100),
  };
}

// Level 3, the jungle: five monks at (1, 1), (2, 2), (4, 3), (1, 7) and (4, 6); liana walls in
// (0, 5), (2, 4) and (3, 6), passed on their open sides; mushrooms in (1, 5); check-points at
// (0, 4), (3, 4), (2, 6) and (2, 8); the monk gate at (3, 10).
inline std::vector<RoutePoint> Level03Route() {
  return {
      Go(0, 0, 230, 100),     Go(0, 0, kRight, 100),   Go(0, 1, 60, 100),    Go(0, 1, 160, 100),
      Go(0, 1, 160, kDown),   Collect(1, 1, 160, 160), Go(1, 1, 160, kUp),     Go(0, 1, 160, 100),
      Go(0, 1, kRight, 100),  Go(0, 2, kRight, 100),   Go(0, 3, 160, 120),     Go(0, 3, 160, kDown),
      Go(1, 3, 160, 100),   Go(1, 3, 160, kDown),    Go(2, 3, 160, 100),     Go(2, 3, kLeft, 100),
      Collect(2, 2, 160, 160), Go(2, 2, kRight, 100),  Go(2, 3, kRight, 100),  Go(2, 4, 130, 100),
      Go(2, 4, 130, kDown),   Go(3, 4, 130, 100),      Go(3, 4, 160, kDown),   Hunt(4, 4, 160, 100),
      Go(4, 4, kLeft, 100),   Collect(4, 3, 160, 160), Go(4, 3, kRight, 100),  Go(4, 4, 160, 100),
      Go(4, 4, 160, kUp),     Go(3, 4, 130, 100),      Go(3, 4, 130, kUp),     Go(2, 4, 130, 100),
      Go(2, 4, kLeft, 100),   Go(2, 3, 160, 100),      Go(2, 3, 160, kUp),     Go(1, 3, 160, 100),
      Go(1, 3, 160, kUp),     Go(0, 3, 160, 120),      Go(0, 3, kRight, 120),  Go(0, 4, kRight, 100),
      Go(0, 5, 160, 100),     Go(0, 5, 160, kDown),    Go(1, 5, 160, 80),   Go(1, 5, kRight, 80),
      Go(1, 6, kRight, 100),  Collect(1, 7, 160, 160), Go(1, 7, kLeft, 100),   Go(1, 6, 160, 100),
      Go(1, 6, 160, kDown),   Go(2, 6, 180, 100),     Go(2, 6, 180, kDown),   Go(3, 6, 180, 100),
      Go(3, 6, 180, kDown),   Collect(4, 6, 160, 160), Go(4, 6, 180, 100),    Go(4, 6, 180, kUp),
      Go(3, 6, 180, 100),     Go(3, 6, kRight, 100),  Go(3, 7, kRight, 110),  Go(3, 8, kRight, 80),
      Go(3, 9, kRight, 100),
      Go(3, 10, 160, 100),
  };
}

// Level 4, the countdown: from the start along the halls to the exit at (2, 11), past the
// check-points at (0, 3) and (2, 9) and the currents of (1, 8) and (2, 10).
inline std::vector<RoutePoint> Level04Route() {
  return {
      Go(0, 0, 230, 100),    Go(0, 0, kRight, 80),   Shoot(0, 1, kRight, 70),  Shoot(0, 2, kRight, 130),
      Go(0, 3, kRight, 100), Go(0, 4, 160, 100),     Go(0, 4, 160, kDown),     Go(1, 4, 160, 70),
      Go(1, 4, kRight, 70),  Shoot(1, 5, kRight, 135), Go(1, 6, kRight, 100),  Go(1, 7, kRight, 100),
      Go(1, 8, 140, 100),    Go(1, 8, 140, kDown),   Go(2, 8, 140, 80),        Shoot(2, 8, kRight, 80),
      Go(2, 9, kRight, 100), Go(2, 10, kRight, 80),  Go(2, 11, 200, 100),
  };
}

// Level 5, the base: three generators at (0, 5), (2, 2) and (4, 4), shot from close by on their
// floors; the currents of (1, 8) and (3, 9) on the way down; check-points at (0, 2), (0, 6) and
// (2, 5); pick-ups at (2, 6); the gate at (3, 10).
inline std::vector<RoutePoint> Level05Route() {
  return {
      Go(0, 0, 230, 100),    Go(0, 0, kRight, 100),  Go(0, 1, 60, 100),     Go(0, 1, kRight, 100),
      Go(0, 2, kRight, 100), Go(0, 3, 60, 100),      Go(0, 3, kRight, 100), Go(0, 4, 60, 100),
      Go(0, 4, kRight, 100), Go(0, 5, 140, 158),     Collect(0, 5, 150, 158, true), Go(0, 5, 160, 100),
      Go(0, 5, kRight, 100), Go(0, 6, kRight, 100),  Go(0, 7, kRight, 70),  Go(0, 8, 160, 100),
      Go(0, 8, 160, kDown),  Go(1, 8, 160, 100),     Go(1, 8, 160, kDown),  Go(2, 8, 160, 80),
      Go(2, 8, kLeft, 80),   Go(2, 7, 160, 100),     Go(2, 7, kLeft, 100),  Go(2, 6, 124, 148),
      Go(2, 6, kLeft, 100),  Go(2, 5, kLeft, 100),   Go(2, 4, kLeft, 100),  Go(2, 3, kLeft, 80),
      Go(2, 2, 80, 100),     Go(2, 2, 80, 158),     Collect(2, 2, 150, 158, true), Go(2, 2, kRight, 100), Go(2, 3, kRight, 80),
      Go(2, 4, kRight, 100), Go(2, 5, 160, 100),     Go(2, 5, 160, kDown),  Go(3, 5, 160, 100),
      Go(3, 5, 160, kDown),  Go(4, 5, 160, 100),     Go(4, 5, kLeft, 100),  Go(4, 4, 80, 100),     Go(4, 4, 80, 158),
      Collect(4, 4, 150, 158, true), Go(4, 4, kRight, 100), Go(4, 5, 160, 100), Go(4, 5, 160, kUp),
      Go(3, 5, 160, 100),    Go(3, 5, 160, kUp),     Go(2, 5, 160, 100),    Go(2, 5, kRight, 100),
      Go(2, 6, kRight, 100), Go(2, 7, kRight, 100),  Go(2, 8, kRight, 80),  Go(2, 9, 160, 100),
      Go(2, 9, 160, kDown),  Go(3, 9, 160, 100),     Go(3, 9, kRight, 100), Go(3, 10, 250, 100),
  };
}

}  // namespace levels_02_05
