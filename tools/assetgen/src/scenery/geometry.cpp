/*
 * Defines the room boxes and cuts a rock mask for each wall piece. sideCode and sideKeywords map
 * each Side to a two-letter code and to its keyword text. pieceMask samples every pixel of the
 * room box against noisy Profile edges, either a side wall's inner face or the ceiling or floor
 * line. It carves openings with rounded ends, and it fills a quiet grid that ramps from 0 to 1
 * past the corner lines. Ordinary floors are flattened at fixed spots, but boss floors are not.
 */
#include "scenery/geometry.h"

#include <cmath>

#include "gfx/noise.h"

namespace assetgen {

std::string sideCode(Side side) {
  switch (side) {
    case Side::Right: return "PZ";
    case Side::RightAbove: return "PU";
    case Side::RightBelow: return "PN";
    case Side::Left: return "LZ";
    case Side::LeftAbove: return "LU";
    case Side::LeftBelow: return "LN";
    case Side::Top: return "GZ";
    case Side::TopOpen: return "GO";
    case Side::Bottom: return "DZ";
    case Side::BottomOpen: return "DO";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

std::string sideKeywords(Side side) {
  switch (side) {
    case Side::Right: return "cRigcht";
    case Side::RightAbove: return "cRigcht OpenUp";
    case Side::RightBelow: return "cRigcht OpenDn";
    case Side::Left: return "CLeft";
    case Side::LeftAbove: return "CLeft OpenUp";
    case Side::LeftBelow: return "CLeft OpenDn";
    case Side::Top: return "CUp";
    case Side::TopOpen: return "CUp Open";
    case Side::Bottom: return "CDown";
    case Side::BottomOpen: return "CDown Open";
  }
  return "";
}

// The ordinary room uses RoomShape's default member values.
RoomShape ordinaryRoom() { return {}; }

// The boss room is wider and taller than the defaults, with the right wall and floor lines moved
// out to match.
RoomShape bossRoom() {
  RoomShape r;
  r.right = 404;
  r.bottom = 272;
  r.wallRight = 374;
  r.floor = 244;
  r.boss = true;
  return r;
}

namespace {

// A ragged line around base: slow swells plus small teeth.
struct Profile {
  Noise noise;
  float base, amplitude;
  // Slow fbm swells (times 1.4) plus fast teeth (times 0.25), scaled by amplitude around base. The
  // fixed second arguments pick one row of each noise.
  float at(float t) const { return base + amplitude * (noise.fbm(t * 0.03f, 3.7f, 3) * 1.4f + noise.at(t * 0.21f, 9.1f) * 0.25f); }
};

bool isSide(Side s) {
  return s == Side::Right || s == Side::RightAbove || s == Side::RightBelow || s == Side::Left || s == Side::LeftAbove ||
         s == Side::LeftBelow;
}
bool isRight(Side s) { return s == Side::Right || s == Side::RightAbove || s == Side::RightBelow; }
bool isTop(Side s) { return s == Side::Top || s == Side::TopOpen; }

// Ends of rock beside an opening are rounded: the edge pulls back near the inner surface.
float rounding(float depthIntoWall, float radius) {
  // Beyond the radius there is no pull-back. Inside it the edge follows a circular arc: with
  // radius 10, depth 0 pulls back 10 and depth 5 about 1.34.
  if (depthIntoWall >= radius) return 0;
  float u = 1 - depthIntoWall / radius;
  return radius * (1 - std::sqrt(std::max(0.0f, 1 - u * u)));
}

// Floors keep flat spots where guns and stands are placed (x 107, 160, 214) and a ledge at 178
// around x 265 for the floor cannon; an open floor sits a little lower, at 190.
float floorAt(const Profile& p, float x, const RoomShape& room, bool open) {
  float y = p.at(x) + (open ? 6 : 0);
  if (room.boss) return y;
  for (float spot : {107.0f, 160.0f, 214.0f}) {
    // A 14-pixel tent around each spot. At the spot, w is 1 and y becomes the flat floor; 7 pixels
    // away, y is half the way there.
    float w = std::clamp(1 - std::fabs(x - spot) / 14, 0.0f, 1.0f);
    y = y * (1 - w) + (room.floor + (open ? 6 : 0)) * w;
  }
  if (!open) {
    float w = std::clamp(1 - std::fabs(x - 265) / 22, 0.0f, 1.0f);
    // Doubling w and capping it at 1 keeps the ledge fully flat at 178 within 11 pixels of x 265,
    // blending out by 22 pixels.
    y = y * (1 - std::min(1.0f, w * 2)) + 178 * std::min(1.0f, w * 2);
  }
  return y;
}

}  // namespace

PieceMask pieceMask(Side side, const RoomShape& room, uint64_t seed) {
  int w = room.right - room.left, h = room.bottom - room.top;
  // The mask and the quiet grid each cover the whole room box, one cell per pixel.
  PieceMask pm{Mask(w, h), FloatGrid(w, h)};
  // The surface wobbles with amplitude 8. The gap edges use a separate noise (seed + 77) with
  // amplitude 4.
  Profile surface{Noise(seed), 0, 8};
  Profile gapEdge{Noise(seed + 77), 0, 4};
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Samples are taken at pixel centres in room coordinates.
      float x = px + room.left + 0.5f, y = py + room.top + 0.5f;
      bool solid = false;
      float quiet = 0;
      if (isSide(side)) {
        bool right = isRight(side);
        float inner = right ? room.wallRight + surface.at(y) : room.wallLeft + surface.at(y);
        // depth is positive into the rock on either side, so depth >= 0 means solid.
        float depth = right ? x - inner : inner - x;
        solid = depth >= 0;
        if (side == Side::RightAbove || side == Side::LeftAbove)
          solid = solid && y <= kSideGapTop - 6 + gapEdge.at(x) * 0.8f - rounding(depth, 10);
        if (side == Side::RightBelow || side == Side::LeftBelow)
          solid = solid && y >= kSideGapBottom + 6 + gapEdge.at(x) * 0.8f + rounding(depth, 10);
        // The ceiling and the floor always cover the corners.
        quiet = std::clamp(std::max((room.ceiling - 4 - y) / 6, (y - (room.floor + 6)) / 6), 0.0f, 1.0f);
      } else {
        bool top = isTop(side);
        bool open = side == Side::TopOpen || side == Side::BottomOpen;
        // floorLine uses the same seed as surface, so both follow one noise pattern with a
        // different base and amplitude.
        Profile floorLine{Noise(seed), room.floor, 3};
        Noise bulges(seed + 5);
        // Where the bulge noise is positive, its square times 22 makes the ceiling hang lower.
        float drop = std::pow(std::max(0.0f, bulges.at(x * 0.05f, 2.5f)), 2.0f) * 22;
        // Ceilings use 0.6 of the surface profile, while floors come from floorAt.
        float inner = top ? room.ceiling + surface.at(x) * 0.6f + drop : floorAt(floorLine, x, room, open);
        float depth = top ? inner - y : y - inner;
        solid = depth >= 0;
        if (open) {
          // An open top or bottom keeps rock only left of the gap's left end minus 4 or right of
          // its right end plus 4. Near the inner surface the ends round back by radius 8.
          float leftEnd = kTopGapLeft - 4 + gapEdge.at(y) * 0.6f - rounding(depth, 8);
          float rightEnd = kTopGapRight + 4 + gapEdge.at(y + 50) * 0.6f + rounding(depth, 8);
          solid = solid && (x <= leftEnd || x >= rightEnd);
        }
        // quiet ramps from 0 to 1 over 8 pixels beyond each side wall line plus 4.
        quiet = std::clamp(std::max((room.wallLeft - 4 - x) / 8, (x - (room.wallRight + 4)) / 8), 0.0f, 1.0f);
      }
      pm.mask.at(px, py) = solid ? 1 : 0;
      pm.quiet.at(px, py) = quiet;
    }
  return pm;
}

}  // namespace assetgen
