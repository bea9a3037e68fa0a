// Spinning tops, the asteroid and its fragments, the rushing ball and the five wave ships.
#include <cmath>

#include "core/rng.h"
#include "gfx/rock.h"
#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/ship_frames.h"

namespace assetgen {
namespace {

// Metal-ramp material whose second value is fixed at 0.35; only the first value varies, 0.55 by
// default.
Material steel(float base = 0.55f) { return mat::of(Ramp::Metal, base, 0.35f); }

// A spinning top with one gun; gunYaw 0 puts the gun on the left, 180 on the right.
Model top(float gunYaw, Ramp ramp) {
  Model m;
  m.add(Prim::Cone, {0, 2, 0}, {11, 9, 11}, mat::of(ramp, 0.5f, 0.35f), Mat3::rotZ(180));
  m.add(Prim::Cylinder, {0, -7, 0}, {12, 2, 12}, steel(0.55f));
  m.add(Prim::Sphere, {0, -10, 0}, {6, 4, 6}, mat::of(ramp, 0.6f, 0.5f));
  m.add(Prim::Sphere, {0, -14, 0}, {1.5f, 1.5f, 1.5f}, mat::glow(Ramp::Gold, 0.9f));
  // The body parts all sit on the y axis with equal x and z sizes, so turning them about y would
  // change nothing. The gun is therefore built as its own model and only it is rotated by gunYaw.
  Model gun;
  // The barrel runs from x -8 to -22 at the rim's height of y -7, so it reaches past the rim's
  // radius of 12. The box at x -10 sits where the barrel leaves the rim.
  addRod(gun, {-8, -7, 0}, {-22, -7, 0}, 2, steel(0.45f));
  gun.add(Prim::Box, {-10, -7, 0}, {3, 3, 3}, steel(0.5f));
  m.append(gun.transformed(Mat3::rotY(gunYaw)));
  return m;
}

// Frame k turns the gun to firstYaw + k * 360 / frames, so the frames make exactly one turn and
// loop. Each model is tilted 15 degrees about x and drawn on a 60x50 canvas with its origin at
// (30, 25).
SpriteDef topSprite(const char* name, int frames, float firstYaw, Ramp ramp, const std::string& note) {
  SpriteDef s(name, "ships");
  s.note(note);
  for (int k = 0; k < frames; ++k) {
    // For 18 frames the step is 20 degrees, so frame 9 is at 180 and the gun is on the right. For
    // 20 frames starting at 180 the step is 18 degrees, so frame 10 reaches 360 and the gun is
    // back on the left.
    Frame f = renderFrame(top(firstYaw + k * 360.0f / frames, ramp).transformed(Mat3::rotX(15)), 60, 50, 30, 25);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeBaczek(Output&) {
  return topSprite("sprStatekBaczek1", 18, 0, Ramp::Steel, "spinning top, one full turn: frame 0 gun left, 9 gun right");
}
SpriteDef makeABaczek(Output&) {
  return topSprite("sprStatekABaczek1", 20, 180, Ramp::Red, "spinning top, one full turn: frame 0 gun right, 10 gun left");
}

// All three radii are equal, so the seed alone shapes the rock and spin only turns it. The result
// fills a size x size image.
Image rock(float radius, float spin, uint64_t seed, int size) {
  RockShape shape;
  shape.radius = {radius, radius, radius};
  shape.spin = spin;
  shape.seed = seed;
  return renderRock(shape, size, size);
}

SpriteDef makeAsteroid(Output& out) {
  SpriteDef s("sprAsteroid", "ships");
  s.note("tumbling asteroid, looping; hot-spot at the centre");
  // One seed is used for every frame, so all 8 frames show the same rock. Only the spin changes,
  // in 45-degree steps, which make one full turn that loops.
  uint64_t seed = out.rng("asteroid").next();
  for (int k = 0; k < 8; ++k) {
    // The origin (17, 17) is the centre of the 34 px image.
    Frame f{rock(13, k * 45.0f, seed, 34), 17, 17, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeAsteroid2(Output& out) {
  SpriteDef s("sprAsteroid2", "ships");
  s.note("asteroid fragment, looping; under 19 px tall so its probes at y -10 and y +10 stay clear");
  uint64_t seed = out.rng("asteroid2").next();
  for (int k = 0; k < 8; ++k) {
    // Radius 7 in an 18 px image with the origin at its centre (9, 9). The note's 19 px limit
    // depends on this size.
    Frame f{rock(7, k * 45.0f, seed, 18), 9, 9, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// The ball: an armoured sphere with studs, rolling.
SpriteDef makeKula(Output&) {
  SpriteDef s("sprStatekKula", "ships");
  s.note("rolling ball, looping");
  for (int k = 0; k < 8; ++k) {
    Model m;
    m.add(Prim::Sphere, {0, 0, 0}, {11, 11, 11}, mat::of(Ramp::Red, 0.5f, 0.5f));
    for (int i = 0; i < 8; ++i) {
      // Each frame turns the studs by 11.25 degrees. Eight frames make 90 degrees, which is two
      // stud spacings of 45, so frame 8 would match frame 0 and the loop runs smoothly.
      float a = radians(i * 45.0f - k * 11.25f);
      // The roots at radius 10 sit inside the sphere of radius 11, and the tips at 14 stick out by
      // about 3.
      Vec3 root{std::cos(a) * 10, std::sin(a) * 10, 0};
      Vec3 tip{std::cos(a) * 14, std::sin(a) * 14, 0};
      addRod(m, root, tip, 2.2f, steel(0.7f), Prim::Cone);
    }
    // The band is slightly wider than the sphere (11.3 against 11). It turns by the same -k *
    // 11.25 degrees as the studs, so both roll together.
    m.add(Prim::Cylinder, {0, 0, 0}, {11.3f, 1.2f, 11.3f}, steel(0.5f), Mat3::rotZ(-k * 11.25f) * Mat3::rotX(80));
    // This glow does not depend on k, so it stays in the same place while the rest rolls.
    m.add(Prim::Sphere, {-3, -3, -9}, {2.5f, 2.5f, 1.5f}, mat::glow(Ramp::Gold, 0.85f));
    Frame f = renderFrame(m, 36, 36, 18, 18);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Five wave-ship designs, one per level theme; small fighters flying left.
Model waveShip(int variant, float phase) {
  // Indexed by variant, which must be 0..4. Variant 4 takes the default branch below.
  static const Ramp hulls[5] = {Ramp::Red, Ramp::Jungle, Ramp::Steel, Ramp::Violet, Ramp::Gold};
  Model m;
  Material hull = mat::of(hulls[variant], 0.5f, 0.4f);
  switch (variant) {
    case 0:
      m.add(Prim::Sphere, {0, 0, 0}, {10, 3.5f, 4}, hull);
      // Two wings, mirrored by side to z ±6 and yawed ±35 degrees.
      for (float side : {-1.0f, 1.0f}) m.add(Prim::Box, {3, 0, side * 6}, {4, 0.6f, 4}, hull, Mat3::rotY(side * 35));
      break;
    case 1:
      m.add(Prim::Sphere, {0, 0, 0}, {8, 5, 5}, hull);
      addRod(m, {-6, 0, 0}, {-13, 0, 0}, 3, hull, Prim::Cone);
      for (float side : {-1.0f, 1.0f}) m.add(Prim::Sphere, {4, -4, side * 4}, {6, 1, 3}, mat::of(Ramp::Sky, 0.7f, 0.6f));
      break;
    case 2:
      m.add(Prim::Box, {0, 0, 0}, {9, 3, 4}, hull);
      addRod(m, {-9, 0, 0}, {-14, 0, 0}, 3, hull, Prim::Cone);
      m.add(Prim::Box, {4, 0, 0}, {3, 7, 1}, steel(), Mat3::rotZ(-20));
      break;
    case 3:
      m.add(Prim::Sphere, {0, 0, 0}, {7, 7, 4}, hull);
      // a / 6 gives end heights of about ±6.7, so the two rods splay from the centre to (-12,
      // ±6.7).
      for (float a : {-40.0f, 40.0f}) addRod(m, {0, 0, 0}, {-12, a / 6, 0}, 1.6f, steel(0.6f), Prim::Cone);
      break;
    default:
      m.add(Prim::Sphere, {0, 0, 0}, {11, 4, 6}, hull);
      m.add(Prim::Box, {5, -5, 0}, {3, 3, 0.8f}, hull, Mat3::rotZ(-30));
      m.add(Prim::Box, {2, 3, 0}, {6, 1, 8}, steel(0.5f));
  }
  // Every design gets the same glass canopy and, at x 10, a glow that phase enlarges. At phase 0.8
  // its x radius grows from 1.5 to 2.3 and its brightness from 0.7 to 0.9.
  m.add(Prim::Sphere, {-2, -2.5f, 0}, {3, 1.6f, 2}, mat::glass());
  m.add(Prim::Sphere, {10, 0, 0}, {1.5f + phase, 1.8f, 1.8f}, mat::glow(Ramp::Fire, 0.7f + 0.25f * phase));
  return m;
}

SpriteDef waveSprite(int variant) {
  // variant 0 gives "sprStatekNadlatywacz21". These names must match the ones registered in
  // addOrbiterSprites.
  SpriteDef s("sprStatekNadlatywacz2" + std::to_string(variant + 1), "ships");
  s.note("incoming wave ship flying left (drawn mirrored when it comes from the left), looping");
  // Phases alternate 0, 0.8, 0, 0.8, so the four frames flicker between two states.
  for (int k = 0; k < 4; ++k) s.frames.push_back(sideFrame(waveShip(variant, (k % 2) * 0.8f), 0, 0, 40));
  return s;
}
SpriteDef makeWave1(Output&) { return waveSprite(0); }
SpriteDef makeWave2(Output&) { return waveSprite(1); }
SpriteDef makeWave3(Output&) { return waveSprite(2); }
SpriteDef makeWave4(Output&) { return waveSprite(3); }
SpriteDef makeWave5(Output&) { return waveSprite(4); }

}  // namespace

// Pairs each of the ten sprite names with its maker and passes every pair to addSprite in the
// "sprites" group. Each name repeats the one its maker gives its SpriteDef.
void addOrbiterSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprStatekBaczek1", makeBaczek}, {"sprStatekABaczek1", makeABaczek}, {"sprAsteroid", makeAsteroid},
           {"sprAsteroid2", makeAsteroid2}, {"sprStatekKula", makeKula}, {"sprStatekNadlatywacz21", makeWave1},
           {"sprStatekNadlatywacz22", makeWave2}, {"sprStatekNadlatywacz23", makeWave3},
           {"sprStatekNadlatywacz24", makeWave4}, {"sprStatekNadlatywacz25", makeWave5}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
