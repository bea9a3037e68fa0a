/*
 * Computes the picture rectangles for both routes in integer arithmetic, so every division
 * truncates.
 */
#include "placement.h"

#include <cstdlib>

namespace play {

StreamPlacement PlaceOnStreamScreen(int pictureWidth, int pictureHeight) {
  int factor = pictureWidth > 0 ? kScreenWidth / pictureWidth : 0;
  // Example: 320 x 200 gives factor 2, half height 200, top 40 and bottom 440, leaving 40-pixel
  // bars; 320 x 240 gives top 0 and bottom 480.
  int halfHeight = pictureHeight * factor / 2;
  int top = kScreenHeight / 2 - halfHeight;
  int bottom = kScreenHeight / 2 + halfHeight;
  if (top < 0) top = 0;
  if (bottom > kScreenHeight) bottom = kScreenHeight;
  StreamPlacement placement;
  placement.destination = {0, top, kScreenWidth, bottom};
  placement.topBar = {0, 0, kScreenWidth, top};
  placement.bottomBar = {0, bottom, kScreenWidth, kScreenHeight};
  return placement;
}

plat::media::Rect PlaceInWindow(int pictureWidth, int pictureHeight, int zoomPercent, int screenWidth,
                                int screenHeight) {
  int width = pictureWidth * zoomPercent / 100;
  int height = pictureHeight * zoomPercent / 100;
  // Example: 320 x 240 at 200 percent on 800 x 600 gives 640 x 480 with its corner at (80, 60).
  int x = std::abs(width - screenWidth) / 2;
  int y = std::abs(height - screenHeight) / 2;
  return {x, y, x + width, y + height};
}

}  // namespace play
