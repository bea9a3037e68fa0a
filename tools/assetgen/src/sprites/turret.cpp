/*
 * Builds turning-gun sprites from a TurretDesign. Each frame copies the fixed mount and adds a
 * barrel rod from the pivot along that frame's angle, capped by a thicker, darker muzzle ring. The
 * whole model is then tilted for an oblique view. The muzzle offset uses the same direction, so
 * shots start beyond the drawn tip, and the wreck reuses the barrel builder with a shortened
 * barrel.
 */
#include "sprites/turret.h"

#include <cmath>

#include "sprites/common.h"

namespace assetgen {
namespace {

// Y is negated because screen y grows downwards, so 90 degrees gives (0, -1), straight up.
Vec2 direction(float angleDeg) { return {std::cos(radians(angleDeg)), -std::sin(radians(angleDeg))}; }

Model withBarrel(const TurretDesign& d, float angle, float lengthScale) {
  Model m = d.mount;
  Vec2 dir = direction(angle);
  Vec3 from{d.pivot.x, d.pivot.y, 0};
  Vec3 to{d.pivot.x + dir.x * d.barrelLength * lengthScale, d.pivot.y + dir.y * d.barrelLength * lengthScale, 0};
  addRod(m, from, to, d.barrelRadius, d.barrel);
  Material tip = d.barrel;
  tip.base -= 0.15f;
  // The ring covers the last 8% of the barrel and is 1.35 times as thick.
  Vec3 muzzleRing = from + (to - from) * 0.92f;
  addRod(m, muzzleRing, to, d.barrelRadius * 1.35f, tip);
  return m.transformed(obliqueView(d.tilt));
}

}  // namespace

Vec2 muzzleOffset(const TurretDesign& d, int f) {
  Vec2 dir = direction(d.angle(f));
  float reach = d.barrelLength + 4.0f;  // clear of the barrel's rim and outline
  return {d.pivot.x + dir.x * reach, d.pivot.y + dir.y * reach};
}

SpriteDef turretSprite(const TurretDesign& d, const std::string& group) {
  SpriteDef s(d.name, group);
  s.note(d.meaning);
  int c = d.canvas / 2;
  for (int f = 0; f < d.frames; ++f) {
    Frame fr = renderFrame(withBarrel(d, d.angle(f), 1.0f), d.canvas, d.canvas, c, c);
    trimFrame(fr);
    s.frames.push_back(fr);
  }
  return s;
}

SpriteDef wreckSprite(const TurretDesign& d, const std::string& name, const std::string& group, float angle) {
  SpriteDef s(name, group);
  s.note("wreck: the mount with a broken barrel");
  // The barrel is drawn at 45% of its length, and every part's material is then darkened and made
  // rougher and duller.
  Model m = withBarrel(d, angle, 0.45f);
  for (auto& p : m.parts) {
    p.mat.base -= 0.22f;
    p.mat.grain = 0.15f;
    p.mat.shine = 0.05f;
  }
  int c = d.canvas / 2;
  Frame fr = renderFrame(m, d.canvas, d.canvas, c, c);
  // Scorch marks.
  for (int y = 0; y < fr.image.height(); ++y)
    for (int x = 0; x < fr.image.width(); ++x)
      if (fr.image.at(x, y) && ((x * 7 + y * 13) % 11 == 0)) fr.image.at(x, y) = shade(Ramp::Grey, 2);
  trimFrame(fr);
  s.frames.push_back(fr);
  return s;
}

}  // namespace assetgen
