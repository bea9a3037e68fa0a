#pragma once
// Where a plane is drawn: its offset from the view and its share of the view's shift.
#include <cstdint>

struct PlaneView {
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  float factorX = 0.0f;
  float factorY = 0.0f;
};
