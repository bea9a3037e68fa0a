#include "dib_region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace autorun {
namespace {

struct Span {
  LONG left, right;
  bool operator==(const Span&) const = default;
};

// The pixel spans of one row whose centres lie inside the polygon (even-odd rule).
std::vector<Span> RowSpans(const std::vector<double>& xs, const std::vector<double>& ys,
                           double centreY) {
  std::vector<double> crossings;
  size_t n = xs.size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    double y0 = ys[i], y1 = ys[j];
    // Half-open in y, so a vertex shared by two edges is counted once.
    if ((y0 <= centreY && centreY < y1) || (y1 <= centreY && centreY < y0))
      crossings.push_back(xs[i] + (centreY - y0) * (xs[j] - xs[i]) / (y1 - y0));
  }
  std::sort(crossings.begin(), crossings.end());
  std::vector<Span> spans;
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
    // Pixel x is inside when x + 0.5 lies in [from, to).
    double from = std::clamp(std::ceil(crossings[i] - 0.5), -double(kRegionReach), double(kRegionReach));
    double to = std::clamp(std::ceil(crossings[i + 1] - 0.5), -double(kRegionReach), double(kRegionReach));
    if (to > from) spans.push_back({static_cast<LONG>(from), static_cast<LONG>(to)});
  }
  return spans;
}

}  // namespace

bool MakePolygonRegion(const DibPolygon& polygon, LONG dx, LONG dy, CRgn& region) {
  region.DeleteObject();
  if (polygon.size() < 3) return false;
  std::vector<double> xs, ys;
  for (const POINT& p : polygon) {
    xs.push_back(double(p.x) + dx);
    ys.push_back(double(p.y) + dy);
  }
  auto [low, high] = std::minmax_element(ys.begin(), ys.end());
  LONG top = static_cast<LONG>(std::clamp(std::floor(*low), -double(kRegionReach), double(kRegionReach)));
  LONG bottom = static_cast<LONG>(std::clamp(std::ceil(*high), -double(kRegionReach), double(kRegionReach)));
  // Rows with the same spans as the row above extend its rectangles downwards.
  std::vector<Span> open;
  LONG openTop = top;
  auto flush = [&](LONG rowEnd) {
    for (const Span& s : open) region.AddRect({s.left, openTop, s.right, rowEnd});
  };
  for (LONG y = top; y < bottom; ++y) {
    std::vector<Span> spans = RowSpans(xs, ys, y + 0.5);
    if (spans == open) continue;
    flush(y);
    open = std::move(spans);
    openTop = y;
  }
  flush(bottom);
  return true;
}

}  // namespace autorun
