// The boss: a biomechanical skull whose jaws open and close, its cannon turning through 36
// directions round the body's centre, and the cannon's muzzle marker.
#include <cmath>

#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/turret.h"

namespace assetgen {
namespace {

// Builds the boss model for one jaw opening, with jaw running from 0 (shut) to 1. Larger y is
// lower, so the lower jaw, its teeth and the mouth glow all move down by drop, while the shell,
// the eyes, the arms and the upper teeth stay put.
Model bossBody(float jaw) {
  Model m;
  Material shell = mat::rough(Ramp::Violet, 0.5f, 0.06f);
  Material bone = mat::of(Ramp::Skin, 0.6f, 0.3f);
  m.add(Prim::Sphere, {0, -6, 0}, {34, 24, 22}, shell);
  m.add(Prim::Sphere, {0, -20, -6}, {20, 10, 14}, mat::of(Ramp::Violet, 0.62f, 0.5f));
  for (float side : {-1.0f, 1.0f}) {
    m.add(Prim::Sphere, {side * 13, -6, -17}, {7, 5, 4}, mat::of(Ramp::Grey, 0.08f, 0));
    m.add(Prim::Sphere, {side * 13, -6, -20}, {3, 2.5f, 2}, mat::glow(Ramp::Fire, 0.95f));
    addRod(m, {side * 30, -8, 0}, {side * 44, 8, 0}, 4, mat::of(Ramp::Metal, 0.5f, 0.4f));
    addRod(m, {side * 44, 8, 0}, {side * 40, 24, 0}, 3, mat::of(Ramp::Metal, 0.55f, 0.4f), Prim::Cone);
  }
  // Upper teeth fixed; the lower jaw drops as the mouth opens.
  for (int i = -3; i <= 3; ++i) addRod(m, {i * 4.5f, 8, -16}, {i * 4.5f, 14, -17}, 1.6f, bone, Prim::Cone);
  // At jaw 1 the drop is 12, so the lower jaw's centre moves from y 16 to 28 and its teeth from
  // 12..6 to 24..18.
  float drop = jaw * 12;
  m.add(Prim::Sphere, {0, 16 + drop, -2}, {24, 8, 16}, shell);
  for (int i = -3; i <= 3; ++i) addRod(m, {i * 4.5f, 12 + drop, -15}, {i * 4.5f, 6 + drop, -16}, 1.6f, bone, Prim::Cone);
  // Frame 0 (jaw 0) has no glow. From jaw 0.2 on the glow grows, and at jaw 1 it reaches
  // half-height 6.8 and brightness 0.8.
  if (jaw > 0.1f) m.add(Prim::Sphere, {0, 11 + drop * 0.5f, -8}, {14, 2 + drop * 0.4f, 6}, mat::glow(Ramp::Red, 0.4f + 0.4f * jaw));
  return m;
}

SpriteDef makeBoss(Output&) {
  SpriteDef s("sprBoss", "boss");
  s.note("0 closed ... 5 mouth wide open (played forward to open, back to close); hot-spot at the centre");
  for (int k = 0; k < 6; ++k) {
    // k / 5 gives jaw 0, 0.2 ... 1 over the six frames. Each model is tilted 12 degrees about x
    // before it is rendered.
    Frame f = renderFrame(bossBody(k / 5.0f).transformed(Mat3::rotX(12)), 110, 100, 55, 45);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

TurretDesign bossCannon() {
  TurretDesign d;
  d.name = "sprBossDzialko";
  d.frames = 36;
  d.meaning = "boss cannon: frame f points (180 + 10 f) degrees (0 left, 9 down, 18 right, 27 up); hot-spot at the boss's centre";
  // fmod keeps angles within 0..360. Frame 0 gives 180, frame 18 gives 360, which wraps to 0, and
  // frame 35 gives 530, which wraps to 170.
  d.angle = [](int f) { return std::fmod(180.0f + 10.0f * f, 360.0f); };
  d.pivot = {0, 0};
  d.barrelLength = 46;
  d.barrelRadius = 3;
  d.barrel = mat::of(Ramp::Metal, 0.5f, 0.5f);
  d.tilt = 0;
  // The mount is a flat cylinder turned 90 degrees about x, with a gold glow sphere just in front
  // of it.
  d.mount.add(Prim::Cylinder, {0, 0, -24}, {9, 2.5f, 9}, mat::of(Ramp::Metal, 0.55f, 0.4f), Mat3::rotX(90));
  d.mount.add(Prim::Sphere, {0, 0, -27}, {5, 5, 2}, mat::glow(Ramp::Gold, 0.75f));
  return d;
}

void writeBossCannon(Output& out) {
  TurretDesign d = bossCannon();
  SpriteDef gun = turretSprite(d, "boss");
  SpriteDef marker("sprBossDzialkoOrigin", "boss");
  marker.note("muzzle marker of the boss cannon, never drawn: one frame per cannon frame");
  for (int f = 0; f < d.frames; ++f) {
    Vec2 m = muzzleOffset(d, f);
    int dx = static_cast<int>(std::lround(m.x)), dy = static_cast<int>(std::lround(m.y));
    // This indexes gun.frames by f, so turretSprite must give at least d.frames frames. Each
    // marker value comes from the gun frame's origin and the rounded muzzle offset; for example,
    // originX 40 with dx 12 gives 28.
    marker.frames.push_back(markerFrame(gun.frames[f].originX - dx, 0, -dy - gun.frames[f].originY));
  }
  out.writeSprite(gun);
  out.writeSprite(marker);
}

}  // namespace

void addBossSprites(JobList& jobs) {
  addSprite(jobs, "sprites", "sprBoss", makeBoss, 2);
  // The cannon is pushed as a raw job because writeBossCannon writes two sprites. addSprite only
  // wraps a builder that returns one.
  jobs.push_back({"sprites", "sprBossDzialko", writeBossCannon, 2});
}

}  // namespace assetgen
