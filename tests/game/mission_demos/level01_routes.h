#pragma once
// Routes through the first level's caves (data/level01, the build's level file of seed 1: start at
// row 0, column 0; check-points at (1, 3) and (3, 6); pick-up cells at (1, 5) and (3, 9); the exit
// at (4, 10); ceiling cannons in (0, 1) and (0, 3), flies in (1, 4), saucers in (2, 4), (2, 6) and
// (4, 9), a red fly that shoots in (3, 7)). Side openings
// leave y 58..146 free, top and bottom openings x 112..208.
#include <vector>

#include "flight_bot.h"

namespace level01 {

constexpr int kRight = 345;
constexpr int kDown = 220;

// From the start, shooting, down to the first check-point and through the flies' cave (1, 4), then
// down into (2, 4), where it waits in the saucers' line of fire until it is shot down.
inline std::vector<RoutePoint> FightRoute() {
  return {
      {0, 0, 230, 100, true}, {0, 0, kRight, 100, true}, {0, 1, kRight, 100, true}, {0, 2, kRight, 100, true},
      {0, 3, 160, 100, true}, {0, 3, 160, kDown},        {1, 3, 160, 100},          {1, 3, 60, 100},
      {1, 3, kRight, 100, true}, {1, 4, 40, 100, false, true}, {1, 4, 160, 100},
      {1, 4, 160, kDown},     {2, 4, 160, 30},           {2, 4, 50, 60},
  };
}

// From the start through every cell of the main way to the exit, hunting the flies and slipping
// between the saucers.
inline std::vector<RoutePoint> ExitRoute() {
  return {
      {0, 0, 230, 100, true},    {0, 0, kRight, 100, true}, {0, 1, kRight, 100, true}, {0, 2, kRight, 100, true},
      {0, 3, 160, 100, true},    {0, 3, 160, kDown},        {1, 3, 160, 100},          {1, 3, kRight, 100, true},
      {1, 4, 40, 100, false, true}, {1, 4, 160, 100},      {1, 4, 160, kDown},        {2, 4, 160, 95},
      {2, 4, kRight, 95},
      {2, 5, kRight, 95},        {2, 6, 160, 95},           {2, 6, 160, kDown},
      {3, 6, 160, 100},
      {3, 6, kRight, 100, true}, {3, 7, 40, 100, false, true}, {3, 7, kRight, 100, true}, {3, 8, kRight, 100, true}, {3, 9, 160, 100, true},
      {3, 9, 160, kDown},        {4, 9, 160, 80},           {4, 9, kRight, 80},
      {4, 10, 200, 100},
  };
}

}  // namespace level01
