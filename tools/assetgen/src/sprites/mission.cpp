// Mission objects: keys and their stand, monks, pilots, generators, check-points and their arrows,
// the gates and their parts, and the banner.
#include <cmath>

#include "gfx/draw2d.h"
#include "gfx/effects.h"
#include "gfx/text_art.h"
#include "sprites/common.h"
#include "sprites/figures.h"
#include "sprites/groups.h"
#include "sprites/ui_kit.h"

namespace assetgen {
namespace {

// Ramp per key number; makeBramaKeyMask draws hole k in the same ramp, so key and hole colours
// stay matched.
const Ramp kKeyRamps[3] = {Ramp::Gold, Ramp::Cyan, Ramp::Red};

Model keyModel(Ramp ramp) {
  Model m;
  Material metal = mat::of(ramp, 0.6f, 0.6f);
  // The bow is a cylinder turned 90 degrees about X, with a smaller grey one at z -0.3 forming its
  // hole.
  m.add(Prim::Cylinder, {-3, 0, 0}, {3.2f, 0.9f, 3.2f}, metal, Mat3::rotX(90));
  m.add(Prim::Cylinder, {-3, 0, -0.3f}, {1.3f, 1.2f, 1.3f}, mat::of(Ramp::Grey, 0.1f, 0), Mat3::rotX(90));
  // A shaft to the right of the bow, then two teeth hanging off it.
  m.add(Prim::Box, {2, 0, 0}, {4, 0.9f, 0.8f}, metal);
  m.add(Prim::Box, {4.5f, 1.8f, 0}, {0.8f, 1.2f, 0.8f}, metal);
  m.add(Prim::Box, {2.6f, 1.5f, 0}, {0.7f, 0.9f, 0.8f}, metal);
  return m;
}

// k indexes both tables without a check, so only 0, 1 and 2 are valid.
SpriteDef makeKey(int k) {
  static const char* names[3] = {"sprKey1", "sprKey2", "sprKey3"};
  SpriteDef s(names[k], "mission");
  s.note("key " + std::to_string(k + 1) + ", spinning, looping; hot-spot at the centre");
  for (int f = 0; f < 8; ++f) {
    // Eight frames turn the key in 22.5-degree steps about Y from -45 to 112.5, combined with a
    // fixed -35 rotation about Z; together they cover 157.5 degrees, not a full turn.
    Model m = keyModel(kKeyRamps[k]).transformed(Mat3::rotY(f * 22.5f - 45) * Mat3::rotZ(-35));
    Frame fr = renderFrame(m, 15, 15, 7, 7);
    // A white glint pixel at (10, 3) on frames 0 and 4 only.
    if (f == 0 || f == 4) fr.image.set(10, 3, kWhite);
    s.frames.push_back(fr);
  }
  return s;
}
SpriteDef makeKey1(Output&) { return makeKey(0); }
SpriteDef makeKey2(Output&) { return makeKey(1); }
SpriteDef makeKey3(Output&) { return makeKey(2); }

// A stone or metal pedestal; hot-spot top centre when something stands on it, else bottom centre.
Image pedestal(int w, int h, Ramp ramp) {
  // Three stacked bevelled boxes: a slab over rows 1..3, a body inset 3 px on rows 4..h - 5, and a
  // base on the last rows. For 28 x 22 the body is {3, 4, 22, 14}.
  Image img(w, h);
  bevelBox(img, {1, 1, w - 2, 3}, ramp, 9);
  bevelBox(img, {3, 4, w - 6, h - 8}, ramp, 7);
  bevelBox(img, {1, h - 4, w - 2, 3}, ramp, 8);
  return img;
}

SpriteDef makeKeyPodstawa(Output&) {
  SpriteDef s("sprKeyPodstawa", "mission");
  s.note("key stand, placed at (160,185); hot-spot bottom centre on the floor");
  Image img = pedestal(28, 22, Ramp::Metal);
  LitBuffer glow(28, 22);
  // A gold glow across the top slab.
  glowEllipse(glow, 14, 2, 9, 2, Ramp::Gold, 0.95f, 0.6f);
  blit(img, quantize(glow), 0, 0);
  // Hot-spot (14, 22): bottom centre, one row below the image.
  s.add(img, 14, 22);
  return s;
}

// Origin at half the width and the full height, one row below the last pixel.
Frame onFeet(Image img) { return {img, img.width() / 2, img.height(), 0}; }

SpriteDef figureSprite(const char* name, const FigureLook& look, const std::string& note) {
  SpriteDef s(name, "mission");
  s.note(note);
  // Six frames sample the figure's pose at 0, 0.2, ..., 1; the note's ping-pong plays them back
  // and forth.
  for (int k = 0; k < 6; ++k) s.frames.push_back(onFeet(figure(look, k / 5.0f)));
  return s;
}

// FigureLook is filled by position: two ramps and two flags, both set for the monk and both clear
// for the pilot.
FigureLook monk() { return {Ramp::Wood, Ramp::Gold, true, true}; }
FigureLook pilot() { return {Ramp::Fire, Ramp::Metal, false, false}; }

SpriteDef makeMnich(Output&) { return figureSprite("sprMnich1", monk(), "monk waving, ping-pong; hot-spot at the feet"); }
SpriteDef makePilot(Output&) { return figureSprite("sprPilot", pilot(), "stranded pilot waving, ping-pong; hot-spot at the feet"); }

SpriteDef takenSprite(const char* name, const FigureLook& look) {
  SpriteDef s(name, "mission");
  s.note("being beamed away (drawn fading out); hot-spot at the feet");
  for (int k = 0; k < 4; ++k) {
    Image img(17, 24);
    LitBuffer beam(17, 24);
    // The beam alternates between width 10 and 12 from frame to frame.
    glowLine(beam, {8.5f, 0}, {8.5f, 24}, 10 + k % 2 * 2, Ramp::Cyan, 0.85f, 0.4f);
    blit(img, quantize(beam, 0.6f), 0, 0);
    Image fig = figure(look, 1);
    // Every non-zero cell of the figure is passed through shifted(p, 3); zero cells stay empty.
    for (auto& p : fig.cells())
      if (p) p = shifted(p, 3);
    // The figure rises one row per frame, blitted at y 9, 8, 7, 6.
    blit(img, fig, 3, 9 - k);
    // Hot-spot (8, 24): the bottom row, at the middle of the 17-px-wide image (17 / 2 = 8).
    s.add(img, 8, 24);
  }
  return s;
}
SpriteDef makeMnichZabierany(Output&) { return takenSprite("sprMnichZabierany", monk()); }
SpriteDef makePilotZabierany(Output&) { return takenSprite("sprPilotZabierany", pilot()); }

SpriteDef standSprite(const char* name, Ramp ramp) {
  SpriteDef s(name, "mission");
  s.note("stand under the figure; hot-spot top centre, where the figure's feet are");
  // Hot-spot (10, 0) is the top centre, where the figure's feet go.
  s.add(pedestal(20, 12, ramp), 10, 0);
  return s;
}
SpriteDef makeMnichPod(Output&) { return standSprite("sprMnichPod1", Ramp::Stone); }
SpriteDef makePilotPod(Output&) { return standSprite("sprPilotPod", Ramp::Metal); }

Model generatorModel(bool broken) {
  Model m;
  Material metal = mat::of(Ramp::Metal, 0.5f, 0.35f);
  m.add(Prim::Box, {0, -3, 0}, {12, 3, 8}, metal);
  addRod(m, {0, -6, 0}, {0, -24, 0}, 7, mat::of(Ramp::Steel, 0.5f, 0.4f));
  // Three rings on the column at y -10, -16 and -22.
  for (float y : {-10.0f, -16.0f, -22.0f}) m.add(Prim::Cylinder, {0, y, 0}, {8, 1, 8}, metal);
  // A running generator has a glowing cyan core on top; a destroyed one has a tilted grey block in
  // its place.
  if (!broken) {
    m.add(Prim::Sphere, {0, -28, 0}, {5, 5, 5}, mat::glow(Ramp::Cyan, 0.9f));
  } else {
    m.add(Prim::Box, {3, -25, 0}, {4, 2, 3}, mat::of(Ramp::Grey, 0.25f, 0), Mat3::rotZ(30));
  }
  return m;
}

SpriteDef makeGenerator(Output&) {
  SpriteDef s("sprGenerator", "mission");
  s.note("0 running, 1 destroyed; hot-spot at the bottom centre");
  for (bool broken : {false, true}) {
    // The 34 x 40 canvas puts the hot-spot at (17, 37), three rows above the bottom, with the
    // model tilted 15 degrees about X.
    Frame f = renderFrame(generatorModel(broken).transformed(Mat3::rotX(15)), 34, 40, 17, 37);
    if (!broken) {
      // The two arcs spring from (17, 6) and exist only on the running frame; trimming follows, so
      // they are kept.
      LitBuffer arcs(34, 40);
      glowLine(arcs, {17, 6}, {8, 1}, 1.5f, Ramp::Cyan, 1.0f, 0.8f);
      glowLine(arcs, {17, 6}, {27, 2}, 1.5f, Ramp::Cyan, 1.0f, 0.8f);
      blit(f.image, quantize(arcs), 0, 0);
    }
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeSaver(Output&) {
  SpriteDef s("sprSaver", "mission");
  s.note("check-point beacon: 0 idle (red), 1 active (green); hot-spot at the bottom centre");
  // Frame order follows the light colour: red is frame 0 and green frame 1.
  for (Ramp light : {Ramp::Red, Ramp::Toxic}) {
    Model m;
    m.add(Prim::Box, {0, -2, 0}, {8, 2, 5}, mat::of(Ramp::Metal, 0.5f));
    addRod(m, {0, -3, 0}, {0, -22, 0}, 2.2f, mat::of(Ramp::Steel, 0.55f, 0.4f));
    m.add(Prim::Sphere, {0, -25, 0}, {4, 4, 4}, mat::glow(light, 0.85f));
    Frame f = renderFrame(m.transformed(Mat3::rotX(15)), 24, 34, 12, 32);
    LitBuffer halo(24, 34);
    glowEllipse(halo, 12, 7, 2, 2, Ramp::Grey, 1.0f, 1.0f);
    // The halo is blitted one pixel left, so its centre lands at x 11 rather than 12.
    blit(f.image, quantize(halo), -1, 0);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Direction arrows on the middle plane: a holographic chevron pulsing.
SpriteDef arrowSprite(const char* name, Ramp ramp, float scale) {
  SpriteDef s(name, "mission");
  s.note("direction arrow, ping-pong over frames 0..7; hot-spot at the centre");
  for (int k = 0; k < 8; ++k) {
    LitBuffer buf(40, 24);
    // Every frame shifts the chevrons right by half a pixel, 3.5 px over the eight frames.
    float shift = k * 1.0f;
    for (int c = 0; c < 3; ++c) {
      float x = 8 + c * 9 + shift * 0.5f;
      // Brightness rises from the first chevron to the third (0.4, 0.6, 0.8) and by 0.05 per
      // frame.
      float v = 0.4f + 0.2f * c + 0.05f * k;
      // Each chevron is two lines meeting at a point 7 * scale to the right at y 12. With scale 1
      // the arms start at y 8 and 16; with scale 0.8 they start at 7.2 and 16.8 and the tip is
      // only 5.6 out.
      glowLine(buf, {x, 4 * scale + 4}, {x + 7 * scale, 12}, 3 * scale, ramp, v, v * 0.6f);
      glowLine(buf, {x + 7 * scale, 12}, {x, 20 - 4 * scale}, 3 * scale, ramp, v, v * 0.6f);
    }
    // Hot-spot (20, 12) is the centre of the 40 x 24 buffer.
    s.add(quantize(buf, 0.6f), 20, 12);
  }
  return s;
}
SpriteDef makeKierunek(Output&) { return arrowSprite("sprSaverKierunek", Ramp::Toxic, 1.0f); }
SpriteDef makeKierunekA(Output&) { return arrowSprite("sprSaverKierunekA", Ramp::Jungle, 0.8f); }

// The key gate: a blast door hanging from its top centre; key holes 137 px below the top.
SpriteDef makeBramaKey(Output&) {
  SpriteDef s("sprBramaKey", "mission");
  s.note("key gate, hot-spot at the top centre; the three key holes sit at (-27, +137)");
  Image img(60, 200);
  bevelBox(img, {2, 0, 56, 200}, Ramp::Steel, 6);
  // Eight panels, every 24 rows from y 8 to 176.
  for (int y = 8; y < 196; y += 24) bevelBox(img, {6, y, 48, 20}, Ramp::Steel, 7);
  hazardStripes(img, {6, 2, 48, 5});
  hazardStripes(img, {6, 190, 48, 6});
  // The lock panel behind the holes.
  bevelBox(img, {1, 133, 40, 18}, Ramp::Metal, 3, false);
  // Rivets on both sides every 40 rows: y 20, 60, 100, 140, 180.
  for (int y = 20; y < 190; y += 40) {
    img.set(4, y, shade(Ramp::Metal, 13));
    img.set(55, y, shade(Ramp::Metal, 13));
  }
  s.add(img, 30, 0);
  return s;
}

SpriteDef makeBramaKeyMask(Output&) {
  SpriteDef s("sprBramaKeyMask", "mission");
  s.note("frame k: the hole of key k, each at its own place on the lock panel");
  for (int k = 0; k < 3; ++k) {
    Image img(38, 14);
    // Every frame is the same 38 x 14 canvas with origin (0, 0) and only hole k drawn, at x 2, 14
    // or 26, so each hole keeps its own offset.
    int x = 2 + k * 12;
    bevelBox(img, {x, 2, 10, 10}, kKeyRamps[k], 4, false);
    // Inside each hole sits a key-coloured plate with a black slot.
    fillRect(img, x + 3, 4, 4, 6, shade(kKeyRamps[k], 12));
    fillRect(img, x + 4, 5, 2, 4, kBlack);
    Frame f{img, 0, 0, 0};
    s.frames.push_back(f);
  }
  return s;
}

// Monk gate: a temple arch at (160, 130) with two pillars beside it.
SpriteDef makeMnichBrama(Output&) {
  SpriteDef s("sprMnichBrama", "mission");
  s.note("monk gate (temple arch), hot-spot at the centre");
  Image img(160, 100);
  // The arch mask starts full (1), then an ellipse centred on the bottom edge at (80, 100) with
  // radii 48 x 70 is cleared to 0, leaving an opening that reaches up to y 30.
  Mask arch(160, 100);
  fillRect(arch, 0, 0, 160, 100, 1);
  fillEllipse(arch, 80, 100, 48, 70, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x)
      if (arch.at(x, y)) {
        // Mortar joints run along every 12th row and every 18th column, with the columns shifted 9
        // per course so the blocks alternate; for example (9, 13) is a joint since 9 + 9 = 18.
        bool joint = (y % 12 == 0) || ((x + (y / 12) * 9) % 18 == 0);
        // The ternary binds as joint ? 4 : (8 + ... - y / 40). Non-joint stone is shade 8, plus 1
        // where 7x + 3y is divisible by 5, darkening by one at rows 40 and 80.
        img.at(x, y) = shade(Ramp::Stone, joint ? 4 : 8 + ((x * 7 + y * 3) % 5 == 0 ? 1 : 0) - y / 40);
      }
  // A bevelled band across the top 12 rows, with a gold keystone at (80, 6).
  bevelFrame(img, {0, 0, 160, 12}, Ramp::Stone, 2);
  fillEllipse(img, 80, 6, 6, 4, shade(Ramp::Gold, 12));
  // Hot-spot (80, 50) is the centre of the 160 x 100 image.
  s.add(img, 80, 50);
  return s;
}

SpriteDef makeSd1(Output&) {
  SpriteDef s("SprS_d1", "mission");
  s.note("side pillar of the monk gate, hot-spot at the centre");
  Image img(24, 130);
  bevelBox(img, {2, 0, 20, 130}, Ramp::Stone, 8);
  // Nine blocks every 14 rows from y 10 to 122, under a wider cap over the top 8 rows.
  for (int y = 10; y < 130; y += 14) bevelBox(img, {4, y, 16, 10}, Ramp::Stone, 7);
  bevelBox(img, {0, 0, 24, 8}, Ramp::Stone, 10);
  s.add(img, 12, 65);
  return s;
}

SpriteDef makeMnichBramaMnich(Output&) {
  SpriteDef s("sprMnichBramaMnich1", "mission");
  s.note("frame k: k + 1 rescued monks standing in a row; hot-spot at the centre of their feet");
  // One figure image at pose 0 is made once and reused for every monk.
  Image one = figure(monk(), 0);
  for (int k = 0; k < 5; ++k) {
    // The canvas stays 60 x 15 with hot-spot (30, 15) in every frame; monks are added left to
    // right at x 0, 12, 24, 36, 48.
    Image img(5 * 12, 15);
    for (int i = 0; i <= k; ++i) blit(img, one, i * 12, 0);
    s.add(img, 30, 15);
  }
  return s;
}

SpriteDef makeBramaDefault(Output&) {
  SpriteDef s("sprBramaDefault", "mission");
  s.note("gate of the pilot and generator missions: the frame; hot-spot at the top centre");
  Image img(40, 200);
  // Two posts 10 px wide at x 2 and 28, each with ten cyan lights every 20 rows from y 6 to 186.
  bevelBox(img, {2, 0, 10, 200}, Ramp::Metal, 7);
  bevelBox(img, {28, 0, 10, 200}, Ramp::Metal, 7);
  for (int y = 6; y < 200; y += 20) {
    fillRect(img, 4, y, 6, 3, shade(Ramp::Cyan, 10));
    fillRect(img, 30, y, 6, 3, shade(Ramp::Cyan, 10));
  }
  s.add(img, 20, 0);
  return s;
}

SpriteDef makeBramaDefaultA(Output&) {
  SpriteDef s("sprBramaDefaultA", "mission");
  s.note("the gate's energy curtain, animated; hot-spot at the top centre");
  for (int k = 0; k < 4; ++k) {
    LitBuffer buf(16, 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 16; ++x) {
        // v swings between about -0.05 and 0.85; the first wave is offset by 6k rows, the second
        // by -9k.
        float v = 0.4f + 0.25f * std::sin((y + k * 6) * 0.35f + x * 0.3f) + 0.2f * std::sin((y - k * 9) * 0.11f);
        // Where v is below 0.35, pixels with odd x + y are skipped, leaving a checkerboard in the
        // dim parts.
        if (v < 0.35f && (x + y) % 2) continue;
        Texel& t = buf.at(x, y);
        t.opaque = true;
        t.ramp = Ramp::Cyan;
        t.value = v;
      }
    // Hot-spot (8, 0): top centre of the 16-wide curtain.
    s.add(quantize(buf, 0.6f), 8, 0);
  }
  return s;
}

// "MISJA WYKONANA" cut through the middle. The halves stop at y 95 and 105; their hot-spots sit five
// rows inside the cut, so the two halves meet exactly at y 100.
SpriteDef makeMissionComplete(Output&) {
  SpriteDef s("sprMissionComplete", "mission");
  s.note("0 upper half, 1 lower half of the banner; 320 wide, meeting at y 100");
  // The text art is static, built on the first call and reused after.
  static const TextArt art;
  Image band(320, 64);
  for (int y = 4; y < 60; ++y)
    for (int x = 0; x < 320; ++x) band.at(x, y) = shade(Ramp::Sky, 3 + ((x / 2 + y) % 7 == 0 ? 1 : 0));
  // The gold bars over rows 0..5 and 58..63 overlap the sky at rows 4..5 and 58..59.
  bevelBox(band, {0, 0, 320, 6}, Ramp::Gold, 9);
  bevelBox(band, {0, 58, 320, 6}, Ramp::Gold, 9);
  TextStyle st;
  st.size = 30;
  st.ramp = Ramp::Gold;
  st.top = 15;
  st.bottom = 7;
  st.shadow = 2;
  paintTextCentred(band, art, 160, 44, "MISJA WYKONANA", st);
  // The upper half is rows 0..31 with hot-spot (0, 27); drawn at y 95, its cut edge at row 32
  // lands at 95 - 27 + 32 = 100. The lower half is rows 32..63 with hot-spot (0, 5); drawn at y
  // 105, its top lands at 100.
  s.add(crop(band, {0, 0, 320, 32}), 0, 27);
  s.add(crop(band, {0, 32, 320, 32}), 0, 5);
  return s;
}

}  // namespace

void addMissionSprites(JobList& jobs) {
  // Each name repeats the SpriteDef name its maker sets.
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprKey1", makeKey1}, {"sprKey2", makeKey2}, {"sprKey3", makeKey3}, {"sprKeyPodstawa", makeKeyPodstawa},
           {"sprMnich1", makeMnich}, {"sprMnichPod1", makeMnichPod}, {"sprMnichZabierany", makeMnichZabierany},
           {"sprPilot", makePilot}, {"sprPilotPod", makePilotPod}, {"sprPilotZabierany", makePilotZabierany},
           {"sprGenerator", makeGenerator}, {"sprSaver", makeSaver}, {"sprSaverKierunek", makeKierunek},
           {"sprSaverKierunekA", makeKierunekA}, {"sprBramaKey", makeBramaKey}, {"sprBramaKeyMask", makeBramaKeyMask},
           {"sprMnichBrama", makeMnichBrama}, {"SprS_d1", makeSd1}, {"sprMnichBramaMnich1", makeMnichBramaMnich},
           {"sprBramaDefault", makeBramaDefault}, {"sprBramaDefaultA", makeBramaDefaultA},
           {"sprMissionComplete", makeMissionComplete}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
