#pragma once
// The view: inside a location the picture shifts by a few tens of pixels to follow the player,
// each plane by its own parallax factor. Free-scroll locations ease towards the player both ways;
// the others step between three vertical positions.

// Kept between ticks for the whole run.
struct ViewState {
  double viewX = 0.0;
  double viewY = 0.0;
  double targetY = 0.0;
  double stepY = 0.0;
  double stepTarget = 0.0;
  int stepMode = 0;   // 0 top, 1 bottom, 3 middle
  int stepTicks = 0;  // ticks since the last mode change
};

extern ViewState viewState;

// Once per world frame with reset 0, and with reset 1 whenever a location becomes current.
void UpdateView(int reset);
