/*
 * Draws 2D interface pieces into palette images: bevelled boxes and frames shaded from one ramp,
 * diagonal hazard stripes, and text. TextArt renders a coverage mask, and paintText stamps a
 * shadow, then an outline, then the gradient-shaded letters, each layer over the last. It returns
 * the advance so callers can place strings one after another. textWidth renders the same mask only
 * to read that advance.
 */
#include "sprites/ui_kit.h"

#include <cmath>

#include "gfx/draw2d.h"

namespace assetgen {

void bevelBox(Image& img, Rect r, Ramp ramp, int fillLevel, bool raised) {
  fillRect(img, r.x, r.y, r.w, r.h, shade(ramp, fillLevel));
  // Raised boxes light the top and left edges 4 levels above the fill and darken the bottom and
  // right 3 below. Sunken boxes draw the top and left 3 below and the bottom and right 4 above.
  uint8_t light = shade(ramp, fillLevel + (raised ? 4 : -3)), dark = shade(ramp, fillLevel - (raised ? 3 : -4));
  for (int i = 0; i < r.w; ++i) {
    img.set(r.x + i, r.y, light);
    img.set(r.x + i, r.y + r.h - 1, dark);
  }
  for (int i = 0; i < r.h; ++i) {
    img.set(r.x, r.y + i, light);
    img.set(r.x + r.w - 1, r.y + i, dark);
  }
  drawRectOutline(img, r.x - 1, r.y - 1, r.w + 2, r.h + 2, kBlack);
}

void bevelFrame(Image& img, Rect r, Ramp ramp, int width) {
  for (int k = 0; k < width; ++k) {
    // Each inner ring starts 3 levels darker, so width 3 gives light levels 11, 8 and 5, with each
    // dark side 5 below its light side.
    int level = 11 - k * 3;
    uint8_t light = shade(ramp, level), dark = shade(ramp, level - 5);
    Rect q{r.x + k, r.y + k, r.w - 2 * k, r.h - 2 * k};
    for (int i = 0; i < q.w; ++i) {
      img.set(q.x + i, q.y, light);
      img.set(q.x + i, q.y + q.h - 1, dark);
    }
    for (int i = 0; i < q.h; ++i) {
      img.set(q.x, q.y + i, light);
      img.set(q.x + q.w - 1, q.y + i, dark);
    }
  }
  drawRectOutline(img, r.x - 1, r.y - 1, r.w + 2, r.h + 2, kBlack);
  drawRectOutline(img, r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width, kBlack);
}

void hazardStripes(Image& img, Rect r, int period) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      // The integer division needs a period of at least 2. For example, period 8 gives bands 4
      // pixels wide running along the diagonals of x + y.
      bool yellow = ((x + y) / (period / 2)) % 2 == 0;
      img.set(x, y, yellow ? shade(Ramp::Gold, 11) : shade(Ramp::Grey, 3));
    }
}

int textWidth(const TextArt& art, const std::string& utf8, const TextStyle& st) {
  return art.render(st.face, st.size, utf8, st.mono).advance;
}

int paintText(Image& img, const TextArt& art, int x, int y, const std::string& utf8, const TextStyle& st) {
  TextMask m = art.render(st.face, st.size, utf8, st.mono);
  int ox = x - m.penX, oy = y - m.baseline;
  int h = m.coverage.height();
  // A mask pixel counts as ink above 0.45 coverage, and positions outside the mask count as blank.
  auto inked = [&](int mx, int my) { return m.coverage.inside(mx, my) && m.coverage.at(mx, my) > 0.45f; };
  if (st.shadow)
    for (int my = 0; my < h; ++my)
      for (int mx = 0; mx < m.coverage.width(); ++mx)
        if (inked(mx, my)) img.set(ox + mx + st.shadow, oy + my + st.shadow, kBlack);
  if (st.outline)
    for (int my = -1; my <= h; ++my)
      for (int mx = -1; mx <= m.coverage.width(); ++mx) {
        if (inked(mx, my)) continue;
        if (inked(mx - 1, my) || inked(mx + 1, my) || inked(mx, my - 1) || inked(mx, my + 1))
          img.set(ox + mx, oy + my, st.outline);
      }
  // The gradient runs over the letters' cap height, not the whole mask.
  int capTop = m.baseline - static_cast<int>(st.size * 0.72f);
  for (int my = 0; my < h; ++my) {
    // t is 0 at the cap top and 1 at the baseline, clamped beyond them, and the max keeps the
    // divisor at least 1. Size 20, for example, puts capTop 14 rows above the baseline.
    float t = std::clamp((my - capTop) / std::max(1.0f, float(m.baseline - capTop)), 0.0f, 1.0f);
    int level = static_cast<int>(std::lround(st.top + (st.bottom - st.top) * t));
    for (int mx = 0; mx < m.coverage.width(); ++mx)
      if (inked(mx, my)) img.set(ox + mx, oy + my, shade(st.ramp, level));
  }
  return m.advance;
}

void paintTextCentred(Image& img, const TextArt& art, int cx, int y, const std::string& utf8, const TextStyle& st) {
  // Centring uses the advance, not the inked width, so the shadow and outline are not counted.
  paintText(img, art, cx - textWidth(art, utf8, st) / 2, y, utf8, st);
}

}  // namespace assetgen
