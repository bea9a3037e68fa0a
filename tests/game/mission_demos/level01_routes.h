#pragma once
// Routes through the first level's caves (data/level01: start at row 0, column 0; check-points
// at (1, 3) and (3, 6); pick-up cells at (1, 5) and (3, 9); the exit at (4, 10)). Side openings
// leave y 58..146 free, top and bottom openings x 112..208.
#include <vector>

#include "flight_bot.h"

namespace level01 {

constexpr int kRight = 345;
constexpr int kDown = 220;

// From the start, shooting, down to the first check-point and on to the pick-up cell (1, 5),
// where the ship collects ammunition and stays until its fuel runs out.
inline std::vector<RoutePoint> CheckPointRoute() {
  return {
      {0, 0, 230, 100, true}, {0, 0, kRight, 100},  {0, 1, kRight, 100}, {0, 2, kRight, 100},
      {0, 3, 160, 100},       {0, 3, 160, kDown},   {1, 3, 160, 100},    {1, 3, kRight, 100},
      {1, 4, kRight, 100},    {1, 5, 210, 120},     {1, 5, 230, 165},
  };
}

// From the start through every cell of the main way to the exit.
inline std::vector<RoutePoint> ExitRoute() {
  return {
      {0, 0, 230, 100, true}, {0, 0, kRight, 100}, {0, 1, kRight, 100}, {0, 2, kRight, 100},
      {0, 3, 160, 100},       {0, 3, 160, kDown},  {1, 3, 160, 100},    {1, 3, kRight, 100},
      {1, 4, 160, 100},       {1, 4, 160, kDown},  {2, 4, 160, 100},    {2, 4, kRight, 100},
      {2, 5, kRight, 100},    {2, 6, 160, 100},    {2, 6, 160, kDown},  {3, 6, 160, 100},
      {3, 6, kRight, 100},    {3, 7, kRight, 100}, {3, 8, kRight, 100}, {3, 9, 160, 100},
      {3, 9, 160, kDown},     {4, 9, 160, 100},    {4, 9, kRight, 100}, {4, 10, 200, 100},
  };
}

}  // namespace level01
