#pragma once
// Polygon regions with the alternate (even-odd) fill rule, made of the rectangles of their pixel
// rows: a pixel belongs to the region when its centre lies inside the polygon, so a rectangle
// polygon (0,0)-(10,0)-(10,10)-(0,10) covers x 0..9 and y 0..9, as on the old system.
#include "dib_ini_file.h"
#include "talvek/plat/mfc/gdi.h"

namespace autorun {

// Only rows and columns within this distance of the window's corner are kept: regions far
// outside the 640 x 480 window can neither be drawn nor clicked.
constexpr LONG kRegionReach = 4096;

// Builds the region of the polygon moved by (dx, dy). False for fewer than three corners.
bool MakePolygonRegion(const DibPolygon& polygon, LONG dx, LONG dy, CRgn& region);

}  // namespace autorun
