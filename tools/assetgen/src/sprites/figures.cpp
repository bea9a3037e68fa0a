/*
 * Draws a small person into an 11 x 15 image from a FigureLook. The body is a robe or a suit with
 * legs in shades of the clothes ramp, the head has either a hood or a metal helmet with a cyan
 * visor, the left arm hangs and the right arm is raised by wave. Every part uses fixed pixel
 * positions, and the black outline is drawn last so it surrounds the whole figure.
 */
#include "sprites/figures.h"

#include <cmath>

#include "gfx/draw2d.h"

namespace assetgen {

Image figure(const FigureLook& look, float wave) {
  Image img(11, 15);
  auto c = [&](int level) { return shade(look.clothes, level); };
  if (look.robe) {
    fillPolygon(img, {{3, 5}, {8, 5}, {10, 15}, {1, 15}}, c(7));
    fillPolygon(img, {{6, 5}, {8, 5}, {10, 15}, {7, 15}}, c(5));  // the shaded side
    for (int x = 2; x <= 8; ++x) img.set(x, 10, shade(look.trim, 11));  // belt
  } else {
    fillRect(img, 3, 5, 5, 6, c(8));
    fillRect(img, 6, 5, 2, 6, c(6));
    fillRect(img, 3, 11, 2, 4, c(6));
    fillRect(img, 6, 11, 2, 4, c(5));
    fillRect(img, 3, 7, 5, 1, shade(look.trim, 10));
  }
  // Head.
  fillEllipse(img, 5.5f, 3, 2.2f, 2.4f, shade(Ramp::Skin, 10));
  img.set(6, 3, shade(Ramp::Skin, 7));
  if (look.hood) {
    for (int x = 3; x <= 8; ++x) img.set(x, 0, c(8));
    img.set(3, 1, c(8));
    img.set(8, 1, c(6));
    img.set(3, 2, c(7));
    img.set(8, 2, c(5));
  } else {
    for (int x = 3; x <= 8; ++x) img.set(x, 1, shade(Ramp::Metal, 12));
    for (int x = 4; x <= 7; ++x) img.set(x, 0, shade(Ramp::Metal, 13));
    img.set(4, 3, shade(Ramp::Cyan, 12));
    img.set(5, 3, shade(Ramp::Cyan, 12));
  }
  // Arms: the left one hangs, the right one waves.
  drawLine(img, 2, 6, 1, 10, c(6));
  // Negative angles point upward because y grows downward. wave 0 aims the hand at -30 degrees and
  // wave 1 at -130. For wave 1 the hand lands 4 px from the shoulder (8, 6), at about (5, 3).
  float a = radians(-30 - 100 * wave);
  int hx = static_cast<int>(std::lround(8 + std::cos(a) * 4)), hy = static_cast<int>(std::lround(6 + std::sin(a) * 4));
  drawLine(img, 8, 6, hx, hy, c(8));
  img.set(hx, hy, shade(Ramp::Skin, 11));
  outline(img, kBlack);
  return img;
}

}  // namespace assetgen
