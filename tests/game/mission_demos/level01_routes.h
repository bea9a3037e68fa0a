#pragma once
// Routes through the first level's caves (data/level01, the build's level file of seed 1: start at
// row 0, column 0; check-points at (1, 3) and (3, 6); pick-up cells at (1, 5) and (3, 9); the exit
// at (4, 10); flies in (0, 1), (0, 3), (2, 4) and (3, 7), a red fly that shoots in (1, 4), saucers
// in (2, 6), a ceiling cannon in (4, 9)). Side openings leave y 58..146 free, top and bottom
// openings x 112..208.
#include <vector>

#include "flight_bot.h"

namespace level01 {

constexpr int kRight = 345;
constexpr int kDown = 220;

// Hunting the flies of the first caves and past the first check-point, then into the saucers'
// cave (2, 6), where it waits in their line of fire without shooting until it is shot down.
inline std::vector<RoutePoint> FightRoute() {
  return {
      {0, 0, 230, 100},          {0, 0, kRight, 100},       {0, 1, 40, 100, false, true}, {0, 1, kRight, 100},
      {0, 2, kRight, 100},       {0, 3, 40, 100, false, true}, {0, 3, 160, 100},          {0, 3, 160, kDown},
      {1, 3, 160, 100},          {1, 3, kRight, 100},       {1, 4, 40, 100, false, true}, {1, 4, 160, 100},
      {1, 4, 160, kDown},        {2, 4, 160, 100, false, true}, {2, 4, kRight, 100},      {2, 5, kRight, 85},
      {2, 6, 40, 110},
  };
}

// From the start through every cell of the main way to the exit, hunting the flies, slipping
// between the saucers and flying low under the cannon.
inline std::vector<RoutePoint> ExitRoute() {
  return {
      {0, 0, 230, 100},          {0, 0, kRight, 100},       {0, 1, 40, 100, false, true}, {0, 1, kRight, 100},
      {0, 2, kRight, 100},       {0, 3, 40, 100, false, true}, {0, 3, 160, 100},          {0, 3, 160, kDown},
      {1, 3, 160, 100},          {1, 3, kRight, 100},       {1, 4, 40, 100, false, true}, {1, 4, 160, 100},
      {1, 4, 160, kDown},        {2, 4, 160, 100, false, true}, {2, 4, kRight, 100},      {2, 5, kRight, 85},
      {2, 6, 160, 85},           {2, 6, 160, kDown},        {3, 6, 160, 100},             {3, 6, kRight, 100},
      {3, 7, 40, 100, false, true}, {3, 7, kRight, 100},    {3, 8, kRight, 100},          {3, 9, 160, 100},
      {3, 9, 160, kDown},        {4, 9, 160, 130},          {4, 9, kRight, 130},          {4, 10, 200, 100},
  };
}

}  // namespace level01
