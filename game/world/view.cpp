/*
 * Shifts each plane's drawing offsets every frame to follow the player object. Free-scroll
 * locations ease viewX and viewY towards targets taken from its position and scale them by each
 * plane's factors. Other locations pick a vertical step target and move the planes one pixel per
 * frame. The collision map's origin follows the action plane in both cases.
 */
#include "world/view.h"

#include <cmath>

#include "pendra/cmanager.h"
#include "world/game_world.h"

ViewState viewState;

namespace {

// Each tick closes a seventh of the gap: going from 0 towards -60, viewX becomes about -8.57.
constexpr double kEase = 1.0 / 7.0;

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

int HorizontalTarget(int px) {
  if (px < 100) return 0;
  if (px > 280) return -60;
  return -(((px - 100) / 180) * 190) / 100;
}

int VerticalTarget(int py) {
  if (py < 60) return 10;
  if (py > 245) return -55;
  // Linear from 10 at py 60 to -55 at py 245, in integer steps. For py 152: 9200 / 185 = 49, then
  // 49 * 65 / 100 = 31, so the result is -21.
  return 10 - ((((py - 60) * 100) / 185) * 65) / 100;
}

void SetCollisionOrigin(int x, int y) {
  if (theWorld->collision != nullptr) theWorld->collision->origin(x, y);
}

void FreeScroll(int px, int py) {
  ViewState& v = viewState;
  v.viewX += (HorizontalTarget(px) - v.viewX) * kEase;
  v.targetY = VerticalTarget(py);
  v.viewY += (v.targetY - v.viewY) * kEase;
  for (PlaneView& plane : theWorld->planes) {
    plane.offsetY = Trunc(plane.factorY * v.viewY);
    plane.offsetX = Trunc(plane.factorX * v.viewX);
  }
  SetCollisionOrigin(theWorld->planes[kActionPlane].offsetX, theWorld->planes[kActionPlane].offsetY);
}

void ChooseStepMode(int a, int c) {
  ViewState& v = viewState;
  auto apply = [&](double target, int mode) {
    v.stepTarget = target;
    v.stepMode = mode;
    if (v.stepTicks > 10) v.stepTicks = 0;
  };
  // Settled means more than 10 ticks since a change, where a < 0 is above y 60 and c > 0 below y
  // 145. A new mode is taken only when settled, but the current mode is re-applied while its
  // condition holds, and ticks reset only on a settled change.
  bool settled = v.stepTicks > 10;
  if ((a < 0 && settled) || (v.stepMode == 0 && c < 0)) apply(10.0, 0);
  else if ((c > 0 && settled) || (v.stepMode == 1 && c > 0)) apply(-5.0, 1);
  else if ((a > 0 && c < 0) && (settled || v.stepMode == 3)) apply(0.0, 3);
}

double OneUnitTowards(double value, double target) {
  if (value < target) return std::min(value + 1.0, target);
  if (value > target) return std::max(value - 1.0, target);
  return value;
}

int OnePixelTowards(int value, int target) { return value < target ? value + 1 : value > target ? value - 1 : value; }

void Stepping(int py, bool reset) {
  ViewState& v = viewState;
  v.stepTicks += 1;
  int a = py - 60;
  int c = py - 145;
  ChooseStepMode(a, c);
  v.stepY = OneUnitTowards(v.stepY, v.stepTarget);
  if (c > 0) {
    v.stepTarget = -5.0;
    theWorld->planes[kActionPlane].offsetY = Trunc(v.stepY);
  }
  if (reset) {
    if (a < 0) v.stepTarget = 10.0;
    else if (c > 0) v.stepTarget = -5.0;
    // On reset, stepY jumps straight to the target so that a new location starts in place.
    v.stepY = v.stepTarget;
    for (PlaneView& plane : theWorld->planes) plane.offsetY = Trunc(plane.factorY * v.stepY);
  }
  for (PlaneView& plane : theWorld->planes) {
    plane.offsetY = OnePixelTowards(plane.offsetY, Trunc(plane.factorY * v.stepY));
    plane.offsetX = 0;
  }
  SetCollisionOrigin(0, theWorld->planes[kActionPlane].offsetY);
}

}  // namespace

void UpdateView(int reset) {
  if (theWorld == nullptr || theWorld->current == nullptr) return;
  const AObj* player = theWorld->player;
  if (player == nullptr || player->obj == nullptr) return;  // nothing to follow
  if (theWorld->current->freeScroll != 0) FreeScroll(player->obj->x, player->obj->y);
  else Stepping(player->obj->y, reset != 0);
}
