// Patrol ships: the barrel ship, the saucer, the repairers, the flies, the spike ship, the drill
// copter, the stinker with its bomb, and the saw ship. Hot-spots at the centre; CSA.
#include <cmath>

#include "gfx/effects.h"
#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/ship_frames.h"

namespace assetgen {
namespace {

Material steel(float base = 0.55f) { return mat::of(Ramp::Metal, base, 0.35f); }

// The barrel ship: a heavy hull with a cannon under its nose; the cannon's tip is 14 px ahead of the
// centre, 3 px down, so its shots (x - 15, y + 3) leave it cleanly.
Model barrelShip(float phase) {
  Model m;
  Material hull = mat::of(Ramp::Violet, 0.5f, 0.35f);
  m.add(Prim::Sphere, {3, -1, 0}, {12, 6, 7}, hull);
  m.add(Prim::Sphere, {-2, -5, 0}, {5, 2.5f, 3}, mat::glass());
  addRod(m, {2, 3, 0}, {-13, 3, 0}, 2.4f, steel(0.5f));
  addRod(m, {-9, 3, 0}, {-13.5f, 3, 0}, 3.1f, steel(0.4f));
  for (float side : {-1.0f, 1.0f}) {
    addRod(m, {4, 1, side * 7}, {16, 1, side * 7}, 2.6f, steel());
    m.add(Prim::Sphere, {16.5f, 1, side * 7}, {1, 2, 2}, mat::glow(Ramp::Fire, 0.6f + 0.3f * phase));
  }
  m.add(Prim::Box, {12, -7, 0}, {3.5f, 3, 0.8f}, hull, Mat3::rotZ(-25));
  return m;
}

SpriteDef makeLufa(Output&) {
  SpriteDef s("sprStatekLufa", "ships");
  ModelAt model = barrelShip;
  s.note("0..5 facing right (drawn mirrored, stored pointing left), ping-pong");
  addFlight(s, model, 6);
  s.note("6..16 turn: front views, shared by both turn directions");
  addFrontTurn(s, model, 11);
  s.note("17..22 facing left, ping-pong");
  addFlight(s, model, 6);
  return s;
}

// The saucer: round, symmetric, its rim lights chasing round; 12 frames loop.
SpriteDef makeUfo(Output&) {
  SpriteDef s("sprStatekUfo", "ships");
  s.note("saucer, looping (starts at 10 facing right); hot-spot at the centre");
  for (int k = 0; k < 12; ++k) {
    Model m;
    m.add(Prim::Sphere, {0, 0, 0}, {15, 3.6f, 15}, mat::of(Ramp::Metal, 0.55f, 0.5f));
    m.add(Prim::Sphere, {0, -3, 0}, {7, 5, 7}, mat::of(Ramp::Cyan, 0.5f, 0.8f));
    m.add(Prim::Sphere, {0, 2.5f, 0}, {8, 2.5f, 8}, mat::of(Ramp::Metal, 0.35f, 0.2f));
    for (int i = 0; i < 8; ++i) {
      float a = radians(i * 45.0f + k * 7.5f);
      bool lit = (i + k) % 4 == 0;
      m.add(Prim::Sphere, {std::cos(a) * 13.5f, 0.5f, std::sin(a) * 13.5f}, {1.4f, 1.4f, 1.4f},
            mat::glow(lit ? Ramp::Gold : Ramp::Red, lit ? 0.95f : 0.5f));
    }
    Frame f = renderFrame(m.transformed(Mat3::rotX(18)), 40, 30, 20, 15);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// The repairer: a yellow work craft whose claw opens and closes as it flies.
Model repairer(float phase, bool plain) {
  Model m;
  Material hull = mat::of(plain ? Ramp::Steel : Ramp::Gold, 0.5f, 0.35f);
  m.add(Prim::Box, {3, -1, 0}, {10, 5, 6}, hull);
  m.add(Prim::Sphere, {-6, -2, 0}, {6, 5, 5.5f}, hull);
  m.add(Prim::Sphere, {-8, -4, 0}, {3.5f, 2.4f, 3}, mat::glass());
  m.add(Prim::Box, {10, 4, 0}, {4, 2, 5}, steel(0.45f));
  for (float side : {-1.0f, 1.0f}) m.add(Prim::Sphere, {13, -1, side * 6}, {2, 2, 2}, mat::glow(Ramp::Fire, 0.75f));
  if (!plain) {
    float open = 0.5f + 0.5f * std::sin(phase * 2 * kPi);
    addRod(m, {-2, 4, 0}, {-11, 8, 0}, 1.3f, steel(0.6f));
    addRod(m, {-11, 8, 0}, {-16, 7 - open * 3, 0}, 1.1f, steel(0.65f));
    addRod(m, {-11, 8, 0}, {-16, 9 + open * 3, 0}, 1.1f, steel(0.65f));
  }
  m.add(Prim::Box, {4, -6.2f, 0}, {6, 0.5f, 4}, mat::of(Ramp::Grey, 0.2f, 0));
  return m;
}

SpriteDef makeNaprawiacz(Output&) {
  SpriteDef s("sprStatekNaprawiacz", "ships");
  ModelAt model = [](float p) { return repairer(p, false); };
  // The flights ping-pong over 0..20 and 40..60, ends included, so those ends are side views.
  s.note("0..20 facing left, ping-pong (the claw works)");
  addFlight(s, model, 21, 0.5f);
  s.note("21..39 turn: front views, shared by both turn directions");
  addFrontTurn(s, model, 19);
  s.note("40..60 facing right (drawn mirrored, stored pointing left), ping-pong");
  addFlight(s, model, 21, 0.5f);
  return s;
}

SpriteDef makeNaprawiaczWreck(Output&) {
  SpriteDef s("sprStatekNaprawiacz@", "ships");
  s.note("the repairer's torn-off claw, tumbling");
  Model claw;
  addRod(claw, {-6, 0, 0}, {5, 0, 0}, 1.5f, steel(0.45f));
  addRod(claw, {5, 0, 0}, {9, -3, 0}, 1.2f, steel(0.5f));
  addRod(claw, {5, 0, 0}, {9, 3, 0}, 1.2f, steel(0.5f));
  claw.add(Prim::Box, {-6, 0, 0}, {2.5f, 2.5f, 2.5f}, mat::of(Ramp::Gold, 0.4f));
  for (int k = 0; k < 8; ++k) {
    Frame f = renderFrame(claw.transformed(Mat3::rotZ(k * 45.0f)), 28, 28, 14, 14);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Ships that turn with explicit half turns: 0 rests facing left, 1..9 turn (drawn as stored), 10 rests
// facing right (drawn mirrored), 11..19 the turn back (drawn mirrored).
SpriteDef halfTurnShip(const char* name, const Model& m, const std::string& what) {
  SpriteDef s(name, "ships");
  s.note(what + ": 0 rest facing left, 1..9 turning to the right, 10 rest facing right (stored pointing left, drawn mirrored)");
  s.frames.push_back(sideFrame(m));
  addHalfTurn(s, m, 9);
  s.frames.push_back(sideFrame(m));
  s.note("11..19 turning back (drawn mirrored), looping to 0");
  addHalfTurn(s, m, 9);
  return s;
}

SpriteDef makeNaprawiaczA2(Output&) { return halfTurnShip("sprStatekNaprawiaczA2", repairer(0, true), "plain repairer"); }

// The fly: head, thorax, abdomen and two pairs of glassy wings; 24 px from its centre to its jaws.
Model fly(bool red) {
  Model m;
  Material body = mat::rough(red ? Ramp::Red : Ramp::Moss, 0.45f, 0.06f);
  m.add(Prim::Sphere, {-16, 1, 0}, {6, 5, 5}, body);
  m.add(Prim::Sphere, {-19, -1, -3}, {2.2f, 2.2f, 2.2f}, mat::of(Ramp::Red, 0.6f, 0.8f));
  m.add(Prim::Sphere, {-19, -1, 3}, {2.2f, 2.2f, 2.2f}, mat::of(Ramp::Red, 0.6f, 0.8f));
  m.add(Prim::Sphere, {-6, 0, 0}, {7, 6, 6}, body);
  m.add(Prim::Sphere, {9, 2, 0}, {11, 6, 6}, mat::rough(red ? Ramp::Red : Ramp::Jungle, 0.5f, 0.08f));
  for (float x : {5.0f, 10.0f, 15.0f}) m.add(Prim::Cylinder, {x, 2, 0}, {1, 6.2f, 6.2f}, mat::of(Ramp::Grey, 0.25f), Mat3::rotZ(90));
  for (float side : {-1.0f, 1.0f}) {
    m.add(Prim::Sphere, {-2, -8, side * 4}, {9, 1.2f, 4}, mat::of(Ramp::Sky, 0.75f, 0.6f), Mat3::rotZ(-20) * Mat3::rotX(side * 20));
    m.add(Prim::Sphere, {5, -7, side * 4}, {7, 1, 3}, mat::of(Ramp::Sky, 0.7f, 0.6f), Mat3::rotZ(-35) * Mat3::rotX(side * 20));
  }
  if (red) addRod(m, {-20, 4, 0}, {-25, 4, 0}, 1.4f, steel(0.5f));
  for (float x : {-9.0f, -4.0f}) addRod(m, {x, 5, 0}, {x - 2, 10, 0}, 0.8f, mat::of(Ramp::Grey, 0.3f));
  return m;
}

SpriteDef makeMucha(Output&) { return halfTurnShip("sprStatekMucha", fly(false), "fly"); }
SpriteDef makeMuchaCzerwona(Output&) { return halfTurnShip("sprStatekMuchaCzerwona", fly(true), "red fly (shoots)"); }

// The spike ship: a dark dart bristling with spikes, a spear launcher in its nose (20 px ahead).
Model spikeShip(float phase) {
  Model m;
  Material hull = mat::of(Ramp::Stone, 0.45f, 0.3f);
  m.add(Prim::Sphere, {2, 0, 0}, {12, 5, 6}, hull);
  addRod(m, {-8, 0, 0}, {-19, 0, 0}, 4, hull, Prim::Cone);
  m.add(Prim::Sphere, {-3, -4, 0}, {4, 2, 2.5f}, mat::of(Ramp::Red, 0.55f, 0.7f));
  for (int i = 0; i < 6; ++i) {
    float a = radians(i * 60.0f + phase * 60);
    Vec3 root{4, std::cos(a) * 4.5f, std::sin(a) * 5.5f};
    Vec3 tip{10, std::cos(a) * 10, std::sin(a) * 11};
    addRod(m, root, tip, 1.3f, steel(0.6f), Prim::Cone);
  }
  m.add(Prim::Sphere, {14.5f, 0, 0}, {1, 2.4f, 2.4f}, mat::glow(Ramp::Violet, 0.7f + 0.2f * phase));
  return m;
}

SpriteDef makeKolec(Output&) {
  SpriteDef s("sprStatekKolec", "ships");
  s.note("0..5 flight facing left (the spike ring turns), looping");
  addFlight(s, spikeShip, 6, 0.5f);
  s.note("6..15 turn: front views shared by both turn directions");
  addFrontTurn(s, spikeShip, 10);
  s.note("16..21 flight facing right (drawn mirrored, stored pointing left), looping");
  addFlight(s, spikeShip, 6, 0.5f);
  return s;
}

// The drill copter: a pod with a drill nose and a rotor on top.
Model copter(float phase) {
  Model m;
  Material hull = mat::of(Ramp::Wood, 0.5f, 0.3f);
  m.add(Prim::Sphere, {2, 0, 0}, {10, 6, 6}, hull);
  m.add(Prim::Sphere, {-3, -2, 0}, {4.5f, 3, 3.5f}, mat::glass());
  Model drill;
  addRod(drill, {-7, 1, 0}, {-20, 1, 0}, 4, steel(0.6f), Prim::Cone);
  for (int i = 0; i < 3; ++i) {
    float x = -10 - i * 3.0f;
    drill.add(Prim::Box, {x, 1, 0}, {0.6f, 3.8f - i, 0.6f}, steel(0.75f), Mat3::rotX(phase * 180 + i * 40));
  }
  m.append(drill);
  addRod(m, {8, 0, 0}, {18, -2, 0}, 1.6f, hull);
  m.add(Prim::Box, {18, -4, 0}, {2, 3, 0.6f}, mat::of(Ramp::Red, 0.5f));
  addRod(m, {2, -6, 0}, {2, -9, 0}, 1, steel());
  for (int b = 0; b < 2; ++b) {
    float a = phase * 180 + b * 90;
    m.add(Prim::Box, {2, -9.5f, 0}, {14, 0.5f, 1.2f}, steel(0.7f), Mat3::rotY(a));
  }
  m.add(Prim::Box, {3, 7, 0}, {8, 0.6f, 3.5f}, steel(0.4f));
  return m;
}

SpriteDef makeWiertolet(Output&) {
  SpriteDef s("sprStatekWiertolet", "ships");
  s.note("0..8 flight facing left (rotor and drill turn), 9 resets to 0");
  addFlight(s, copter, 9, 0.4f);
  s.note("9..18 turn: front views shared by both turn directions");
  addFrontTurn(s, copter, 10);
  s.note("19..27 flight facing right (drawn mirrored, stored pointing left)");
  addFlight(s, copter, 9, 0.4f);
  return s;
}

// The stinker: a bloated gas bag over a gondola; its belly hatch opens at 31 to drop the bomb.
Model stinker(float phase, float hatch) {
  Model m;
  Material bag = mat::rough(Ramp::Toxic, 0.45f, 0.1f);
  m.add(Prim::Sphere, {0, -5, 0}, {18, 10, 10}, bag);
  for (float x : {-9.0f, 0.0f, 9.0f}) m.add(Prim::Cylinder, {x, -5, 0}, {0.8f, 10.2f, 10.2f}, mat::of(Ramp::Moss, 0.3f), Mat3::rotZ(90));
  m.add(Prim::Sphere, {-12, -8, -6}, {3, 2, 2}, mat::glow(Ramp::Red, 0.8f));
  m.add(Prim::Box, {0, 7, 0}, {7, 2.5f, 4}, mat::of(Ramp::Metal, 0.45f, 0.3f));
  for (float side : {-1.0f, 1.0f})
    m.add(Prim::Box, {side * (4 + hatch * 3), 10.5f + hatch * 1.5f, 0}, {4, 0.8f, 4.5f}, steel(0.5f), Mat3::rotZ(side * hatch * 50));
  if (hatch > 0.2f) m.add(Prim::Sphere, {0, 10, -1}, {4.5f * hatch, 2.5f * hatch, 3}, mat::glow(Ramp::Gold, 0.6f + 0.35f * hatch));
  float wob = std::sin(phase * 2 * kPi) * 2;
  for (float x : {-10.0f, 10.0f}) addRod(m, {x, 4, 0}, {x + wob, 12, 0}, 1, mat::of(Ramp::Toxic, 0.5f, 0.1f));
  m.add(Prim::Sphere, {15, -4, 0}, {2, 3, 3}, mat::glow(Ramp::Fire, 0.6f + 0.3f * phase));
  return m;
}

// The stinker rides 6 px above its hot-spot: its bomb falls from 18 below the hot-spot and its
// first step must clear the stinker's own shape in the collision map, which the view's offset can
// paint up to 10 px lower than it is drawn.
constexpr float kStinkerLift = -6;

SpriteDef makeSmierdziel(Output&) {
  SpriteDef s("sprStatekSmierdziel", "ships");
  s.note("0..19 flight ping-pong (9 is where bomb runs start); the body sits 6 px above the hot-spot");
  for (int k = 0; k < 20; ++k) s.frames.push_back(sideFrame(stinker(k / 20.0f, 0), std::sin(k * kPi / 10) * 3, kStinkerLift));
  s.note("20..31 the hatch opens (the bomb falls at 31), 32..35 it closes again before returning to 9");
  for (int k = 20; k < 36; ++k) {
    float hatch = k <= 31 ? (k - 19) / 12.0f : (36 - k) / 5.0f;
    s.frames.push_back(sideFrame(stinker(0.45f, hatch), 0, kStinkerLift));
  }
  return s;
}

// The bomb materialising under the stinker: a green swirl condensing into a bomb (released at 12).
SpriteDef makeMaterjalizacja(Output&) {
  SpriteDef s("sprSmierdzMaterjalizacja", "ships");
  s.note("green swirl condensing into a bomb; the bomb is released at frame 12; hot-spot at its centre");
  for (int k = 0; k < 16; ++k) {
    float t = k / 12.0f;
    LitBuffer buf(24, 24);
    int motes = 10;
    for (int i = 0; i < motes; ++i) {
      float a = i * 2 * kPi / motes + t * 4;
      float r = 10 * (1 - std::min(t, 1.0f)) + 1;
      glowEllipse(buf, 12 + std::cos(a) * r, 12 + std::sin(a) * r * 0.7f, 1.4f, 1.4f, Ramp::Toxic, 0.9f, 0.6f);
    }
    if (t > 0.5f && k <= 12) {
      float b = (t - 0.5f) * 2 * 4.5f;
      glowEllipse(buf, 12, 12, b, b, Ramp::Moss, 0.6f, 0.3f);
    }
    if (k > 12) glowEllipse(buf, 12, 12, 6 - (k - 12) * 1.4f, 6 - (k - 12) * 1.4f, Ramp::Toxic, 1.0f, 0.5f);
    Frame f{quantize(buf, 0.6f), 12, 12, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// The saw ship: a spinning toothed blade round an armoured hub, with holes that show it turning.
Model sawBlade(float angle, float radius, int teeth) {
  Model m;
  m.add(Prim::Cylinder, {0, 0, 0}, {radius, 1, radius}, steel(0.6f), Mat3::rotX(90));
  for (int i = 0; i < teeth; ++i) {
    float a = radians(angle + i * 360.0f / teeth);
    Vec3 root{std::cos(a) * radius * 0.88f, std::sin(a) * radius * 0.88f, 0};
    Vec3 tip{std::cos(a + 0.3f) * radius * 1.35f, std::sin(a + 0.3f) * radius * 1.35f, 0};
    addRod(m, root, tip, radius * 0.17f, steel(0.8f), Prim::Cone);
  }
  for (int i = 0; i < 3; ++i) {
    float a = radians(angle + i * 120.0f);
    m.add(Prim::Sphere, {std::cos(a) * radius * 0.62f, std::sin(a) * radius * 0.62f, -1.1f}, {radius * 0.16f, radius * 0.16f, 0.5f},
          mat::of(Ramp::Grey, 0.1f, 0));
  }
  m.add(Prim::Sphere, {0, 0, -1}, {radius * 0.4f, radius * 0.4f, 3}, mat::of(Ramp::Red, 0.5f, 0.5f));
  m.add(Prim::Sphere, {0, 0, -2}, {radius * 0.16f, radius * 0.16f, 2}, mat::glow(Ramp::Gold, 0.8f));
  return m;
}

SpriteDef makePila(Output&) {
  SpriteDef s("sprStatekPila", "ships");
  s.note("saw ship, the blade spinning (looping)");
  for (int k = 0; k < 8; ++k) {
    Frame f = renderFrame(sawBlade(k * 15.0f, 12, 8).transformed(Mat3::rotY(15)), 44, 44, 22, 22);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makePilaWreck(Output&) {
  SpriteDef s("sprStatekPila@", "ships");
  s.note("broken blade tumbling away");
  Model half = sawBlade(0, 10, 4);
  for (auto& p : half.parts) p.mat.base -= 0.15f;
  for (int k = 0; k < 8; ++k) {
    Frame f = renderFrame(half.transformed(Mat3::rotZ(k * 45.0f) * Mat3::rotY(50)), 32, 32, 16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) f.image.set(x, y + (k % 2 ? 16 : 0), 0);  // only half a blade is left
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

}  // namespace

void addShipSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprStatekLufa", makeLufa}, {"sprStatekUfo", makeUfo}, {"sprStatekNaprawiacz", makeNaprawiacz},
           {"sprStatekNaprawiacz@", makeNaprawiaczWreck}, {"sprStatekNaprawiaczA2", makeNaprawiaczA2},
           {"sprStatekMucha", makeMucha}, {"sprStatekMuchaCzerwona", makeMuchaCzerwona}, {"sprStatekKolec", makeKolec},
           {"sprStatekWiertolet", makeWiertolet}, {"sprStatekSmierdziel", makeSmierdziel},
           {"sprSmierdzMaterjalizacja", makeMaterjalizacja}, {"sprStatekPila", makePila}, {"sprStatekPila@", makePilaWreck}})
    addSprite(jobs, "sprites", name, make, 2);
}

}  // namespace assetgen
