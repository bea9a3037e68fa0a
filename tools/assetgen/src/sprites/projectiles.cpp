// Shots of the player, the wingman and the enemies. Class none; hot-spot at the shot's centre.
#include <cmath>

#include "gfx/effects.h"
#include "sprites/common.h"
#include "sprites/groups.h"

namespace assetgen {
namespace {

Frame centred(Image img) {
  Frame f{std::move(img), 0, 0, 0};
  // The origin is the integer centre of the untrimmed image; a 13x13 image gives (6, 6).
  f.originX = f.image.width() / 2;
  f.originY = f.image.height() / 2;
  trimFrame(f);
  return f;
}

// A bolt flying right: bright head at the right end, a fading trail behind.
Image bolt(int length, float width, Ramp ramp, float phase) {
  // Two pixels of margin on every side; cy is the centre row of the buffer.
  LitBuffer buf(length + 4, static_cast<int>(width) + 4);
  float cy = buf.height() / 2.0f;
  glowLine(buf, {2, cy}, {length + 1.5f, cy}, width * 0.6f, ramp, 0.7f + 0.1f * phase, 0.35f);
  // The head ellipse sits at the bolt's right end, over the end of the trail line.
  glowEllipse(buf, length + 0.5f, cy, width * 0.75f, width / 2 + 0.3f, ramp, 1.0f, 0.6f);
  return quantize(buf, 0.5f);
}

SpriteDef makePocisk(Output&) {
  SpriteDef s("sprPocisk", "projectiles");
  s.note("0 moving right, 1 moving left");
  // The bolt is built once; frame 1 is its mirror, so the two frames match in shape.
  Image right = bolt(9, 3, Ramp::Gold, 1);
  s.frames.push_back(centred(right));
  s.frames.push_back(centred(mirrored(right)));
  return s;
}

Image plasma(float phase, bool left) {
  LitBuffer buf(14, 9);
  // pulse runs from 0 to 1, so the head ellipse grows by up to 0.6 px.
  float pulse = 0.5f + 0.5f * std::sin(phase * 2 * kPi);
  glowLine(buf, {1, 4.5f}, {9, 4.5f}, 2.5f, Ramp::Toxic, 0.55f, 0.3f);
  glowEllipse(buf, 10, 4.5f, 3.2f + pulse * 0.6f, 3.0f + pulse * 0.6f, Ramp::Toxic, 1.0f, 0.55f);
  // The seed follows phase: the four phases give seeds 3, 28, 53 and 78, so each frame gets its
  // own sparks.
  sparks(buf, 6, 4.5f, 4, 2, static_cast<uint64_t>(phase * 100) + 3, Ramp::Toxic);
  Image img = quantize(buf, 0.5f);
  outline(img, shade(Ramp::Toxic, 2));
  // The outline is drawn before mirroring, so both directions get identical edges.
  return left ? mirrored(img) : img;
}

SpriteDef makeZiel(Output&) {
  SpriteDef s("sprPociskZiel", "projectiles");
  s.note("green plasma moving right, looping");
  for (int k = 0; k < 4; ++k) s.frames.push_back(centred(plasma(k / 4.0f, false)));
  return s;
}

SpriteDef makeZielLeft(Output&) {
  SpriteDef s("sprPociskZielLeft", "projectiles");
  s.note("green plasma moving left, looping (starts at frame 1)");
  for (int k = 0; k < 4; ++k) s.frames.push_back(centred(plasma(k / 4.0f, true)));
  return s;
}

Model rocketModel() {
  Model m;
  // Steel body from x -4 to 3, red nose cone to 7, and the fin and exhaust glow behind at negative
  // x, so the rocket points right.
  addRod(m, {-4, 0, 0}, {3, 0, 0}, 1.4f, mat::of(Ramp::Metal, 0.6f, 0.4f));
  addRod(m, {3, 0, 0}, {7, 0, 0}, 1.4f, mat::of(Ramp::Red, 0.6f, 0.3f), Prim::Cone);
  m.add(Prim::Box, {-3.5f, 0, 0}, {1.3f, 2.6f, 0.4f}, mat::of(Ramp::Red, 0.5f));
  m.add(Prim::Sphere, {-5.2f, 0, 0}, {1.6f, 1.2f, 1.2f}, mat::glow(Ramp::Fire, 0.95f));
  return m;
}

SpriteDef makeRakieta(Output&) {
  SpriteDef s("sprPociskRakieta", "projectiles");
  s.note("0 moving left, 1 moving right");
  Frame right = renderFrame(rocketModel().transformed(Mat3::rotX(30)), 18, 10, 9, 5);
  trimFrame(right);
  Frame left = right;
  left.image = mirrored(right.image);
  // Mirroring maps column x to width - 1 - x. For example, a trimmed width of 16 with origin 9
  // gives origin 6, so the hot-spot stays on the same part of the rocket.
  left.originX = left.image.width() - 1 - right.originX;
  // Frame 0 must be the left-moving one, as the note states.
  s.frames.push_back(left);
  s.frames.push_back(right);
  return s;
}

SpriteDef puffSprite(const char* name, int size, int frames, Ramp ramp, float darkness, uint64_t seed) {
  SpriteDef s(name, "projectiles");
  s.note("puff growing and thinning; the last frame is empty");
  // k / (frames - 1) runs from 0 to 1 inclusive, so frames must be at least 2. With 7 frames the
  // steps are sixths.
  for (int k = 0; k < frames; ++k) s.frames.push_back(centred(puffFrame(size, k / float(frames - 1), seed, ramp, darkness)));
  return s;
}

SpriteDef makeDymekRakieta(Output& out) { return puffSprite("sprDymekRakieta", 10, 7, Ramp::Grey, 0.35f, out.rng("dymek").next()); }

// The enemy shell: 0..10 a flash that grows into a burning ball, 10..13 the ball pulsing.
SpriteDef makePociskDzialko(Output&) {
  SpriteDef s("sprPociskDzialko", "projectiles");
  s.note("0..10 forming (played once), 10..13 pulsing loop; frame 2 is the wingman's shot");
  for (int k = 0; k < 14; ++k) {
    LitBuffer buf(13, 13);
    // Growth climbs from 0.2 at k 0 to 1.0 at k 8 and then holds. The pulse from k 10 adds 0,
    // 0.35, 0 and -0.35, so the radii for k 10..13 are 5, 5.35, 5 and 4.65.
    float grow = std::min(1.0f, (k + 2) / 10.0f);
    float pulse = k >= 10 ? 0.35f * std::sin((k - 10) * kPi / 2) : 0;
    float r = 2.0f + 3.0f * grow + pulse;
    glowEllipse(buf, 6.5f, 6.5f, r, r, Ramp::Fire, 1.0f, 0.45f);
    glowEllipse(buf, 6.5f, 6.5f, r * 0.45f, r * 0.45f, Ramp::Gold, 1.0f, 0.9f);
    // Sparks appear only on the first six forming frames, each frame with its own seed from 11 to
    // 16.
    if (k < 6) sparks(buf, 6.5f, 6.5f, r + 1.5f, 4, k + 11, Ramp::Fire);
    Image img = quantize(buf, 0.6f);
    outline(img, shade(Ramp::Red, 2));
    s.frames.push_back(centred(img));
  }
  return s;
}

SpriteDef makePociskLufa(Output&) {
  SpriteDef s("sprPociskLufa", "projectiles");
  s.note("red energy dart (not animated)");
  LitBuffer buf(9, 9);
  glowEllipse(buf, 4.5f, 4.5f, 3.6f, 3.6f, Ramp::Red, 1.0f, 0.5f);
  // The light core is shifted half a pixel up and left from the centre of the red glow.
  glowEllipse(buf, 4.0f, 4.0f, 1.4f, 1.4f, Ramp::Skin, 1.0f, 0.95f);
  Image img = quantize(buf, 0.5f);
  outline(img, shade(Ramp::Red, 1));
  s.frames.push_back(centred(img));
  return s;
}

SpriteDef makePociskKarabin(Output&) {
  SpriteDef s("sprPociskKarabin", "projectiles");
  s.note("tracer flying up, looping");
  for (int k = 0; k < 3; ++k) {
    LitBuffer buf(5, 12);
    // The trail runs from the bottom row up to the head at y 3, so the tracer points up. As k
    // rises the trail brightens from 0.55 to 0.75 and the head's last value drops from 0.7 to 0.5.
    glowLine(buf, {2.5f, 11}, {2.5f, 3}, 2.0f, Ramp::Cyan, 0.55f + 0.1f * k, 0.3f);
    glowEllipse(buf, 2.5f, 3, 2.0f, 2.6f, Ramp::Cyan, 1.0f, 0.7f - 0.1f * k);
    Image img = quantize(buf, 0.5f);
    s.frames.push_back(centred(img));
  }
  return s;
}

// A spear pointing right; rotated copies give the diagonal and vertical frames.
Model spearModel() {
  Model m;
  // The shaft runs from -9 to 5 and overlaps the head cone (4 to 10) by one unit, so there is no
  // gap between them.
  addRod(m, {-9, 0, 0}, {5, 0, 0}, 0.9f, mat::of(Ramp::Wood, 0.55f, 0.1f));
  addRod(m, {4, 0, 0}, {10, 0, 0}, 2.0f, mat::of(Ramp::Metal, 0.65f, 0.6f), Prim::Cone);
  m.add(Prim::Box, {-9, 0, 0}, {1.5f, 2.2f, 0.4f}, mat::of(Ramp::Red, 0.5f));
  return m;
}

SpriteDef makeDzida(Output&) {
  SpriteDef s("sprPociskDzida", "projectiles");
  s.note("0 horizontal (pointing right), 1 diagonal (up and right), 2 vertical (up); flag 1 mirrors them to the left");
  for (float angle : {0.0f, -45.0f, -90.0f}) {
    // Each angle is drawn on a 24x24 canvas with its origin at (12, 12).
    Frame f = renderFrame(spearModel().transformed(Mat3::rotZ(angle) * Mat3::rotX(20)), 24, 24, 12, 12);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

Image spitBlob(float phase, bool vertical) {
  LitBuffer buf(13, 13);
  float wob = std::sin(phase * 2 * kPi) * 0.7f;
  // wob swings by ±0.7. The vertical blob uses radii of about 2.6 across and 4.5 tall, and the
  // sideways blob swaps them; the wobble moves both radii against each other.
  float rx = vertical ? 2.6f + wob : 4.5f - wob, ry = vertical ? 4.5f - wob : 2.6f + wob;
  glowEllipse(buf, 6.5f, 6.5f, rx, ry, Ramp::Jungle, 0.85f, 0.4f);
  glowEllipse(buf, 5.5f, 5.5f, 1.2f, 1.2f, Ramp::Moss, 1.0f, 0.9f);
  Image img = quantize(buf, 0.6f);
  outline(img, shade(Ramp::Jungle, 1));
  return img;
}

SpriteDef makePlujka(Output&) {
  SpriteDef s("sprPociskPlujka", "projectiles");
  s.note("spit going up, looping");
  for (int k = 0; k < 4; ++k) s.frames.push_back(centred(spitBlob(k / 4.0f, true)));
  return s;
}

SpriteDef makePlujkaLeft(Output&) {
  SpriteDef s("sprPociskPlujkaLeft", "projectiles");
  s.note("spit flying sideways, looping");
  for (int k = 0; k < 4; ++k) s.frames.push_back(centred(spitBlob(k / 4.0f, false)));
  return s;
}

Image splash(float t, uint64_t seed, bool vertical) {
  LitBuffer buf(17, 17);
  // The generator is reseeded with the same seed every frame. The 9 droplets therefore keep their
  // directions and random scales, and only t moves them out and shrinks them.
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    // Vertical splashes use angles between pi + 0.2 and 2pi - 0.2 (negative sine, so above the
    // centre). Sideways splashes use ±1.2 radians around 0 for even droplets and around pi for odd
    // ones.
    float a = vertical ? rng.uniform(0.2f, kPi - 0.2f) + kPi : rng.uniform(-1.2f, 1.2f) + (i % 2 ? kPi : 0);
    float d = (2 + 6 * t) * rng.uniform(0.6f, 1.0f);
    float r = (1.6f - t * 1.2f) * rng.uniform(0.7f, 1.2f);
    // Distance grows from 2 to 8 times a factor of 0.6..1. Droplets whose radius falls to 0.3 or
    // below are left out, so late frames draw fewer of them.
    if (r > 0.3f) glowEllipse(buf, 8.5f + std::cos(a) * d, 8.5f + std::sin(a) * d, r + 0.4f, r + 0.4f, Ramp::Jungle, 0.9f - t * 0.4f, 0.5f);
  }
  // The central blob appears only while t < 0.5, which is frames 0, 1 and 2 at t 0, 1/6 and 1/3.
  if (t < 0.5f) glowEllipse(buf, 8.5f, 8.5f, 3.5f - 4 * t, 3.0f - 3 * t, Ramp::Moss, 0.95f, 0.6f);
  Image img = quantize(buf, 0.6f);
  outline(img, shade(Ramp::Jungle, 1));
  return img;
}

SpriteDef makeSplash(const char* name, bool vertical, uint64_t seed) {
  SpriteDef s(name, "projectiles");
  s.note("splash, played once while fading");
  for (int k = 0; k < 6; ++k) {
    // k / 6 gives t from 0 to 5/6, never 1. The origin (8, 8) is the centre of the 17 px buffer.
    Frame f{splash(k / 6.0f, seed, vertical), 8, 8, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

// Each splash uses its own named stream for its seed, so the two splashes get separate seeds.
SpriteDef makePlujkaSplash(Output& out) { return makeSplash("sprPociskPlujka@", true, out.rng("splash1").next()); }
SpriteDef makePlujkaLeftSplash(Output& out) { return makeSplash("sprPociskPlujkaLeft@", false, out.rng("splash2").next()); }

SpriteDef makeBossPocisk(Output&) {
  SpriteDef s("sprBossPocisk", "projectiles");
  s.note("the boss's shell, looping");
  for (int k = 0; k < 4; ++k) {
    LitBuffer buf(15, 15);
    // The radius cycles through 5, 5.7, 5 and 4.3 over the four frames, and the sparks use seeds
    // 40 to 43.
    float r = 5 + 0.7f * std::sin(k * kPi / 2);
    glowEllipse(buf, 7.5f, 7.5f, r, r, Ramp::Violet, 1.0f, 0.4f);
    glowEllipse(buf, 7.5f, 7.5f, r * 0.4f, r * 0.4f, Ramp::Skin, 1.0f, 1.0f);
    sparks(buf, 7.5f, 7.5f, r + 1.5f, 3, 40 + k, Ramp::Violet);
    Image img = quantize(buf, 0.6f);
    outline(img, shade(Ramp::Violet, 1));
    s.frames.push_back(centred(img));
  }
  return s;
}

}  // namespace

// Registers the 14 projectile sprites by name. Each name repeats the one its maker passes to
// SpriteDef.
void addProjectileSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprPocisk", makePocisk}, {"sprPociskZiel", makeZiel}, {"sprPociskZielLeft", makeZielLeft},
           {"sprPociskRakieta", makeRakieta}, {"sprDymekRakieta", makeDymekRakieta},
           {"sprPociskDzialko", makePociskDzialko}, {"sprPociskLufa", makePociskLufa},
           {"sprPociskKarabin", makePociskKarabin}, {"sprPociskDzida", makeDzida}, {"sprPociskPlujka", makePlujka},
           {"sprPociskPlujkaLeft", makePlujkaLeft}, {"sprPociskPlujka@", makePlujkaSplash},
           {"sprPociskPlujkaLeft@", makePlujkaLeftSplash}, {"sprBossPocisk", makeBossPocisk}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
