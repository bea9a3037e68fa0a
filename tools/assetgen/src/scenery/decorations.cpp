/*
 * Builds the theme scenery sprites and lists them in decorationSpecs. Most pieces are small models
 * rendered by renderFrame. The others are painted pixel by pixel, or painted into glow buffers
 * that are then quantized. Floor pieces are anchored at their foot and hanging pieces at their
 * top. Animated pieces build one frame per phase step, keeping their shape and changing only light
 * or opening. Each random piece takes its seed from out.rng under a fixed name, so its look
 * depends on that name rather than on build order.
 */
#include "scenery/decorations.h"

#include <cmath>

#include "core/rng.h"
#include "gfx/draw2d.h"
#include "gfx/effects.h"
#include "gfx/noise.h"
#include "gfx/rock.h"
#include "sprites/common.h"

namespace assetgen {
namespace {

// Trims and returns the frame by value so that it can wrap a renderFrame call inline.
Frame atFoot(Frame f) {
  trimFrame(f);
  return f;
}

Model crystals(uint64_t seed, float glow) {
  Model m;
  Rng rng(seed);
  for (int i = 0; i < 6; ++i) {
    float a = rng.uniform(-35, 35), len = rng.uniform(7, 16), x = rng.uniform(-8, 8);
    Vec3 base{x, 0, rng.uniform(-3, 3)};
    // Up is negative y, so angle 0 points straight up. An angle of 30 with length 10 puts the tip
    // 5 right and about 8.7 up.
    Vec3 tip{x + std::sin(radians(a)) * len, -std::cos(radians(a)) * len, base.z};
    Material mt = mat::of(Ramp::Cyan, 0.5f + glow * 0.3f, 0.9f);
    addRod(m, base, tip, rng.uniform(1.8f, 3.2f), mt, Prim::Cone);
  }
  m.add(Prim::Sphere, {0, 1, 0}, {11, 3, 5}, mat::rough(Ramp::Stone, 0.4f, 0.1f));
  return m;
}

SpriteDef makeCrystal(Output& out) {
  SpriteDef s("sprJaskDodatek1", "scenery-Jask");
  s.note("crystal cluster standing on a floor; hot-spot at its foot");
  s.frames.push_back(atFoot(renderFrame(crystals(out.rng("jaskCrystal").next(), 0.3f), 40, 32, 20, 28)));
  return s;
}

SpriteDef makeCaveAnim(Output& out) {
  SpriteDef s("sprJaskAnim1", "scenery-Jask");
  s.note("glowing crystals, pulsing (for t_anim); hot-spot at the foot");
  // One seed is used for every frame, so the crystal shapes stay fixed while only the glow
  // changes.
  uint64_t seed = out.rng("jaskAnim").next();
  for (int k = 0; k < 6; ++k) {
    // One sine period over six frames: k 0..5 gives glow 0.5, 0.93, 0.93, 0.5, 0.07 and 0.07, so
    // the last frame leads smoothly back into the first.
    float glow = 0.5f + 0.5f * std::sin(k * kPi / 3);
    Frame f = renderFrame(crystals(seed, glow), 40, 32, 20, 28);
    LitBuffer halo(40, 32);
    // The sparks use seed + k, so they change on every frame.
    sparks(halo, 20, 14, 10 + glow * 3, 3, seed + k, Ramp::Cyan);
    blit(f.image, quantize(halo), 0, 0);
    s.frames.push_back(atFoot(f));
  }
  return s;
}

SpriteDef makeStalactite(Output& out) {
  SpriteDef s("sprJaskDodatek2", "scenery-Jask");
  s.note("stalactite hanging from a ceiling; hot-spot at its top");
  Model m;
  Rng rng(out.rng("stalactite").next());
  for (int i = 0; i < 3; ++i) {
    // Three cones at x -6, 0 and 6 point down (positive y) from a ceiling line at y 0, 14..30
    // long.
    float x = -6 + i * 6.0f, len = rng.uniform(14, 30);
    addRod(m, {x, 0, 0}, {x + rng.uniform(-2, 2), len, 0}, rng.uniform(3, 5), mat::rough(Ramp::Rock, 0.5f, 0.1f), Prim::Cone);
  }
  // A slight tilt about the x axis before rendering.
  Frame f = renderFrame(m.transformed(Mat3::rotX(10)), 30, 40, 15, 2);
  s.frames.push_back(atFoot(f));
  return s;
}

SpriteDef makeRockPile(Output& out) {
  SpriteDef s("sprJaskDodatek3", "scenery-Jask");
  s.note("pile of boulders on a floor; hot-spot at its foot");
  Image img(48, 24);
  Rng rng(out.rng("rockPile").next());
  for (int i = 0; i < 6; ++i) {
    RockShape r;
    float size = rng.uniform(5, 9);
    r.radius = {size, size * 0.8f, size};
    r.seed = rng.next();
    // Each stone's square is twice its size plus 4, so sizes 5..9 give squares of 14..22 pixels.
    Image stone = renderRock(r, static_cast<int>(size * 2 + 4), static_cast<int>(size * 2 + 4));
    // Each stone's bottom sits on the image floor or is lifted by a small random amount; later
    // stones overlap earlier ones.
    blit(img, stone, rng.range(0, 48 - stone.width()), 24 - stone.height() - rng.range(0, 3));
  }
  // Anchored at the bottom centre of the 48 x 24 image.
  s.add(img, 24, 24);
  return s;
}

// Seven fronds fan out from -70 degrees in 23-degree steps, up to 68 degrees plus jitter, all
// rooted at (20, 27) at the bottom centre.
Image fern(uint64_t seed, float sway) {
  Image img(40, 28);
  Rng rng(seed);
  for (int f = 0; f < 7; ++f) {
    float a = radians(-70 + f * 23.0f + rng.uniform(-8, 8));
    float len = rng.uniform(12, 22);
    for (int t = 0; t < len; ++t) {
      // The bend grows with t squared and pulls the frond down. At t 20 it is 4.8, and times 6
      // that gives about 29 pixels of droop.
      float bend = t * t * 0.012f;
      // sway shifts each frond sideways by 0.05 per step; makeFern passes 0.
      float x = 20 + std::sin(a) * t + sway * t * 0.05f, y = 27 - std::cos(a) * t + bend * 6;
      img.set(static_cast<int>(x), static_cast<int>(y), shade(Ramp::Jungle, 6 + t % 3));
      // Every third step adds a light leaflet to the upper right and a dark one to the upper left.
      if (t % 3 == 0) {
        img.set(static_cast<int>(x) + 1, static_cast<int>(y) - 1, shade(Ramp::Jungle, 9));
        img.set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, shade(Ramp::Jungle, 5));
      }
    }
  }
  outline(img, shade(Ramp::Jungle, 0));
  return img;
}

SpriteDef makeFern(Output& out) {
  SpriteDef s("sprDzgDodatek1", "scenery-Dzg");
  s.note("fern on a floor; hot-spot at its foot");
  s.add(fern(out.rng("fern").next(), 0), 20, 28);
  return s;
}

SpriteDef makeHangingVine(Output& out) {
  SpriteDef s("sprDzgDodatek2", "scenery-Dzg");
  s.note("vines hanging from a ceiling; hot-spot at their top");
  Image img(30, 70);
  Rng rng(out.rng("vine").next());
  for (int v = 0; v < 4; ++v) {
    // Four vines 7 pixels apart start at x 4, and each hangs 30..68 rows from the top edge.
    float x0 = 4 + v * 7.0f, len = rng.uniform(30, 68);
    for (int y = 0; y < len; ++y) {
      int x = static_cast<int>(x0 + std::sin(y * 0.15f + v) * 2);
      img.set(x, y, shade(Ramp::Jungle, 5 + (y / 3) % 2));
      // y % 8 == v % 8 staggers the leaves: vine 0 gets them on rows 0, 8, 16 and vine 1 on rows
      // 1, 9, 17.
      if (y % 8 == v % 8) fillEllipse(img, x + 2.5f, y + 0.5f, 2.5f, 1.4f, shade(Ramp::Jungle, 9));
    }
  }
  outline(img, shade(Ramp::Jungle, 0));
  s.add(img, 15, 0);
  return s;
}

SpriteDef makeFlower(Output&) {
  SpriteDef s("sprDzgDodatek3", "scenery-Dzg");
  s.note("big jungle flower on a floor; hot-spot at its foot");
  Model m;
  // The stem runs from the ground up to y -12, and the petals ring y -14 around a gold centre. A
  // leaf sits near the base.
  addRod(m, {0, 0, 0}, {1, -12, 0}, 1.2f, mat::of(Ramp::Jungle, 0.5f, 0.1f));
  for (int i = 0; i < 5; ++i) {
    float a = radians(i * 72.0f);
    // Five petals 72 degrees apart, each turned by its own angle about y so that it faces outward.
    m.add(Prim::Sphere, {1 + std::cos(a) * 4, -14 + std::sin(a) * 2, std::sin(a) * 3}, {3.5f, 1.5f, 2.5f},
          mat::of(Ramp::Red, 0.6f, 0.3f), Mat3::rotY(-i * 72.0f));
  }
  m.add(Prim::Sphere, {1, -15, -1}, {2, 1.5f, 2}, mat::of(Ramp::Gold, 0.8f, 0.4f));
  m.add(Prim::Sphere, {-3, -4, 0}, {4, 1.2f, 2}, mat::of(Ramp::Jungle, 0.55f, 0.1f), Mat3::rotZ(25));
  Frame f = renderFrame(m.transformed(Mat3::rotX(20)), 24, 24, 12, 22);
  s.frames.push_back(atFoot(f));
  return s;
}

SpriteDef makeFireflies(Output& out) {
  SpriteDef s("sprDzgAnim1", "scenery-Dzg");
  s.note("fireflies dancing (for t_anim); hot-spot at the centre of their swarm");
  Rng rng(out.rng("fireflies").next());
  // Each fly's phase, radius and speed are drawn once before the frames, so each fly keeps its own
  // path.
  float phase[8], radius[8], speed[8];
  for (int i = 0; i < 8; ++i) {
    phase[i] = rng.uniform(0, 6.28f);
    radius[i] = rng.uniform(4, 14);
    speed[i] = rng.uniform(0.5f, 1.5f);
  }
  for (int k = 0; k < 8; ++k) {
    LitBuffer buf(36, 28);
    for (int i = 0; i < 8; ++i) {
      // Each frame moves a fly on by speed times 45 degrees. The vertical sine runs 1.3 times
      // faster and at 0.6 of the radius, giving looping, flattened paths.
      float a = phase[i] + k * speed[i] * kPi / 4;
      glowEllipse(buf, 18 + std::cos(a) * radius[i], 14 + std::sin(a * 1.3f) * radius[i] * 0.6f, 1.3f, 1.3f, Ramp::Gold,
                  (i + k) % 3 ? 1.0f : 0.6f, 0.5f);
    }
    // Anchored at the buffer centre, around which the flies orbit.
    s.add(quantize(buf, 0.4f), 18, 14);
  }
  return s;
}

// Jungle leaves along one side of every location: placed at (0, 0) like the wall pieces.
Image sideLeaves(Side side, uint64_t seed) {
  // The image covers the whole room box, so room coordinates are shifted by room.left and room.top
  // when drawn.
  RoomShape room = ordinaryRoom();
  int w = room.right - room.left, h = room.bottom - room.top;
  Image img(w, h);
  Rng rng(seed);
  Noise noise(seed);
  auto leaf = [&](float x, float y, int level) {
    // The leaf radii are also drawn from rng, so each leaf uses up draws and any change in draw
    // order changes every later leaf.
    fillEllipse(img, x - room.left, y - room.top, rng.uniform(2, 3.5f), rng.uniform(1.2f, 2), shade(Ramp::Jungle, level));
    img.set(static_cast<int>(x - room.left) - 1, static_cast<int>(y - room.top) - 1, shade(Ramp::Jungle, level + 3));
  };
  for (int i = 0; i < 90; ++i) {
    float t = rng.uniform(0, 1);
    float x, y;
    switch (side) {
      // Side leaves fall within y -10..40. Their x runs from 2 pixels beyond the wall line to 8
      // pixels toward the room's middle.
      case Side::Right: x = room.wallRight - rng.uniform(-2, 8); y = -10 + t * 50; break;
      case Side::Left: x = room.wallLeft + rng.uniform(-2, 8); y = -10 + t * 50; break;
      // Top leaves span x -10..330 and droop up to 18 more pixels where the noise is positive.
      case Side::Top: x = -10 + t * 340; y = room.ceiling + rng.uniform(-2, 6) + std::max(0.0f, noise.at(x * 0.05f, 1)) * 18; break;
      default: x = -10 + t * 340; y = room.floor - rng.uniform(-2, 7); break;
    }
    // No top leaves fall over the top opening and its 6-pixel margins.
    if (side == Side::Top && x > kTopGapLeft - 6 && x < kTopGapRight + 6) continue;
    // For bottom leaves, chance is drawn only inside the gap range, so leaves elsewhere use no
    // extra draw.
    if (side == Side::Bottom && x > kTopGapLeft - 6 && x < kTopGapRight + 6 && rng.chance(0.7f)) continue;
    // The fill level is 4 plus range(0, 5), and the highlight pixel is 3 levels lighter.
    leaf(x, y, 4 + rng.range(0, 5));
  }
  // Vines dropping from the side walls' upper part.
  if (side == Side::Right || side == Side::Left)
    for (int v = 0; v < 3; ++v) {
      // Three vines 5 pixels apart step inward from the wall.
      float x0 = (side == Side::Right ? room.wallRight - 4 - v * 5 : room.wallLeft + 4 + v * 5);
      float len = rng.uniform(30, 55);
      // Vines hang from room y 0 for 30..55 rows, drawn at image row y - room.top.
      for (int y = 0; y < len; ++y) img.set(static_cast<int>(x0 - room.left + std::sin(y * 0.2f + v) * 2), y - room.top, shade(Ramp::Jungle, 5));
    }
  outline(img, shade(Ramp::Jungle, 0));
  return img;
}

SpriteDef sideDecoration(const char* name, Side side, uint64_t seed) {
  SpriteDef s(name, "scenery-Dzg");
  s.note(std::string("jungle leaves along the side \"") + sideKeywords(side) + "\"; placed at (0, 0); pass-through (no class)");
  RoomShape room = ordinaryRoom();
  // The anchor is minus the room box's top-left corner, so placing the sprite at (0, 0) lines the
  // image up with room coordinates.
  Frame f{sideLeaves(side, seed), -room.left, -room.top, 0};
  trimFrame(f);
  s.frames.push_back(f);
  return s;
}
// Each side uses its own rng name, so each gets different leaves.
SpriteDef makeDodP(Output& o) { return sideDecoration("sprDzgDodP1", Side::Right, o.rng("dodP").next()); }
SpriteDef makeDodL(Output& o) { return sideDecoration("sprDzgDodL1", Side::Left, o.rng("dodL").next()); }
SpriteDef makeDodG(Output& o) { return sideDecoration("sprDzgDodG1", Side::Top, o.rng("dodG").next()); }
SpriteDef makeDodD(Output& o) { return sideDecoration("sprDzgDodD1", Side::Bottom, o.rng("dodD").next()); }

Material steel(float base = 0.5f) { return mat::of(Ramp::Metal, base, 0.4f); }

SpriteDef makePipes(Output&) {
  SpriteDef s("sprBazaDodatek1", "scenery-Baza");
  s.note("pipes under a ceiling; hot-spot at their top centre");
  Model m;
  // Three 80-wide pipes at y 3, 8 and 13, each with a slightly higher material base down the
  // stack, plus brackets at x -30, 0 and 30.
  for (int i = 0; i < 3; ++i) addRod(m, {-40, 3.0f + i * 5, 0}, {40, 3.0f + i * 5, 0}, 2.2f, steel(0.45f + i * 0.05f));
  for (float x : {-30.0f, 0.0f, 30.0f}) m.add(Prim::Box, {x, 8, -1}, {2, 8, 3}, mat::of(Ramp::Gold, 0.5f, 0.3f));
  m.add(Prim::Cylinder, {18, 13, -2}, {3, 1, 3}, mat::of(Ramp::Red, 0.55f, 0.3f), Mat3::rotX(90));
  Frame f = renderFrame(m, 90, 22, 45, 0);
  s.frames.push_back(atFoot(f));
  return s;
}

SpriteDef makeCrate(Output&) {
  SpriteDef s("sprBazaDodatek2", "scenery-Baza");
  s.note("stacked supply crates on a floor; hot-spot at their foot");
  Model m;
  // Two crates side by side and a smaller one at y -19, above the left crate, since up is negative
  // y.
  m.add(Prim::Box, {-6, -7, 0}, {8, 7, 7}, mat::of(Ramp::Moss, 0.5f, 0.2f));
  m.add(Prim::Box, {9, -6, 0}, {6, 6, 6}, mat::of(Ramp::Wood, 0.5f, 0.2f));
  m.add(Prim::Box, {-3, -19, 0}, {6, 5, 6}, mat::of(Ramp::Moss, 0.55f, 0.2f));
  Frame f = renderFrame(m.transformed(obliqueView(20)), 40, 34, 20, 32);
  s.frames.push_back(atFoot(f));
  return s;
}

// phase changes only the lights; the model is rebuilt and rendered the same way on every call.
Image console(int phase) {
  Model m;
  m.add(Prim::Box, {0, -10, 0}, {14, 10, 6}, steel(0.45f));
  m.add(Prim::Box, {0, -17, -6.5f}, {11, 3, 0.5f}, mat::of(Ramp::Sky, 0.3f, 0.8f));
  Frame f = renderFrame(m.transformed(obliqueView(15)), 36, 26, 18, 24);
  static const Ramp lights[4] = {Ramp::Red, Ramp::Toxic, Ramp::Gold, Ramp::Cyan};
  for (int i = 0; i < 6; ++i) {
    // A light is off when (i + phase) is divisible by 3. The top row uses 13 when on and 4 when
    // off; the bottom row uses 4 when on and 12 when off, each row with its own colour order.
    bool on = ((i + phase) % 3) != 0;
    f.image.set(8 + i * 4, 12, shade(lights[(i + phase) % 4], on ? 13 : 4));
    f.image.set(8 + i * 4, 16, shade(lights[(i * 3 + phase) % 4], on ? 4 : 12));
  }
  return f.image;
}

SpriteDef makeConsole(Output&) {
  SpriteDef s("sprBazaDodatek3", "scenery-Baza");
  s.note("control console on a floor; hot-spot at its foot");
  // Phase 0 matches the first frame of the animated console.
  s.add(console(0), 18, 24);
  trimFrame(s.frames.back());
  return s;
}

SpriteDef makeBaseAnim(Output&) {
  SpriteDef s("sprBazaAnim1", "scenery-Baza");
  s.note("control console with blinking lights (for t_anim); hot-spot at its foot");
  for (int k = 0; k < 6; ++k) {
    s.add(console(k), 18, 24);
    trimFrame(s.frames.back());
  }
  return s;
}

SpriteDef makeArenaAnim(Output&) {
  SpriteDef s("sprArenaAnim1", "scenery-Arena");
  s.note("an eye in the lair's wall, opening and closing (for t_anim); hot-spot at the centre");
  for (int k = 0; k < 6; ++k) {
    // sin of k times 36 degrees gives 0, 0.59, 0.95, 0.95, 0.59 and 0: the eye is shut in the
    // first and last frames and widest in the middle.
    float open = std::sin(k * kPi / 5);
    Model m;
    m.add(Prim::Sphere, {0, 0, 0}, {10, 8, 6}, mat::rough(Ramp::Violet, 0.4f, 0.1f));
    // The heights of the gold sphere and the small dark sphere grow with open, at 5 and 3 pixels
    // per unit.
    m.add(Prim::Sphere, {0, 0, -4}, {7, 1 + open * 5, 3}, mat::of(Ramp::Gold, 0.7f, 0.6f));
    m.add(Prim::Sphere, {0, 0, -6}, {2, 1 + open * 3, 1}, mat::of(Ramp::Grey, 0.05f, 0));
    Frame f = renderFrame(m, 28, 24, 14, 12);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

}  // namespace

// Each entry pairs a sprite name and theme with a suggested walls line that starts with the same
// name, and with the function that builds it.
std::vector<DecorationSpec> decorationSpecs() {
  return {
      {"sprJaskDodatek1", Theme::Cave, "sprJaskDodatek1 dodatki_plane t_zero x=60 y=186", makeCrystal},
      {"sprJaskDodatek2", Theme::Cave, "sprJaskDodatek2 dodatki_plane t_zero x=250 y=8", makeStalactite},
      {"sprJaskDodatek3", Theme::Cave, "sprJaskDodatek3 dodatki_plane t_zero x=240 y=186", makeRockPile},
      {"sprJaskAnim1", Theme::Cave, "sprJaskAnim1 dodatki_plane t_anim x=80 y=186 s=0 aux1=2", makeCaveAnim},
      {"sprDzgDodatek1", Theme::Jungle, "sprDzgDodatek1 dodatki_plane t_zero x=70 y=186", makeFern},
      {"sprDzgDodatek2", Theme::Jungle, "sprDzgDodatek2 dodatki_plane t_zero x=250 y=10", makeHangingVine},
      {"sprDzgDodatek3", Theme::Jungle, "sprDzgDodatek3 dodatki_plane t_zero x=240 y=186", makeFlower},
      {"sprDzgAnim1", Theme::Jungle, "sprDzgAnim1 dodatki_plane t_anim x=160 y=100 s=0 aux1=1", makeFireflies},
      {"sprDzgDodP1", Theme::Jungle, "sprDzgDodP1 dodatki_plane t_zero cRigcht x=0 y=0", makeDodP},
      {"sprDzgDodL1", Theme::Jungle, "sprDzgDodL1 dodatki_plane t_zero CLeft x=0 y=0", makeDodL},
      {"sprDzgDodG1", Theme::Jungle, "sprDzgDodG1 dodatki_plane t_zero CUp x=0 y=0", makeDodG},
      {"sprDzgDodD1", Theme::Jungle, "sprDzgDodD1 dodatki_plane t_zero CDown x=0 y=0", makeDodD},
      {"sprBazaDodatek1", Theme::Base, "sprBazaDodatek1 dodatki_plane t_zero x=60 y=12", makePipes},
      {"sprBazaDodatek2", Theme::Base, "sprBazaDodatek2 dodatki_plane t_zero x=250 y=186", makeCrate},
      {"sprBazaDodatek3", Theme::Base, "sprBazaDodatek3 dodatki_plane t_zero x=70 y=186", makeConsole},
      {"sprBazaAnim1", Theme::Base, "sprBazaAnim1 dodatki_plane t_anim x=240 y=186 s=0 aux1=3", makeBaseAnim},
      {"sprArenaAnim1", Theme::Arena, "sprArenaAnim1 dodatki_plane t_anim x=40 y=120 s=3 aux1=2", makeArenaAnim},
  };
}

}  // namespace assetgen
