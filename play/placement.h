#pragma once
// Where the logo goes on the screen, in both routes.
#include "talvek/media/video_screen.h"

namespace play {

// The stream route's 640 x 480 screen: the picture is enlarged by the whole factor k = 640 / w,
// its enlarged height centred, and always stretched across the full width. The bars above and
// below are what the picture leaves black. A picture wider than 640 gives k = 0: an empty
// destination, which no copy can fill.
struct StreamPlacement {
  plat::media::Rect destination;
  plat::media::Rect topBar;
  plat::media::Rect bottomBar;
};
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
StreamPlacement PlaceOnStreamScreen(int pictureWidth, int pictureHeight);

// The fallback route's window: the picture at `zoomPercent`, its corner at half the difference
// from the screen size (taken as a distance, so never negative).
plat::media::Rect PlaceInWindow(int pictureWidth, int pictureHeight, int zoomPercent, int screenWidth,
                                int screenHeight);

}  // namespace play
