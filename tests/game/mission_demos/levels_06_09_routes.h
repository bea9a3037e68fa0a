#pragma once
// Routes through levels 6 to 9 (the build's level files, seed 1), each from the start at (0, 0)
// through every mission item to the gate. Side openings leave y 58..146 free, top and bottom
// openings x 112..208; a point outside the screen leads out of the location that way.
#include <vector>

#include "flight_bot.h"

namespace levels_06_09 {

constexpr int kRight = 345;
constexpr int kLeft = -25;
constexpr int kDown = 220;
constexpr int kUp = -20;
// Keys lie at (160, 150), pilots and monks stand on the floor at (160, 176).
constexpr int kKeyY = 150;
constexpr int kFloorItemY = 168;
// Within reach of a key gate at x 250.
constexpr int kGateX = 215;

// The core (data/level06): keys at (0, 6), (2, 1) and (3, 10), the key gate at (4, 9),
// check-points at (0, 4), (1, 5), (2, 6) and (4, 7). Spinning tops in (0, 1), (0, 3), (3, 6);
// stinkers in (0, 5), (2, 3), (4, 6), (4, 8); spear launchers in (2, 2); the big saw in (3, 8).
inline std::vector<RoutePoint> Level06Route() {
  return {
      {0, 0, 230, 100},  {0, 0, kRight, 100},
      {0, 1, 40, 100, true}, {0, 1, kRight, 100},
      {0, 2, 132, 82},   {0, 2, kRight, 100},
      {0, 3, 40, 100, true}, {0, 3, kRight, 100},
      {0, 4, 160, 100},  {0, 4, kRight, 100},
      {0, 5, 40, 100, true}, {0, 5, kRight, 100},
      {0, 6, 160, kKeyY}, {0, 6, 160, 100}, {0, 6, kLeft, 100},
      {0, 5, 160, 100},  {0, 5, 160, kDown},
      {1, 5, 160, 100},  {1, 5, 160, kDown},
      {2, 5, 160, 100},  {2, 5, kLeft, 100},
      {2, 4, kLeft, 100},
      {2, 3, 280, 100, true}, {2, 3, kLeft, 100},
      {2, 2, kLeft, 100},
      {2, 1, 160, kKeyY}, {2, 1, 160, 100}, {2, 1, kRight, 100},
      {2, 2, kRight, 100}, {2, 3, kRight, 100}, {2, 4, kRight, 100}, {2, 5, kRight, 100},
      {2, 6, 160, 100},  {2, 6, 160, kDown},
      {3, 6, 160, 100},  {3, 6, 160, kDown},
      {4, 6, 160, 100, true}, {4, 6, kRight, 100},
      {4, 7, 160, 100},  {4, 7, kRight, 100},
      {4, 8, 40, 100, true}, {4, 8, 160, 100}, {4, 8, 160, kUp},
      {3, 8, 160, 100},  {3, 8, kRight, 100},
      {3, 9, kRight, 100},
      {3, 10, 160, kKeyY}, {3, 10, 160, 100}, {3, 10, kLeft, 100},
      {3, 9, 160, 100},  {3, 9, 160, kDown},
      {4, 9, 160, 100},  {4, 9, kGateX, 100},
  };
}

// The shafts (data/level07): pilots at (1, 1), (0, 7), (3, 2), (2, 9) and (4, 10), the gate at
// (4, 12); check-points at (0, 2), (2, 5), (3, 4) and (3, 8). Cannons in (0, 3) and (4, 9); spear
// ships in (0, 4); moving rocks in (0, 5); flies in (1, 6), (2, 4), (3, 3); drills in (2, 7); a
// rolling ball in (4, 8). The pilot of (3, 2) is on a loop back up to (2, 5) past the
// check-point of (3, 4).
inline std::vector<RoutePoint> Level07Route() {
  return {
      {0, 0, 230, 100},  {0, 0, kRight, 100},
      {0, 1, 160, 100},  {0, 1, 160, kDown},
      {1, 1, 160, kFloorItemY}, {1, 1, 160, 100}, {1, 1, 160, kUp},
      {0, 1, 160, 100},  {0, 1, kRight, 100},
      {0, 2, 160, 100},  {0, 2, kRight, 100},
      {0, 3, kRight, 100},
      {0, 4, 40, 100, true}, {0, 4, kRight, 100, true},
      {0, 5, 40, 100, true}, {0, 5, kRight, 100, true},
      {0, 6, kRight, 100},
      {0, 7, 160, kFloorItemY}, {0, 7, 160, 100}, {0, 7, kLeft, 100},
      {0, 6, 160, 100},  {0, 6, 160, kDown},
      {1, 6, 160, 100, true}, {1, 6, 160, kDown},
      {2, 6, 160, 100},  {2, 6, kLeft, 100},
      {2, 5, 160, 100},  {2, 5, kLeft, 100},
      {2, 4, kLeft, 100},
      {2, 3, 160, 100, true}, {2, 3, 160, kDown},
      {3, 3, 160, 100, true}, {3, 3, kLeft, 100},
      {3, 2, 160, kFloorItemY}, {3, 2, 160, 100}, {3, 2, kRight, 100},
      {3, 3, kRight, 100},
      {3, 4, 160, 100},  {3, 4, kRight, 100},
      {3, 5, 160, 100},  {3, 5, 160, kUp},
      {2, 5, 160, 100},  {2, 5, kRight, 100},
      {2, 6, kRight, 100},
      {2, 7, kRight, 100},
      {2, 8, 40, 100, true}, {2, 8, kRight, 100, true},
      {2, 9, 160, kFloorItemY}, {2, 9, 160, 100}, {2, 9, kLeft, 100},
      {2, 8, 160, 100},  {2, 8, 160, kDown},
      {3, 8, 160, 100},  {3, 8, 160, kDown},
      {4, 8, 160, 100},  {4, 8, kRight, 100},
      {4, 9, kRight, 100, true},
      {4, 10, 160, kFloorItemY}, {4, 10, 160, 100}, {4, 10, kRight, 100},
      {4, 11, kRight, 100},
      {4, 12, 160, 100}, {4, 12, kGateX, 100},
  };
}

// The overgrown caves (data/level08): monks at (0, 5), (1, 3), (3, 5), (3, 7) and (4, 8), the
// monk gate at (4, 11); check-points at (0, 3), (2, 4), (2, 6) and (3, 9).
inline std::vector<RoutePoint> Level08Route() {
  return {
      {0, 0, 230, 100},  {0, 0, kRight, 100},
      {0, 1, 40, 100, true}, {0, 1, kRight, 100, true},
      {0, 2, kRight, 100},
      {0, 3, 160, 100},  {0, 3, kRight, 100},
      {0, 4, 40, 100, true}, {0, 4, kRight, 100, true},
      {0, 5, 160, kFloorItemY}, {0, 5, 160, 100}, {0, 5, kLeft, 100},
      {0, 4, 160, 100},  {0, 4, 160, kDown},
      {1, 4, 160, 100, true}, {1, 4, kLeft, 100},
      {1, 3, 160, kFloorItemY}, {1, 3, 160, 100}, {1, 3, kRight, 100},
      {1, 4, 160, 100},  {1, 4, 160, kDown},
      {2, 4, 160, 100},  {2, 4, kRight, 100},
      {2, 5, 160, 100, true}, {2, 5, 160, kDown},
      {3, 5, 160, kFloorItemY}, {3, 5, 160, 100}, {3, 5, 160, kUp},
      {2, 5, 160, 100},  {2, 5, kRight, 100},
      {2, 6, 160, 100},  {2, 6, kRight, 100},
      {2, 7, 160, 100, true}, {2, 7, 160, kDown},
      {3, 7, 160, kFloorItemY}, {3, 7, 160, 100}, {3, 7, 160, kUp},
      {2, 7, 160, 100},  {2, 7, kRight, 100},
      {2, 8, kRight, 100, true},
      {2, 9, 160, 100, true}, {2, 9, 160, kDown},
      {3, 9, 160, 100},  {3, 9, 160, kDown},
      {4, 9, 160, 100, true}, {4, 9, kLeft, 100},
      {4, 8, 160, kFloorItemY}, {4, 8, 160, 100}, {4, 8, kRight, 100},
      {4, 9, kRight, 100},
      {4, 10, kRight, 100},
      {4, 11, 160, 100},
  };
}

// The caves before the lair (data/level09): keys at (1, 1), (4, 1) and (1, 7), the key gate at
// (4, 10); check-points at (0, 3), (2, 4) and (3, 7). Saw ships in (0, 1), (0, 5), (3, 8); spear
// ships in (0, 2), (2, 3); divers in (0, 4), (2, 5); repair ships in (1, 5), (4, 3), (4, 8); the
// big saw in (3, 5); cannons in (3, 9).
inline std::vector<RoutePoint> Level09Route() {
  return {
      {0, 0, 230, 100},  {0, 0, kRight, 100},
      {0, 1, 160, 100, true}, {0, 1, 160, kDown},
      {1, 1, 160, kKeyY}, {1, 1, 160, 100}, {1, 1, 160, kUp},
      {0, 1, 160, 100},  {0, 1, kRight, 100},
      {0, 2, 40, 100, true}, {0, 2, kRight, 100, true},
      {0, 3, 160, 100},  {0, 3, 160, kDown},
      {1, 3, 160, 100},  {1, 3, 160, kDown},
      {2, 3, 160, 100, true}, {2, 3, 160, kDown},
      {3, 3, 160, 100, true}, {3, 3, 160, kDown},
      {4, 3, 160, 100, true}, {4, 3, kLeft, 100},
      {4, 2, kLeft, 100},
      {4, 1, 160, kKeyY}, {4, 1, 160, 100}, {4, 1, kRight, 100},
      {4, 2, kRight, 100},
      {4, 3, 160, 100},  {4, 3, 160, kUp},
      {3, 3, 160, 100},  {3, 3, 160, kUp},
      {2, 3, 160, 100},  {2, 3, kRight, 100},
      {2, 4, 160, 100},  {2, 4, kRight, 100},
      {2, 5, 160, 100, true}, {2, 5, 160, kUp},
      {1, 5, 160, 100, true}, {1, 5, kRight, 100},
      {1, 6, kRight, 100},
      {1, 7, 160, kKeyY}, {1, 7, 160, 100}, {1, 7, kLeft, 100},
      {1, 6, kLeft, 100},
      {1, 5, 160, 100},  {1, 5, 160, kDown},
      {2, 5, 160, 100},  {2, 5, 160, kDown},
      {3, 5, 160, 100, true}, {3, 5, kRight, 100},
      {3, 6, kRight, 100, true},
      {3, 7, 160, 100},  {3, 7, kRight, 100},
      {3, 8, 160, 100},  {3, 8, 160, kDown},
      {4, 8, 160, 100, true}, {4, 8, kRight, 100},
      {4, 9, kRight, 100},
      {4, 10, 160, 100}, {4, 10, kGateX, 100},
  };
}

}  // namespace levels_06_09
