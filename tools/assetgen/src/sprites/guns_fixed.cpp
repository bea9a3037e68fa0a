// Guns that do not turn: the rail gun and its rail, the machine gun, the spitting plants, the spear
// launchers and the electric emitters with their beams.
#include <cmath>

#include "core/rng.h"
#include "gfx/effects.h"
#include "gfx/noise.h"
#include "sprites/common.h"
#include "sprites/groups.h"

namespace assetgen {
namespace {

// Same material as the steel of guns.cpp; each file keeps its own copy inside an anonymous
// namespace, so the two never clash when linked.
Material steel() { return mat::of(Ramp::Metal, 0.55f, 0.35f); }

// Rail gun: the body sits on the rail at the hot-spot; the barrel reaches 55 px to the left, so shots
// leave at x - 58.
Model railGun(float recoil, bool wrecked) {
  Model m;
  // A wreck is drawn in dark stone instead of red.
  Material body = mat::of(wrecked ? Ramp::Stone : Ramp::Red, wrecked ? 0.35f : 0.5f, 0.3f);
  m.add(Prim::Box, {2, 0, 0}, {9, 7, 7}, body);
  m.add(Prim::Sphere, {6, 0, -2}, {5, 5, 5}, steel());
  // The wreck has no barrel, which leaves as the separate tumbling sprite sprDzialkoPoziomeLufa@.
  if (!wrecked) {
    // Recoil is added to every barrel x, pushing the whole barrel right towards the body: with
    // recoil 5 the main rod spans -50 to -1 instead of -55 to -6.
    addRod(m, {-6 + recoil, 0, 0}, {-55 + recoil, 0, 0}, 2.6f, mat::of(Ramp::Metal, 0.5f, 0.5f));
    addRod(m, {-48 + recoil, 0, 0}, {-55 + recoil, 0, 0}, 3.4f, mat::of(Ramp::Metal, 0.4f, 0.4f));
    addRod(m, {-8 + recoil, 0, 0}, {-20 + recoil, 0, 0}, 4, steel());
  }
  m.add(Prim::Box, {10, 0, 0}, {2, 9, 4}, steel());
  return m;
}

SpriteDef makePoziome(Output&) {
  SpriteDef s("sprDzialkoPoziome", "guns");
  s.note("rail gun: 0 idle, the burst plays 0..5 (recoil and muzzle flash), then 1; hot-spot on the rail, barrel 55 px left");
  // Recoil per frame of the burst, in model units along x; frames 0, 2 and 4 also get a muzzle
  // flash.
  const float recoil[6] = {0, 3, 5, 3, 5, 2};
  for (int k = 0; k < 6; ++k) {
    // The 84 x 24 canvas puts the hot-spot at (66, 12), leaving 66 px on the left for the barrel.
    Frame f = renderFrame(railGun(recoil[k], false).transformed(Mat3::rotX(10)), 84, 24, 66, 12);
    if (k == 0 || k == 2 || k == 4) {
      LitBuffer flash(84, 24);
      // The flash centre sits 57 px left of the hot-spot, just beyond the 55 px barrel tip, and
      // follows the recoil: frame 2 puts it at 66 - 57 + 5 = 14.
      glowEllipse(flash, 66 - 57 + recoil[k], 12, 3.5f, 3, Ramp::Fire, 1.0f, 0.7f);
      blit(f.image, quantize(flash), 0, 0);
    }
    // Trimming after the flash is blitted keeps the flash pixels inside the trimmed frame.
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeSzyna(Output&) {
  SpriteDef s("sprDzialkoPoziomeSzyna", "guns");
  s.note("the rail gun's vertical rail, placed at (x, 10); hot-spot at its top centre");
  Model m;
  // One long box forms the rail; ties follow every 16 units from y 6 to 166, eleven in all, with
  // end caps at 2 and 168.
  m.add(Prim::Box, {0, 85, 0}, {3, 86, 3}, mat::of(Ramp::Metal, 0.45f, 0.3f));
  for (float y = 6; y < 172; y += 16) m.add(Prim::Box, {0, y, 0}, {5, 1.5f, 4}, steel());
  m.add(Prim::Box, {0, 2, 0}, {7, 3, 5}, steel());
  m.add(Prim::Box, {0, 168, 0}, {7, 3, 5}, steel());
  // Rendered with the hot-spot at (10, 0), the top centre of the 20 x 176 canvas, as the note
  // states.
  Frame f = renderFrame(m, 20, 176, 10, 0);
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

SpriteDef makePoziomeWreck(Output&) {
  SpriteDef s("sprDzialkoPoziome@", "guns");
  s.note("rail gun wreck");
  Model m = railGun(0, true);
  // Every part of the wreck gets grain 0.2; with the barrel gone, a 40 x 24 canvas centred at (20,
  // 12) holds the body.
  for (auto& p : m.parts) p.mat.grain = 0.2f;
  Frame f = renderFrame(m, 40, 24, 20, 12);
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

SpriteDef makeLufaWreck(Output&) {
  SpriteDef s("sprDzialkoPoziomeLufa@", "guns");
  s.note("the rail gun's barrel flying off, tumbling");
  Model barrel;
  // A 36-unit rod with a thicker stone cap over its last 6 units on the right.
  addRod(barrel, {-18, 0, 0}, {18, 0, 0}, 2.4f, mat::of(Ramp::Metal, 0.4f, 0.3f));
  addRod(barrel, {12, 0, 0}, {18, 0, 0}, 3.2f, mat::of(Ramp::Stone, 0.35f, 0.2f));
  // Eight steps of 22.5 degrees cover 0 to 157.5, half a turn, about the hot-spot at the canvas
  // centre (22, 22).
  for (int k = 0; k < 8; ++k) {
    Frame f = renderFrame(barrel.transformed(Mat3::rotZ(k * 22.5f)), 44, 44, 22, 22);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Machine gun on the floor: a squat box with an upward barrel, nothing above y - 24.
SpriteDef makeKarabin(Output&) {
  SpriteDef s("sprDzialkoKarabin_D", "guns");
  s.note("machine gun idling (looping); hot-spot at the foot, barrel up, its tip 22 px above");
  // The four frames rebuild the same model. Only the glowing strip changes, alternating fire and
  // red by k % 2 while its value climbs 0.6, 0.7, 0.8, 0.9.
  for (int k = 0; k < 4; ++k) {
    Model m;
    m.add(Prim::Box, {0, -4, 0}, {9, 4, 6}, mat::of(Ramp::Moss, 0.5f, 0.25f));
    m.add(Prim::Sphere, {0, -9, 0}, {6, 4, 6}, steel());
    for (float dx : {-2.2f, 2.2f}) addRod(m, {dx, -10, 0}, {dx, -21, 0}, 1.3f, mat::of(Ramp::Metal, 0.45f, 0.5f));
    m.add(Prim::Box, {0, -5, -6}, {4, 1, 0.5f}, mat::glow(k % 2 ? Ramp::Red : Ramp::Fire, 0.6f + 0.1f * k));
    // Hot-spot (14, 27) sits three rows above the bottom of the 28 x 30 canvas.
    Frame f = renderFrame(m.transformed(Mat3::rotX(12)), 28, 30, 14, 27);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Spitting plant: a bulb on a stalk whose mouth opens upward (floor) or sideways (wall).
Image plant(float open, float sway, bool sideways, bool dead) {
  Model m;
  Material stalk = mat::of(dead ? Ramp::Wood : Ramp::Jungle, dead ? 0.35f : 0.5f, 0.1f);
  Material bulb = mat::rough(dead ? Ramp::Wood : Ramp::Violet, dead ? 0.35f : 0.5f, 0.1f);
  Material lip = mat::of(dead ? Ramp::Stone : Ramp::Red, 0.55f, 0.3f);
  // Two root leaves at x -6 and 6, tilted -20 and 20 degrees.
  for (float a : {-60.0f, 60.0f}) m.add(Prim::Sphere, {a / 10, -2, 0}, {7, 2, 3}, stalk, Mat3::rotZ(a / 3));
  addRod(m, {0, 0, 0}, {sway, -9, 0}, 2.2f, stalk);
  m.add(Prim::Sphere, {sway, -13, 0}, {6, 5.5f, 6}, bulb);
  // The lips part with the opening. Open 0 gives a gap of 1 and lips tilted 15 degrees. Open 1
  // gives a gap of 5, with the lips 2 units higher and tilted 45 degrees.
  float gap = 1 + open * 4;
  m.add(Prim::Sphere, {sway - gap * 0.5f, -18 - open * 2, 0}, {2.5f, 3.5f + open, 3}, lip, Mat3::rotZ(-15 - open * 30));
  m.add(Prim::Sphere, {sway + gap * 0.5f, -18 - open * 2, 0}, {2.5f, 3.5f + open, 3}, lip, Mat3::rotZ(15 + open * 30));
  // The glowing spit shows only once open exceeds 0.3; plantOpen gives exactly 0.3 at frame 10, so
  // that frame has none.
  if (open > 0.3f) m.add(Prim::Sphere, {sway, -18, -2}, {gap * 0.6f, 1.5f, 1}, mat::glow(Ramp::Toxic, 0.5f + open * 0.4f));
  // A wall plant is the floor plant turned a quarter about Z.
  Model shown = sideways ? m.transformed(Mat3::rotZ(90)) : m;
  Frame f = renderFrame(shown.transformed(Mat3::rotX(sideways ? 0 : 15)), 40, 40, 20, 30);
  // For a wall plant the image returned is this second render, untilted and anchored at (8, 20).
  // plantSprite and deadPlantSprite reattach the same origins, (8, 20) or (20, 30), to the bare
  // image, so both pairs must change together.
  if (sideways) f = renderFrame(shown, 40, 40, 8, 20);
  return f.image;
}

// Frames 0..10 spit (open wide around 8 and 9), 10..19 idle sway.
float plantOpen(int f) {
  // Opening follows a quarter sine over frames 0..9: frame 3 gives sin(30°) = 0.5 and frame 9
  // gives 1. Frame 10 reuses the frame 9 value scaled by 0.3, and later frames stay shut.
  if (f <= 10) return std::sin(std::min(f, 9) / 9.0f * kPi * 0.5f) * (f == 10 ? 0.3f : 1.0f);
  return 0;
}
// Sway is a half sine over frames 10..19, about 2.46 at frame 14 and 0 at both 10 and 19, so the
// idle loop starts and ends upright.
float plantSway(int f) { return f >= 10 ? std::sin((f - 10) / 9.0f * kPi) * 2.5f : 0; }

SpriteDef plantSprite(const char* name, bool sideways) {
  SpriteDef s(name, "guns");
  s.note(sideways ? "wall plant (shoots right; flag 1 mirrors it): 0..10 spit, 10..19 idle; hot-spot in the wall"
                  : "floor plant: 0..10 spit (fires past frame 8), 10..19 idle; hot-spot at the root");
  for (int f = 0; f < 20; ++f) {
    // The frame's origin repeats the anchor the plant was rendered with; the last field stays 0.
    Frame fr{plant(plantOpen(f), plantSway(f), sideways, false), sideways ? 8 : 20, sideways ? 20 : 30, 0};
    trimFrame(fr);
    s.frames.push_back(fr);
  }
  return s;
}
SpriteDef makePlujka(Output&) { return plantSprite("sprDzialkoPlujka", false); }
SpriteDef makePlujkaLeft(Output&) { return plantSprite("sprDzialkoPlujkaLeft", true); }

SpriteDef deadPlantSprite(const char* name, bool sideways) {
  SpriteDef s(name, "guns");
  s.note("dead plant wilting, played once");
  for (int k = 0; k < 4; ++k) {
    // The dead plant stays slightly open (0.2) and leans further each frame: sway 0, -1.5, -3,
    // -4.5.
    Image img = plant(0.2f, -k * 1.5f, sideways, true);
    Frame fr{img, sideways ? 8 : 20, sideways ? 20 : 30, 0};
    // Wilting: the top rows sag away.
    for (int y = 0; y < k * 3 && y < fr.image.height(); ++y)
      for (int x = 0; x < fr.image.width(); ++x) {
        // For a floor plant every pixel in the top k * 3 rows is set to 0. For a wall plant the
        // test uses x, so only the rightmost k * 3 columns of those rows are cleared, a square
        // corner. Frame 0 clears nothing and frame 3 clears 9 rows.
        int row = sideways ? x : y;
        if (row < k * 3) fr.image.at(sideways ? fr.image.width() - 1 - x : x, y) = 0;
      }
    // Trimming runs after the clearing, so each frame shrinks to what is left.
    trimFrame(fr);
    s.frames.push_back(fr);
  }
  return s;
}
SpriteDef makePlujkaDead(Output&) { return deadPlantSprite("sprDzialkoPlujka@", false); }
SpriteDef makePlujkaLeftDead(Output&) { return deadPlantSprite("sprDzialkoPlujkaLeft@", true); }

// Spear launcher: a crossbow on a bracket aiming along angle; the spear is loaded while it winds up.
Image launcher(float angle, float wind, bool loaded, Ramp trim) {
  Model m;
  m.add(Prim::Box, {0, 0, 0}, {5, 5, 5}, mat::of(Ramp::Stone, 0.5f, 0.1f));
  Model bow;
  addRod(bow, {-6, 0, 0}, {10, 0, 0}, 2.2f, mat::of(Ramp::Wood, 0.5f, 0.2f));
  // The limbs bend back further as the bow winds: wind 0 puts their tips 3 units behind the grip
  // at x 4, and wind 1 puts them 6 behind, at x -2.
  float bend = 3 + wind * 3;
  addRod(bow, {4, 0, 0}, {4 - bend, -9, 0}, 1.2f, mat::of(trim, 0.55f, 0.3f));
  addRod(bow, {4, 0, 0}, {4 - bend, 9, 0}, 1.2f, mat::of(trim, 0.55f, 0.3f));
  if (loaded) {
    // The spear is drawn back 4 units at full wind, so the shaft spans -10..10 and the cone head
    // 10..14.
    addRod(bow, {-6 - wind * 4, 0, -2}, {14 - wind * 4, 0, -2}, 0.8f, mat::of(Ramp::Wood, 0.6f, 0.1f));
    addRod(bow, {14 - wind * 4, 0, -2}, {18 - wind * 4, 0, -2}, 1.5f, mat::of(Ramp::Metal, 0.7f, 0.6f), Prim::Cone);
  }
  // The bow is built along +x and turned by -angle about Z; the mount box is not turned.
  m.append(bow.transformed(Mat3::rotZ(-angle)));
  // The 48 x 48 canvas puts the mount at the centre (24, 24), the origin launcherSprite gives each
  // frame.
  Frame f = renderFrame(m, 48, 48, 24, 24);
  return f.image;
}

SpriteDef launcherSprite(const std::string& name, float angle, Ramp trim, const std::string& note) {
  SpriteDef s(name, "guns");
  s.note(note + "; 0..4 winding up, 4 fires, 5..7 reloading; hot-spot at the mount");
  for (int k = 0; k < 8; ++k) {
    // Wind rises 0, 0.25, 0.5, 0.75, 1 over frames 0..4 and drops to 0 after the shot. The spear
    // shows on frames 0..4 and again on 7 once reloaded.
    float wind = k <= 4 ? k / 4.0f : 0;
    Frame f{launcher(angle, wind, k <= 4 || k == 7, trim), 24, 24, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}
SpriteDef makeDzida0(Output&) { return launcherSprite("sprDzialkoDzida0", 0, Ramp::Red, "spear launcher on a left wall, shooting right"); }
SpriteDef makeDzida1(Output&) { return launcherSprite("sprDzialkoDzida1", 45, Ramp::Red, "spear launcher in a corner, shooting up and right"); }
SpriteDef makeDzida2(Output&) { return launcherSprite("sprDzialkoDzida2", 90, Ramp::Red, "spear launcher on a floor, shooting up"); }
SpriteDef makeDzida3(Output&) {
  // Same 45-degree aim as sprDzialkoDzida1; only the trim ramp differs (gold).
  return launcherSprite("sprDzialkoDzida3", 45, Ramp::Gold,
                        "spear launcher in a right corner: drawn with flag 1, so stored shooting up and right");
}

// Electric emitters: a coil housing; D is the stronger kind (more coils, hotter colour).
Image emitter(bool vertical, bool strong, int phase) {
  Model m;
  // Strong emitters glow violet and weak ones cyan; the coil count also follows strength, 4
  // against 3.
  Ramp glowRamp = strong ? Ramp::Violet : Ramp::Cyan;
  m.add(Prim::Box, {0, -6, 0}, {10, 5, 7}, steel());
  addRod(m, {0, -2, 0}, {0, 12, 0}, 4, mat::of(Ramp::Metal, 0.45f, 0.3f));
  int coils = strong ? 4 : 3;
  for (int i = 0; i < coils; ++i)
    m.add(Prim::Cylinder, {0, 1 + i * 3.0f, 0}, {6, 0.9f, 6}, mat::of(Ramp::Wood, 0.6f, 0.6f));
  // The tip brightness cycles with phase % 3: 0.7, 0.8, 0.9, then 0.7 again at phase 3.
  m.add(Prim::Sphere, {0, 15, 0}, {3.5f, 3.5f, 3.5f}, mat::glow(glowRamp, 0.7f + 0.1f * (phase % 3)));
  // Wall emitters are the ceiling model turned -90 degrees about Z.
  Model shown = vertical ? m : m.transformed(Mat3::rotZ(-90));
  Frame f = renderFrame(shown, 40, 40, 20, 20);
  LitBuffer arcs(40, 40);
  // The seed depends on phase, strength and orientation, so every frame of all four emitter
  // sprites gets its own reproducible arcs. For example, a strong vertical emitter at phase 2 uses
  // 34 + 5 + 100 = 139.
  Rng rng(phase * 17 + (strong ? 5 : 0) + (vertical ? 100 : 0));
  for (int i = 0; i < 2; ++i) {
    // Each arc starts near the centre and ends below it, at y 30..36 on the 40 x 40 canvas.
    Vec2 a{20 + rng.uniform(-5, 5), 20 + rng.uniform(0, 10)};
    Vec2 b{20 + rng.uniform(-7, 7), 20 + rng.uniform(10, 16)};
    if (!vertical) {
      // For wall emitters each end point (x, y) becomes (40 - y, x), a quarter turn about the
      // canvas.
      a = {40 - a.y, a.x};
      b = {40 - b.y, b.x};
    }
    glowLine(arcs, a, b, 1.2f, glowRamp, 1.0f, 0.9f);
  }
  blit(f.image, quantize(arcs), 0, 0);
  return f.image;
}

SpriteDef emitterSprite(const char* name, bool vertical, bool strong) {
  SpriteDef s(name, "guns");
  s.note(vertical ? "ceiling emitter humming (looping); hot-spot at its mount on the ceiling"
                  : "wall emitter humming (looping); hot-spot at its mount on the left wall");
  for (int k = 0; k < 4; ++k) {
    // Both kinds anchor 6 px off the render centre (20, 20): the ceiling emitter 6 below at (20,
    // 26), and the wall emitter 6 left at (14, 20) once originX is replaced.
    Frame f{emitter(vertical, strong, k), 20, vertical ? 26 : 20, 0};
    if (!vertical) f.originX = 14;
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}
// The D and D2 names pair differently with strength: the vertical D is strong, while the
// horizontal D2 is strong.
SpriteDef makePionD(Output&) { return emitterSprite("sprPradPionD", true, true); }
SpriteDef makePionD2(Output&) { return emitterSprite("sprPradPionD2", true, false); }
SpriteDef makePoziomD(Output&) { return emitterSprite("sprPradPoziomD", false, false); }
SpriteDef makePoziomD2(Output&) { return emitterSprite("sprPradPoziomD2", false, true); }

// A crackling beam along x from 0 to length; rotated for the vertical one.
Image beam(int length, int phase, uint64_t seed) {
  LitBuffer buf(length, 15);
  // The noise seed moves with phase, so the four frames crackle differently from one sprite seed.
  Noise noise(seed + phase * 7);
  for (int strand = 0; strand < 3; ++strand) {
    Vec2 prev{0, 7.5f};
    // Each strand starts at (0, 7.5), the middle of the 15 rows, and joins points every 4 px. A
    // length that is not a multiple of 4 stops at the last multiple, so 174 ends at 172 and 263 at
    // 260. Strand 0 is the thick core with small wander (width 2.6, amplitude 2.5); the other two
    // are thin and wander more (1.3, 5.5).
    for (int x = 4; x <= length; x += 4) {
      float y = 7.5f + noise.at(x * 0.09f, strand * 5.0f + phase * 1.3f) * (strand == 0 ? 2.5f : 5.5f);
      glowLine(buf, prev, {float(x), y}, strand == 0 ? 2.6f : 1.3f, Ramp::Cyan, 1.0f, strand == 0 ? 0.6f : 0.75f);
      prev = {float(x), y};
    }
  }
  return quantize(buf, 0.5f);
}

// Quarter turn clockwise on screen: source (x, y) goes to (height - 1 - y, x). The output is
// height wide and width tall, and the beam's x = 0 end lands on the top row.
Image rotated90(const Image& src) {
  Image out(src.height(), src.width());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.at(src.height() - 1 - y, x) = src.at(x, y);
  return out;
}

SpriteDef makePradPion(Output& out) {
  SpriteDef s("sprPradPion", "guns");
  s.note("vertical beam, placed at (x + 1, y + 63) under its emitter: reaches from y + 16 down to y + 190; CT");
  // One seed per beam sprite comes from the output's named generator; the four frames differ only
  // through the phase.
  uint64_t seed = out.rng("pradPion").next();
  // The rotated beam is 15 wide and 174 tall. Hot-spot (7, 47) puts its top 47 rows above the
  // placement point, so placed at y + 63 it starts at y + 16 and ends at y + 190.
  for (int k = 0; k < 4; ++k) s.add(rotated90(beam(174, k, seed)), 7, 47);
  return s;
}

SpriteDef makePradPoziom(Output& out) {
  SpriteDef s("sprPradPoziom", "guns");
  s.note("horizontal beam, placed at (x + 65, y + 1) beside its emitter: reaches from x + 12 to x + 275; CT");
  uint64_t seed = out.rng("pradPoziom").next();
  // With hot-spot (53, 8), placing at x + 65 starts the beam at x + 12, and its 263 px end at x +
  // 275.
  for (int k = 0; k < 4; ++k) s.add(beam(263, k, seed), 53, 8);
  return s;
}

}  // namespace

void addFixedGunSprites(JobList& jobs) {
  // Each name here repeats the name its maker gives its SpriteDef.
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprDzialkoPoziome", makePoziome}, {"sprDzialkoPoziomeSzyna", makeSzyna},
           {"sprDzialkoPoziome@", makePoziomeWreck}, {"sprDzialkoPoziomeLufa@", makeLufaWreck},
           {"sprDzialkoKarabin_D", makeKarabin}, {"sprDzialkoPlujka", makePlujka}, {"sprDzialkoPlujkaLeft", makePlujkaLeft},
           {"sprDzialkoPlujka@", makePlujkaDead}, {"sprDzialkoPlujkaLeft@", makePlujkaLeftDead},
           {"sprDzialkoDzida0", makeDzida0}, {"sprDzialkoDzida1", makeDzida1}, {"sprDzialkoDzida2", makeDzida2},
           {"sprDzialkoDzida3", makeDzida3}, {"sprPradPionD", makePionD}, {"sprPradPionD2", makePionD2},
           {"sprPradPoziomD", makePoziomD}, {"sprPradPoziomD2", makePoziomD2}, {"sprPradPion", makePradPion},
           {"sprPradPoziom", makePradPoziom}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
