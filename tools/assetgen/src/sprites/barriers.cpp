// Barriers and hazards: rock and drill gates, the stone head and its base, the thrusting spear with
// its sleeve and the ceiling spikes, the liana wall and its surroundings, the mushroom, the big saw
// and the volcano.
#include <cmath>

#include "core/rng.h"
#include "gfx/draw2d.h"
#include "gfx/effects.h"
#include "gfx/noise.h"
#include "gfx/rock.h"
#include "sprites/common.h"
#include "sprites/groups.h"

namespace assetgen {
namespace {

// Steel is the metal ramp with a default base of 0.55; callers vary the base for lighter or darker
// parts.
Material steel(float base = 0.55f) { return mat::of(Ramp::Metal, base, 0.35f); }

SpriteDef makeSkala(Output& out) {
  SpriteDef s("sprZaporaSkala", "barriers");
  s.note("rock gate, moving up and down; hot-spot at the centre");
  RockShape shape;
  // Half-sizes of 21 by 36 fit the 48 × 80 canvas around the centre origin (24, 40).
  shape.radius = {21, 36, 16};
  shape.seed = out.rng("zaporaSkala").next();
  shape.lumpiness = 0.25f;
  Frame f{renderRock(shape, 48, 80), 24, 40, 0};
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

// A drill column: a ribbed shaft ending in a spiral bit, length px long, pointing up (tip at y 0).
Model drill(float length, float phase, Ramp ramp, bool twin) {
  Model m;
  Material shaft = mat::rough(Ramp::Stone, 0.45f, 0.08f);
  addRod(m, {0, 24, 0}, {0, length, 0}, 7, shaft);
  // For a length of 80 this adds rings at y 30, 42, 54, 66 and 78.
  for (float y = 30; y < length; y += 12) m.add(Prim::Cylinder, {0, y, 0}, {8.5f, 1.6f, 8.5f}, steel(0.5f));
  for (int t = 0; t < (twin ? 2 : 1); ++t) {
    float x = twin ? (t ? 4.5f : -4.5f) : 0;
    // A twin drill has two thin bits at x ±4.5; a single drill has one bit of radius 8.
    float r = twin ? 4.5f : 8;
    addRod(m, {x, 26, 0}, {x, 0, 0}, r, mat::of(ramp, 0.6f, 0.6f), Prim::Cone);
    for (int i = 0; i < 5; ++i) {
      float y = 4 + i * 4.5f;
      // The phase turns the flutes by 90 degrees per frame over four frames. The five flutes are
      // 72 degrees apart, and the second twin bit is offset by 40 degrees.
      float a = phase * 360 + i * 72 + t * 40;
      // Flute width follows the cone, which narrows to its tip at y 0. At y 4 it is r × 4/26.
      float w = r * (y / 26.0f);
      m.add(Prim::Box, {x, y, 0}, {w + 0.4f, 0.7f, 0.7f}, mat::of(ramp, 0.35f, 0.2f), Mat3::rotY(a) * Mat3::rotZ(18));
    }
  }
  return m;
}

SpriteDef drillSprite(const char* name, bool up, bool twin, Ramp ramp) {
  SpriteDef s(name, "barriers");
  s.note(up ? "drill coming down from above, turning (looping); hot-spot at the top of its shaft"
            : "drill coming up from below, turning (looping); hot-spot at the bottom of its shaft");
  constexpr float length = 80;
  for (int k = 0; k < 4; ++k) {
    Model m = drill(length, k / 4.0f, ramp, twin);
    // The rotation points the drill down for the variant that comes from above.
    if (up) m = m.transformed(Mat3::rotZ(180));
    Frame f = up ? renderFrame(m.transformed(Mat3::rotX(15)), 30, 90, 15, 85) : renderFrame(m.transformed(Mat3::rotX(15)), 30, 90, 15, 2);
    // The shaft's far end is the hot-spot: bottom for the drill from below, top for the one from above.
    f.originY = up ? 85 - static_cast<int>(length) : 2 + static_cast<int>(length);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}
SpriteDef makeSwiderDN(Output&) { return drillSprite("sprZaporaSwiderDN", false, false, Ramp::Metal); }
SpriteDef makeSwiderDN2(Output&) { return drillSprite("sprZaporaSwiderDN2", false, true, Ramp::Gold); }
SpriteDef makeSwiderUP(Output&) { return drillSprite("sprZaporaSwiderUP", true, false, Ramp::Metal); }
SpriteDef makeSwiderUP2(Output&) { return drillSprite("sprZaporaSwiderUP2", true, true, Ramp::Gold); }

// The stone head: a carved face on top of a tall neck; its mouth is 93 px above the hot-spot.
Model stoneHead(float mouth, float eyes) {
  Model m;
  Material stone = mat::rough(Ramp::Stone, 0.5f, 0.1f);
  addRod(m, {0, 0, 0}, {0, -70, 0}, 9, stone);
  for (float y = -10; y > -70; y -= 14) m.add(Prim::Cylinder, {0, y, 0}, {10.5f, 2, 10.5f}, mat::rough(Ramp::Stone, 0.4f, 0.1f));
  m.add(Prim::Box, {0, -92, 0}, {13, 22, 11}, stone);
  m.add(Prim::Box, {0, -114, 0}, {15, 3, 12}, mat::rough(Ramp::Stone, 0.6f, 0.1f));
  m.add(Prim::Box, {0, -100, -11}, {2.5f, 8, 3}, stone);  // nose
  for (float side : {-1.0f, 1.0f}) m.add(Prim::Box, {side * 6, -105, -11}, {3, 2, 1}, mat::glow(Ramp::Fire, 0.3f + 0.6f * eyes));
  // As mouth goes from 1 to 0, the dark slot moves up by 2 px and shrinks to 1 px high, which
  // closes the mouth.
  m.add(Prim::Box, {0, -90 + mouth * 2, -11}, {8, 1 + mouth * 2.5f, 1}, mat::of(Ramp::Grey, 0.08f, 0));
  m.add(Prim::Box, {0, -80, -11.5f}, {9, 2, 1}, mat::rough(Ramp::Stone, 0.55f, 0.1f));  // chin
  return m;
}

SpriteDef makeGlowa(Output&) {
  SpriteDef s("sprZaporaGlowa", "barriers");
  s.note("stone head: frame 0 mouth open (it spits only then), 1..3 closing; hot-spot at the bottom of its neck");
  // Frame 0 pairs the widest mouth with the brightest eyes.
  const float mouth[4] = {1.0f, 0.6f, 0.2f, 0.0f}, eyes[4] = {1.0f, 0.7f, 0.4f, 0.6f};
  for (int k = 0; k < 4; ++k) {
    Frame f = renderFrame(stoneHead(mouth[k], eyes[k]).transformed(obliqueView(15)), 44, 130, 22, 125);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeGlowaDn(Output& out) {
  SpriteDef s("sprZaporaGlowaDn", "barriers");
  s.note("the stone head's socket in the floor, rubble shifting (loops both ways); hot-spot at its top centre");
  uint64_t seed = out.rng("glowaDn").next();
  for (int k = 0; k < 3; ++k) {
    Image img(52, 30);
    // The generator is re-seeded each frame, so the 14 stones keep their sizes and places. Only
    // the spin changes, by 25 degrees per frame, and the stones with i % 3 == k rise by 1 px, a
    // different third in each of the 3 frames.
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
      RockShape r;
      float size = rng.uniform(4, 8);
      r.radius = {size, size * 0.8f, size};
      r.spin = rng.uniform(0, 360) + k * 25;
      r.seed = rng.next();
      r.ramp = Ramp::Stone;
      Image stone = renderRock(r, static_cast<int>(size * 2 + 4), static_cast<int>(size * 2 + 4));
      // The ranges keep each stone inside the 52 × 30 image.
      int x = rng.range(0, 52 - stone.width()), y = rng.range(2, 30 - stone.height()) + (i % 3 == k ? -1 : 0);
      blit(img, stone, x, y);
    }
    s.add(img, 26, 0);
  }
  return s;
}

SpriteDef makeOszczep(Output&) {
  SpriteDef s("sprZaporaOszczepDn", "barriers");
  s.note("thrusting spear pointing up: its tip is 30 px above the hot-spot, its shaft runs 34 px below");
  Model m;
  // The shaft runs from the spearhead's base at y -14 down to y 34. The cone runs from -14 up to
  // the tip at -30.
  addRod(m, {0, -14, 0}, {0, 34, 0}, 1.8f, mat::of(Ramp::Wood, 0.5f, 0.2f));
  addRod(m, {0, -14, 0}, {0, -30, 0}, 3.5f, steel(0.7f), Prim::Cone);
  m.add(Prim::Box, {0, -14, 0}, {4.5f, 1.2f, 1.2f}, steel(0.5f));
  // The origin (8, 34) puts the hot-spot at the spot the note gives, 30 px below the tip.
  Frame f = renderFrame(m.transformed(Mat3::rotY(30)), 16, 70, 8, 34);
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

SpriteDef makeOszczepPod(Output&) {
  SpriteDef s("sprZaporaOszczepDnPod", "barriers");
  s.note("the spear's sleeve in the floor; hot-spot at its top centre");
  Model m;
  m.add(Prim::Box, {0, 8, 0}, {11, 8, 7}, mat::rough(Ramp::Stone, 0.45f, 0.1f));
  m.add(Prim::Cylinder, {0, 1, 0}, {5, 1.5f, 5}, steel(0.5f));
  m.add(Prim::Cylinder, {0, 0, 0}, {2.4f, 1.6f, 2.4f}, mat::of(Ramp::Grey, 0.05f, 0));
  Frame f = renderFrame(m.transformed(obliqueView(25)), 30, 24, 15, 2);
  // The origin is set to y 2 again before trimming.
  f.originY = 2;
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

SpriteDef makeOszczepKolec(Output&) {
  SpriteDef s("sprZaporaOszczepKolec", "barriers");
  s.note("spikes hanging from the ceiling; hot-spot at their top centre");
  Model m;
  m.add(Prim::Box, {0, 2, 0}, {20, 3, 6}, mat::rough(Ramp::Stone, 0.45f, 0.1f));
  const float lengths[5] = {14, 22, 26, 20, 12};
  for (int i = 0; i < 5; ++i) {
    // Five spikes at x -16, -8, 0, 8 and 16.
    float x = -16 + i * 8.0f;
    addRod(m, {x, 4, 0}, {x, 4 + lengths[i], 0}, 3.2f, steel(0.6f), Prim::Cone);
  }
  Frame f = renderFrame(m.transformed(obliqueView(15)), 48, 36, 24, 2);
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}

// One segment of the liana wall: a curtain of vines, cut away as the frame rises to 6.
Image lianaSegment(int frame, uint64_t seed) {
  Image img(36, 44);
  Rng rng(seed);
  int strands = 7;
  // Frame 3 gives a cut of 0.5, and frame 6 gives 1, which removes every strand.
  float cut = frame <= 6 ? frame / 6.0f : 0;  // 7..10 fully grown, in flower
  for (int i = 0; i < strands; ++i) {
    float x0 = 3 + i * 5.0f + rng.uniform(-1, 1);
    float phase = rng.uniform(0, 6.28f);
    // Since 37 mod 7 is 2, strands are cut in the order 0, 4, 1, 5, 2, 6, 3. For example, with a
    // cut of 0.5 (threshold 3.5), strands 0, 4, 1 and 5 are gone.
    bool removed = cut > 0 && (i * 37 % strands) < cut * strands;
    // A removed strand keeps a stub 8 to 16 px long; the others run the full 44 px.
    int endY = removed ? static_cast<int>(8 + rng.uniform(0, 8)) : 44;
    for (int y = 0; y < endY; ++y) {
      float x = x0 + std::sin(y * 0.25f + phase) * 1.6f;
      int level = 6 + static_cast<int>(2 * std::sin(y * 0.5f + i));
      img.set(static_cast<int>(x), y, shade(Ramp::Jungle, level));
      img.set(static_cast<int>(x) + 1, y, shade(Ramp::Jungle, level - 2));
      // One leaf every 7 rows, offset per strand, and only where there is room for it before the
      // strand ends.
      if (y % 7 == (i % 7) && y + 2 < endY) {
        fillEllipse(img, x + 2.5f, y + 1.5f, 2.2f, 1.3f, shade(Ramp::Jungle, 9));
        img.set(static_cast<int>(x) + 2, y + 1, shade(Ramp::Jungle, 12));
      }
    }
    // Flowers appear only in the regrown frames, on alternate strands that swap from frame to
    // frame.
    if (frame >= 7 && i % 2 == frame % 2) fillEllipse(img, x0 + 1, 10 + i * 4 % 30, 1.6f, 1.6f, shade(Ramp::Red, 11));
  }
  outline(img, shade(Ramp::Jungle, 1));
  return img;
}

SpriteDef makeLiana(Output& out) {
  SpriteDef s("sprScianaLiana", "barriers");
  s.note("liana wall segment 42 px tall: 0 closed, 3 and 5 partly cut, 6 open; 7..10 grown back, flowering; "
         "hot-spot at the top centre");
  uint64_t seed = out.rng("liana").next();
  // Eleven frames, 0 to 10, matching the note, with the hot-spot at the top centre (18, 0).
  for (int f = 0; f <= 10; ++f) s.add(lianaSegment(f, seed), 18, 0);
  return s;
}

SpriteDef makeLianaGuz(Output&) {
  SpriteDef s("sprScianaLianaGuz", "barriers");
  s.note("knot where the vines are tied (frame 0 or 1 at random); hot-spot at the centre");
  for (int k = 0; k < 2; ++k) {
    Model m;
    m.add(Prim::Sphere, {0, 0, 0}, {7, 4.5f, 4}, mat::rough(Ramp::Wood, 0.5f, 0.12f), Mat3::rotZ(k ? 20 : -15));
    m.add(Prim::Sphere, {k ? 4.0f : -4.0f, -1, -2}, {3, 2, 2}, mat::rough(Ramp::Jungle, 0.5f, 0.1f));
    Frame f = renderFrame(m, 20, 14, 10, 7);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Dense foliage filling a box; density 0..1, light from above.
Image foliage(int w, int h, uint64_t seed, float density, bool hangsDown) {
  Image img(w, h);
  Noise noise(seed);
  Rng rng(seed + 1);
  // About one leaf per 12 px² scaled by density. For example, 44 × 225 × 0.45 / 12 gives 371
  // tries.
  int leaves = static_cast<int>(w * h * density / 12);
  for (int i = 0; i < leaves; ++i) {
    float x = rng.uniform(0, float(w)), y = rng.uniform(0, float(h));
    float reach = hangsDown ? 1 - y / h : y / h;  // thinner towards the open side
    // Each leaf is kept with probability reach × 1.4, so leaves thin out and vanish towards the
    // open side.
    if (rng.uniform() > reach * 1.4f) continue;
    float n = noise.at(x * 0.1f, y * 0.1f);
    int level = 3 + static_cast<int>(4 * (1 - y / h * (hangsDown ? 1 : 0)) + 2 * n);
    fillEllipse(img, x, y, rng.uniform(2, 4), rng.uniform(1.2f, 2.2f), shade(Ramp::Jungle, level));
    img.set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, shade(Ramp::Jungle, level + 3));
  }
  outline(img, shade(Ramp::Jungle, 0));
  return img;
}

SpriteDef makeLianaTlo(Output& out) {
  SpriteDef s("sprScianaLianaTlo", "barriers");
  s.note("dark, sparse foliage behind the liana wall (plane 1), placed at (x - 5, -10); 44 x 225. Dark enough "
         "that a segment cut open reads as a gap");
  Image img = foliage(44, 225, out.rng("lianaTlo").next(), 0.45f, false);
  // Every drawn pixel is shifted 6 steps darker; transparent pixels stay empty.
  for (auto& p : img.cells())
    if (p) p = shifted(p, -6);
  s.add(img, 17, 0);
  return s;
}

SpriteDef makeLianaNad(Output& out) {
  SpriteDef s("sprScianaLianaNad", "barriers");
  s.note("leaves hanging over the top of the liana wall (plane 4), placed at (x - 5, -10)");
  s.add(foliage(60, 34, out.rng("lianaNad").next(), 1.2f, true), 25, 0);
  return s;
}

SpriteDef makeLianaNad2(Output& out) {
  SpriteDef s("sprScianaLianaNad2", "barriers");
  s.note("ferns over the foot of the liana wall (plane 4), placed at (x - 5, 205); hot-spot at their bottom");
  // The hot-spot (25, 30) is the bottom centre of the 60 × 30 image.
  s.add(foliage(60, 30, out.rng("lianaNad2").next(), 1.2f, false), 25, 30);
  return s;
}

// The mushroom flies up cap first; nothing of it lies above its hot-spot (its probes look there).
Model mushroom(float squash, float spores) {
  Model m;
  m.add(Prim::Sphere, {0, 5, 0}, {7 + squash, 5 - squash, 7 + squash}, mat::of(Ramp::Red, 0.55f, 0.3f));
  addRod(m, {0, 7, 0}, {0, 15, 0}, 2.6f, mat::of(Ramp::Skin, 0.7f, 0.1f));
  for (int i = 0; i < 5; ++i) {
    float a = radians(i * 72.0f + 20);
    m.add(Prim::Sphere, {std::cos(a) * 4.5f, 2.8f, std::sin(a) * 4.5f - 1}, {1.3f, 1, 1.3f}, mat::of(Ramp::Skin, 0.9f, 0.2f));
  }
  if (spores > 0) m.add(Prim::Sphere, {0, 13, 0}, {3 * spores, 2 * spores, 3 * spores}, mat::glow(Ramp::Gold, 0.8f));
  return m;
}

SpriteDef makeGrzyb(Output&) {
  SpriteDef s("sprGrzyb", "barriers");
  s.note("mushroom flying up, pulsing (looping); hot-spot at the top of its cap, nothing above it");
  for (int k = 0; k < 4; ++k) {
    // The squash runs 0, 0.8, 0, -0.8 over the four frames, and the spores alternate between 0.3
    // and 0.6.
    Frame f = renderFrame(mushroom(std::sin(k * kPi / 2) * 0.8f, k % 2 ? 0.6f : 0.3f).transformed(Mat3::rotX(-20)), 22, 24, 11, 0);
    // Keep the probe points clear: drop anything above the hot-spot.
    trimFrame(f);
    // After trimming, any rows above the hot-spot are cropped off, and the hot-spot becomes the
    // new top row.
    if (f.originY > 0) {
      f.image = crop(f.image, {0, f.originY, f.image.width(), f.image.height() - f.originY});
      f.originY = 0;
    }
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeGrzybBurst(Output& out) {
  SpriteDef s("sprGrzyb@", "barriers");
  s.note("mushroom bursting into spores, played once");
  uint64_t seed = out.rng("grzyb").next();
  for (int k = 0; k < 6; ++k) {
    float t = k / 5.0f;
    LitBuffer buf(32, 32);
    // Re-seeding each frame keeps the same 16 spores flying outward. Their distance grows from 3
    // to 15 × the random factor, and their radius shrinks from 2.2 to 0.6 times theirs, so some
    // drop out under 0.4 near the end.
    Rng rng(seed);
    for (int i = 0; i < 16; ++i) {
      float a = rng.uniform(0, 2 * kPi), d = (3 + 12 * t) * rng.uniform(0.5f, 1.0f);
      float r = (2.2f - t * 1.6f) * rng.uniform(0.7f, 1.2f);
      if (r > 0.4f) glowEllipse(buf, 16 + std::cos(a) * d, 10 + std::sin(a) * d, r, r, i % 3 ? Ramp::Gold : Ramp::Red, 0.9f - t * 0.3f, 0.5f);
    }
    Frame f{quantize(buf, 0.6f), 16, 4, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

Model bigBlade(float angle) {
  Model m;
  constexpr float radius = 58;
  constexpr int teeth = 18;
  m.add(Prim::Cylinder, {0, 0, 0}, {radius, 1.5f, radius}, steel(0.6f), Mat3::rotX(90));
  for (int i = 0; i < teeth; ++i) {
    float a = radians(angle + i * 360.0f / teeth);
    Vec3 root{std::cos(a) * radius * 0.95f, std::sin(a) * radius * 0.95f, 0};
    // Each tip sits 0.12 radians ahead of its root, so the teeth lean in the direction of turning.
    Vec3 tip{std::cos(a + 0.12f) * (radius + 9), std::sin(a + 0.12f) * (radius + 9), 0};
    addRod(m, root, tip, 4.5f, steel(0.75f), Prim::Cone);
  }
  for (int i = 0; i < 6; ++i) {
    float a = radians(angle + i * 60.0f);
    m.add(Prim::Sphere, {std::cos(a) * 34, std::sin(a) * 34, -1.2f}, {5, 5, 1}, mat::of(Ramp::Grey, 0.15f, 0));
  }
  m.add(Prim::Sphere, {0, 0, -2}, {16, 16, 4}, mat::of(Ramp::Red, 0.5f, 0.5f));
  m.add(Prim::Sphere, {0, 0, -4}, {6, 6, 3}, steel(0.7f));
  return m;
}

SpriteDef makePilaBig(Output&) {
  SpriteDef s("sprPilaBig", "barriers");
  s.note("big saw blade spinning (looping); hot-spot at its hub");
  for (int k = 0; k < 6; ++k) {
    // Six steps of 20/3 degrees cover 40 degrees, which is two tooth spacings of 20 degrees (360 /
    // 18).
    Frame f = renderFrame(bigBlade(k * 20.0f / 3), 140, 140, 70, 70);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeWulkan(Output& out) {
  SpriteDef s("sprWulkan", "barriers");
  s.note("volcano backdrop, placed at (0, 200); hot-spot at its bottom-left corner");
  Image img(200, 130);
  Noise noise(out.rng("wulkan").next());
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 200; ++x) {
      // The half-width grows from about 12 at the top row to about 107 at the bottom, centred on x
      // 95.
      float halfWidth = 12 + (y / 130.0f) * 95 + noise.at(x * 0.05f, y * 0.05f) * 6;
      float dx = std::fabs(x - 95.0f);
      // The top 8 rows stay empty, which leaves the crater open for the glow.
      if (y < 8 || dx > halfWidth) continue;
      float light = 0.5f - (x - 95.0f) / (halfWidth * 3) + noise.fbm(x * 0.12f, y * 0.12f, 3) * 0.2f;
      img.at(x, y) = shade(Ramp::Stone, static_cast<int>(3 + light * 8 * (0.5f + y / 260.0f)));
      // The lava thread wiggles down the middle, thins as y grows, and stops at row 100.
      bool lava = std::fabs(x - 95.0f + std::sin(y * 0.2f) * 4) < 2.5f - y / 80.0f && y < 100;
      if (lava) img.at(x, y) = shade(Ramp::Fire, 13 - y / 12);
    }
  LitBuffer glow(200, 130);
  glowEllipse(glow, 95, 9, 13, 5, Ramp::Fire, 1.0f, 0.55f);
  for (int i = 0; i < 6; ++i) glowEllipse(glow, 88 + i * 3, 3 - i % 2 * 2, 1.5f, 2, Ramp::Fire, 1.0f, 0.7f);
  // The glow is quantized and blitted over the cone after it is drawn, so it lies on top of the
  // crater's rim.
  blit(img, quantize(glow), 0, 0);
  outline(img, kBlack);
  s.add(img, 0, 130);
  return s;
}

}  // namespace

void addBarrierSprites(JobList& jobs) {
  // Each name here is paired with its maker and must match the name that maker gives its
  // SpriteDef.
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprZaporaSkala", makeSkala}, {"sprZaporaSwiderDN", makeSwiderDN}, {"sprZaporaSwiderDN2", makeSwiderDN2},
           {"sprZaporaSwiderUP", makeSwiderUP}, {"sprZaporaSwiderUP2", makeSwiderUP2}, {"sprZaporaGlowa", makeGlowa},
           {"sprZaporaGlowaDn", makeGlowaDn}, {"sprZaporaOszczepDn", makeOszczep}, {"sprZaporaOszczepDnPod", makeOszczepPod},
           {"sprZaporaOszczepKolec", makeOszczepKolec}, {"sprScianaLiana", makeLiana}, {"sprScianaLianaGuz", makeLianaGuz},
           {"sprScianaLianaTlo", makeLianaTlo}, {"sprScianaLianaNad", makeLianaNad}, {"sprScianaLianaNad2", makeLianaNad2},
           {"sprGrzyb", makeGrzyb}, {"sprGrzyb@", makeGrzybBurst}, {"sprPilaBig", makePilaBig}, {"sprWulkan", makeWulkan}})
    addSprite(jobs, "sprites", name, make, 2);
}

}  // namespace assetgen
