// The turning guns (tank, ground turret, ceiling, liana and floor cannons) with their wrecks and
// muzzle markers. The marker values follow each gun's muzzle formula so shots leave the barrel tip.
#include <cmath>

#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/turret.h"

namespace assetgen {
namespace {

// Moss-ramp armour whose grain is set to 0.06; it is the only material in this file given a grain.
Material armour() {
  Material m = mat::of(Ramp::Moss, 0.5f, 0.25f);
  m.grain = 0.06f;
  return m;
}
Material steel() { return mat::of(Ramp::Metal, 0.55f, 0.35f); }
Material gunMetal() { return mat::of(Ramp::Metal, 0.45f, 0.5f); }

TurretDesign tank() {
  TurretDesign d;
  d.name = "sprDzialkoTank";
  d.frames = 41;
  d.meaning = "aim by frame: 0..9 from 180 to 148.5 degrees, 10..28 from 135 to 36, 29 about 35.5, 30..40 from 35 to 0; "
              "hot-spot at the middle of the tracks, barrel pivot 16 left and 52 up";
  // Every branch returns float (3.5f, 35.5f) because a lambda with several returns needs one
  // deduced type. Frame 9 gives 180 - 31.5 = 148.5, frame 10 jumps to 135, frame 28 gives 135 - 99
  // = 36 and frame 40 gives 35 - 35 = 0. This matches the meaning string, which has to be kept in
  // step with the lambda by hand.
  d.angle = [](int f) {
    if (f <= 9) return 180 - 3.5f * f;
    if (f <= 28) return 135 - 5.5f * (f - 10);
    if (f == 29) return 35.5f;
    return 35 - 3.5f * (f - 30);
  };
  // The pivot equals the centre of the turret ball added below at (-16, -52), so the barrel turns
  // about the middle of that ball; the two values move together.
  d.pivot = {-16, -52};
  d.barrelLength = 20;
  d.barrelRadius = 2.4f;
  d.barrel = gunMetal();
  Model& m = d.mount;
  m.add(Prim::Box, {0, -6, 0}, {27, 6, 10}, armour());
  // Track wheels start at x -22 and step 8.8; each is a cylinder thin in y (1.5) turned 90 degrees
  // about X.
  for (float x = -22; x <= 22; x += 8.8f) m.add(Prim::Cylinder, {x, -5, -10}, {4.2f, 1.5f, 4.2f}, mat::of(Ramp::Grey, 0.4f), Mat3::rotX(90));
  m.add(Prim::Box, {2, -16, 0}, {20, 5, 8}, armour());
  // The post runs from the hull top up to y -48, just under the turret ball at -52.
  addRod(m, {-16, -18, 0}, {-16, -48, 0}, 4.5f, steel());
  m.add(Prim::Box, {-16, -34, 0}, {6, 2, 6}, armour());
  m.add(Prim::Sphere, {-16, -52, 0}, {8, 7, 8}, armour());
  m.add(Prim::Box, {10, -22, 0}, {3, 2, 3}, mat::glow(Ramp::Red, 0.8f));
  return d;
}

TurretDesign groundTurret() {
  TurretDesign d;
  d.name = "sprDzialkoA";
  d.frames = 40;
  d.meaning = "aim by frame: 0..9 from 180 to 139.5 degrees, 10..29 from 135 to 49.5, 30..39 from 45 to 4.5; "
              "hot-spot at the foot, pivot 40 up";
  // All three branches reduce to 180 - 4.5 f: frame 10 gives 135 either way and frame 30 gives 45,
  // so the 40 frames sweep from 180 down to 4.5 in even steps of 4.5.
  d.angle = [](int f) {
    if (f <= 9) return 180 - 4.5f * f;
    if (f <= 29) return 135 - 4.5f * (f - 10);
    return 45 - 4.5f * (f - 30);
  };
  // Pivot at the ball centre (0, -40) on top of the post; negative y is up, as the meaning's
  // "pivot 40 up" shows.
  d.pivot = {0, -40};
  d.barrelLength = 17;
  d.barrelRadius = 2.2f;
  d.barrel = gunMetal();
  Model& m = d.mount;
  m.add(Prim::Box, {0, -3, 0}, {13, 3, 8}, steel());
  addRod(m, {0, -4, 0}, {0, -34, 0}, 4, mat::of(Ramp::Steel, 0.5f, 0.35f));
  for (float y : {-12.0f, -24.0f}) m.add(Prim::Cylinder, {0, y, 0}, {6, 1.2f, 6}, steel());
  m.add(Prim::Sphere, {0, -40, 0}, {7.5f, 6.5f, 7.5f}, mat::of(Ramp::Steel, 0.55f, 0.45f));
  m.add(Prim::Sphere, {-2, -43, -5}, {2, 2, 1}, mat::glow(Ramp::Red, 0.85f));
  return d;
}

TurretDesign ceilingCannon() {
  TurretDesign d;
  d.name = "sprDzialkoUp";
  d.frames = 10;
  d.meaning = "ceiling cannon facing left: frame v aims 184.4 + 4.4 v degrees; flag 1 mirrors it to face right; "
              "hot-spot at the ceiling mount, pivot 33 left and 20 down";
  // Frames 0..9 give 184.4 to 224 degrees.
  d.angle = [](int v) { return 184.4f + 4.4f * v; };
  // The pivot equals the red ball at the end of the arm, 33 left and 20 below the mount; positive
  // y is down here.
  d.pivot = {-33, 20};
  d.barrelLength = 13;
  d.barrelRadius = 2;
  d.barrel = gunMetal();
  Model& m = d.mount;
  m.add(Prim::Box, {0, 1, 0}, {8, 3, 7}, steel());
  addRod(m, {0, 3, 0}, {-26, 16, 0}, 2.6f, mat::of(Ramp::Steel, 0.5f, 0.3f));
  m.add(Prim::Sphere, {-13, 9.5f, 0}, {3.2f, 3.2f, 3.2f}, steel());
  m.add(Prim::Sphere, {-33, 20, 0}, {6, 5.5f, 6}, mat::of(Ramp::Red, 0.5f, 0.35f));
  return d;
}

TurretDesign lianaCannon() {
  TurretDesign d;
  d.name = "sprDzialkoLianyUp";
  d.frames = 36;
  d.meaning = "liana cannon hanging from the ceiling: frame v aims 185 + 5 v degrees (0 left, 17 down, 35 right); "
              "hot-spot at the ceiling, pivot 4 below it";
  // Frames 0..35 span 185 to 360 degrees in steps of 5; frame 17 gives 270.
  d.angle = [](int v) { return 185.0f + 5.0f * v; };
  d.pivot = {0, 4};
  d.barrelLength = 12;
  d.barrelRadius = 2;
  d.barrel = mat::of(Ramp::Wood, 0.45f, 0.3f);
  Model& m = d.mount;
  Material vine = mat::of(Ramp::Jungle, 0.45f, 0.1f);
  addRod(m, {-3, -6, 1}, {-1, 2, 1}, 1.6f, vine);
  addRod(m, {3, -6, 1}, {1, 2, 1}, 1.4f, vine);
  // Three leaves around the ball: sin and cos place them at x about ±6.1, y about -2.3 for ±50
  // degrees, and at x 0, y 1 for 180, each tilted by 0.4 of its angle.
  for (float a : {-50.0f, 50.0f, 180.0f}) {
    Vec3 tip{std::sin(radians(a)) * 8, -1 - std::cos(radians(a)) * 2, 2};
    m.add(Prim::Sphere, tip, {4, 1.5f, 2.5f}, mat::of(Ramp::Jungle, 0.55f, 0.1f), Mat3::rotZ(a * 0.4f));
  }
  // The ball at (0, 4) is the pivot named above.
  m.add(Prim::Sphere, {0, 4, 0}, {6.5f, 6, 6.5f}, mat::rough(Ramp::Moss, 0.5f, 0.12f));
  return d;
}

TurretDesign floorCannon() {
  TurretDesign d;
  d.name = "sprDzialkoDown";
  d.frames = 8;
  d.meaning = "floor cannon facing left: frame v aims 180 - 4.4 v degrees; flag 1 mirrors it to face right; "
              "hot-spot at the foot, pivot 14 left and 20 up";
  // Frames 0..7 give 180 down to 149.2 degrees.
  d.angle = [](int v) { return 180.0f - 4.4f * v; };
  // The pivot equals the red ball at the end of the arm that leans up and left from the foot.
  d.pivot = {-14, -20};
  d.barrelLength = 13;
  d.barrelRadius = 2.1f;
  d.barrel = gunMetal();
  Model& m = d.mount;
  m.add(Prim::Box, {0, -3, 0}, {10, 3, 7}, steel());
  addRod(m, {0, -5, 0}, {-10, -17, 0}, 3, mat::of(Ramp::Steel, 0.5f, 0.3f));
  m.add(Prim::Sphere, {-14, -20, 0}, {6, 5.5f, 6}, mat::of(Ramp::Red, 0.5f, 0.35f));
  return d;
}

// How markerSprite turns the rounded muzzle x dx into the marker's x: GunOriginX subtracts dx from
// the gun frame's own originX, AbsoluteX uses |dx|, and Liana uses 13 - dx.
enum class MarkerRule { GunOriginX, AbsoluteX, Liana };

// Writes the marker of a turret: one 1x1 frame per gun frame carrying the muzzle values.
SpriteDef markerSprite(const TurretDesign& d, const SpriteDef& gun, MarkerRule rule, bool useOriginY2) {
  SpriteDef s(d.name + "Origin", "guns");
  s.note("muzzle marker, never drawn: one frame per gun frame");
  // For each frame the muzzle offset is rounded with lround, halves away from zero. An offset of
  // (-20.5, -30.4) gives dx -21 and dy -30, so AbsoluteX yields ox 21 and -dy is 30.
  for (int f = 0; f < d.frames; ++f) {
    Vec2 m = muzzleOffset(d, f);
    int dx = static_cast<int>(std::lround(m.x)), dy = static_cast<int>(std::lround(m.y));
    // GunOriginX reads gun.frames[f], so the gun sprite must already hold at least d.frames
    // frames; writeTurret builds it from the same design before calling here.
    int ox = rule == MarkerRule::GunOriginX ? gun.frames[f].originX - dx : rule == MarkerRule::AbsoluteX ? std::abs(dx) : 13 - dx;
    // useOriginY2 decides whether -dy goes into markerFrame's second or third argument; the other
    // one gets 0.
    s.frames.push_back(useOriginY2 ? markerFrame(ox, 0, -dy) : markerFrame(ox, -dy, 0));
  }
  return s;
}

void writeTurret(Output& out, const TurretDesign& d, MarkerRule rule, bool useOriginY2, const char* wreck, float wreckAngle) {
  // Order matters: the gun sprite is built first because the marker copies its per-frame originX.
  // The wreck is written only when a wreck name is given, so the ground turret, passed nullptr,
  // gets none.
  SpriteDef gun = turretSprite(d, "guns");
  out.writeSprite(gun);
  out.writeSprite(markerSprite(d, gun, rule, useOriginY2));
  if (wreck) out.writeSprite(wreckSprite(d, wreck, "guns", wreckAngle));
}

}  // namespace

void addGunSprites(JobList& jobs) {
  // Each job carries the group, the sprite name, a writer lambda and, for three of them, a
  // trailing 3 or 2. Tank and ground turret use GunOriginX with -dy in the third slot. The ceiling
  // and floor cannons use AbsoluteX, the liana its own rule. The floor cannon puts -dy in the
  // third slot, the ceiling and liana cannons in the second. Names ending in @ are the wrecks,
  // with 160, 200, 250 or 170 passed on as wreckAngle.
  jobs.push_back({"sprites", "sprDzialkoTank", [](Output& o) { writeTurret(o, tank(), MarkerRule::GunOriginX, true, "sprDzialkoTank@", 160); }, 3});
  jobs.push_back({"sprites", "sprDzialkoA", [](Output& o) { writeTurret(o, groundTurret(), MarkerRule::GunOriginX, true, nullptr, 0); }, 3});
  jobs.push_back({"sprites", "sprDzialkoUp", [](Output& o) { writeTurret(o, ceilingCannon(), MarkerRule::AbsoluteX, false, "sprDzialkoUp@", 200); }});
  jobs.push_back({"sprites", "sprDzialkoLianyUp", [](Output& o) { writeTurret(o, lianaCannon(), MarkerRule::Liana, false, "sprDzialkoLianyUp@", 250); }, 2});
  jobs.push_back({"sprites", "sprDzialkoDown", [](Output& o) { writeTurret(o, floorCannon(), MarkerRule::AbsoluteX, true, "sprDzialkoDown@", 170); }});
}

}  // namespace assetgen
