// Explosions, debris, smoke, falling drops and the teleport beam. Class none; hot-spot at the centre.
#include <cmath>

#include "core/rng.h"
#include "gfx/effects.h"
#include "sprites/common.h"
#include "sprites/groups.h"

namespace assetgen {
namespace {

// Sets the hot-spot to the image's centre by integer division before trimming; for example, 15 x
// 15 gives (7, 7).
Frame centred(Image img) {
  Frame f{std::move(img), 0, 0, 0};
  f.originX = f.image.width() / 2;
  f.originY = f.image.height() / 2;
  trimFrame(f);
  return f;
}

// Each frame is sampled at the middle of its time slice, (k + 0.5) / frames, so progress never
// reaches 0 or 1. Six frames give 0.083, 0.25 ... 0.917.
SpriteDef blastSprite(const char* name, int size, int frames, uint64_t seed, const BlastStyle& style) {
  SpriteDef s(name, "effects");
  s.note("explosion, played once; the last frames are the smoke clearing");
  for (int k = 0; k < frames; ++k) s.frames.push_back(centred(blastFrame(size, (k + 0.5f) / frames, seed, style)));
  return s;
}

// This is a small blast with smoke turned off. Each builder takes its seed from an rng stream
// keyed by its own name.
SpriteDef makeWybuchPocisk(Output& out) {
  BlastStyle st;
  st.blobs = 5;
  st.smokeAmount = 0;
  return blastSprite("sprWybuchPocisk", 14, 6, out.rng("wybuchPocisk").next(), st);
}

SpriteDef makeWybuchRakieta(Output& out) {
  BlastStyle st;
  st.blobs = 9;
  return blastSprite("sprWybuchRakieta", 30, 9, out.rng("wybuchRakieta").next(), st);
}

SpriteDef makeWybuchBig(Output& out) {
  BlastStyle st;
  st.blobs = 18;
  return blastSprite("sprWybuchBig", 64, 16, out.rng("wybuchBig").next(), st);
}

SpriteDef makeWybuchNiebieski(Output& out) {
  BlastStyle st;
  st.hot = Ramp::Cyan;
  st.smoke = Ramp::Sky;
  st.blobs = 14;
  return blastSprite("sprWybuchNiebieski", 48, 12, out.rng("wybuchNiebieski").next(), st);
}

// A jagged chunk made of a few boxes, tumbling through the frames.
Model chunkModel(uint64_t seed, Ramp ramp, float size) {
  // Every random choice below comes from this one Rng, seeded with seed.
  Rng rng(seed);
  Model m;
  int pieces = rng.range(2, 3);
  for (int i = 0; i < pieces; ++i) {
    Mat3 rot = Mat3::rotZ(rng.uniform(0, 90)) * Mat3::rotY(rng.uniform(0, 90)) * Mat3::rotX(rng.uniform(0, 90));
    Vec3 pos{rng.uniform(-1, 1) * size * 0.3f, rng.uniform(-1, 1) * size * 0.3f, 0};
    Vec3 half{size * rng.uniform(0.25f, 0.5f), size * rng.uniform(0.12f, 0.3f), size * rng.uniform(0.15f, 0.35f)};
    // Pieces sit within 0.3 size of the centre in x and y. Only the first piece uses the given
    // ramp; the rest use Metal.
    m.add(Prim::Box, pos, half, mat::of(i == 0 ? ramp : Ramp::Metal, rng.uniform(0.45f, 0.6f), 0.3f), rot);
  }
  return m;
}

SpriteDef debrisSprite(const std::string& name, uint64_t seed, Ramp ramp, float size, bool burning) {
  SpriteDef s(name, "effects");
  s.note("tumbling debris, looping");
  Model chunk = chunkModel(seed, ramp, size);
  // The chunk is built once and only rotated per frame: 45 degrees about z each step, making a
  // full z turn over the eight frames, plus 30 degrees about x.
  for (int k = 0; k < 8; ++k) {
    Model turned = chunk.transformed(Mat3::rotZ(k * 45.0f) * Mat3::rotX(k * 30.0f));
    // Burning debris gets an ember whose brightness cycles 0.9, 0.8, 0.7 with k % 3.
    if (burning) turned.add(Prim::Sphere, {size * 0.3f, -size * 0.2f, -size}, {1.3f, 1.3f, 1.3f}, mat::glow(Ramp::Fire, 0.9f - 0.1f * (k % 3)));
    // The canvas is square, twice the size plus 4; for example, size 5 gives 14 x 14 with the
    // hot-spot at (7, 7).
    int c = static_cast<int>(size * 2 + 4);
    Frame f = renderFrame(turned, c, c, c / 2, c / 2);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeOdlamki(Output& out, int n) {
  // Both tables are indexed by n - 1, so n must be 1..5. Only piece 3 burns.
  static const Ramp ramps[5] = {Ramp::Steel, Ramp::Metal, Ramp::Red, Ramp::Steel, Ramp::Wood};
  static const float sizes[5] = {5, 4, 6, 3.5f, 5};
  return debrisSprite("SprOdlamki" + std::to_string(n), out.rng("odlamki" + std::to_string(n)).next(), ramps[n - 1],
                      sizes[n - 1], n == 3);
}
SpriteDef makeOdlamki1(Output& o) { return makeOdlamki(o, 1); }
SpriteDef makeOdlamki2(Output& o) { return makeOdlamki(o, 2); }
SpriteDef makeOdlamki3(Output& o) { return makeOdlamki(o, 3); }
SpriteDef makeOdlamki4(Output& o) { return makeOdlamki(o, 4); }
SpriteDef makeOdlamki5(Output& o) { return makeOdlamki(o, 5); }

SpriteDef makePOdl(Output& out, int n) {
  static const Ramp ramps[3] = {Ramp::Violet, Ramp::Red, Ramp::Moss};
  // n must be 1..3 to index the ramp table. Only piece 2 burns, and every piece has size 4.5.
  return debrisSprite("sprPOdl" + std::to_string(n), out.rng("podl" + std::to_string(n)).next(), ramps[n - 1], 4.5f, n == 2);
}
SpriteDef makePOdl1(Output& o) { return makePOdl(o, 1); }
SpriteDef makePOdl2(Output& o) { return makePOdl(o, 2); }
SpriteDef makePOdl3(Output& o) { return makePOdl(o, 3); }

SpriteDef smokeSprite(const char* name, int size, int frames, Ramp ramp, float darkness, uint64_t seed) {
  SpriteDef s(name, "effects");
  s.note("smoke puff, held on its last (empty) frame");
  // Progress k / (frames - 1) runs from 0 to exactly 1, so the last frame is the finished puff.
  // frames must be at least 2.
  for (int k = 0; k < frames; ++k) s.frames.push_back(centred(puffFrame(size, k / float(frames - 1), seed, ramp, darkness)));
  return s;
}
SpriteDef makeDymek(Output& o) { return smokeSprite("sprOdlamkiDymek", 14, 8, Ramp::Grey, 0.45f, o.rng("dymek0").next()); }
SpriteDef makeDymek1(Output& o) { return smokeSprite("sprOdlamkiDymek1", 12, 7, Ramp::Stone, 0.6f, o.rng("dymek1").next()); }
SpriteDef makeDymek2(Output& o) { return smokeSprite("sprOdlamkiDymek2", 10, 6, Ramp::Grey, 0.7f, o.rng("dymek2").next()); }

// Draws one drop frame: a body ellipse near the bottom, a tail line up to row 1 and a small grey
// highlight, all scaled by scale. The canvas is 7 x 16 scaled and truncated, so scale 1.5 gives 10
// x 24.
Image drop(float phase, float scale, Ramp ramp) {
  int w = static_cast<int>(7 * scale), h = static_cast<int>(16 * scale);
  LitBuffer buf(w, h);
  // phase 0..1 covers one sine cycle, stretching the body's height by up to 15 percent either way.
  float stretch = 1 + 0.15f * std::sin(phase * 2 * kPi);
  float cx = w / 2.0f, cy = h - 3.5f * scale;
  glowEllipse(buf, cx, cy, 2.4f * scale, 2.8f * scale * stretch, ramp, 0.85f, 0.45f);
  glowLine(buf, {cx, cy - 2 * scale}, {cx, 1}, 1.8f * scale, ramp, 0.6f, 0.35f);
  glowEllipse(buf, cx - 0.8f * scale, cy - 0.8f * scale, 0.8f * scale, 0.9f * scale, Ramp::Grey, 1.0f, 1.0f);
  Image img = quantize(buf, 0.5f);
  outline(img, shade(ramp, 1));
  return img;
}

SpriteDef makeGlut(const char* name, float scale) {
  SpriteDef s(name, "effects");
  s.note("falling drop, looping");
  // Phases 0, 0.25, 0.5 and 0.75 give stretch 1, 1.15, 1 and 0.85. The next cycle starts again at
  // 1, so the loop joins.
  for (int k = 0; k < 4; ++k) s.frames.push_back(centred(drop(k / 4.0f, scale, Ramp::Toxic)));
  return s;
}
SpriteDef makeGlut1(Output&) { return makeGlut("sprGlut1", 1.0f); }
SpriteDef makeGlut2(Output&) { return makeGlut("sprGlut2", 1.5f); }

// The teleport beam around the ship: grows, sparkles and dies away; hot-spot at the ship's centre.
SpriteDef makeSaverPrad(Output&) {
  SpriteDef s("sprSaverPrad", "effects");
  s.note("teleport beam at the ship's centre, played once");
  constexpr int frames = 12, w = 44, h = 80;
  for (int k = 0; k < frames; ++k) {
    float t = k / float(frames - 1);
    // The width follows half a sine over the play: 4 at the first and last frames, about 21.8 at k
    // 5.
    float width = 4 + 18 * std::sin(t * kPi);
    LitBuffer buf(w, h);
    glowLine(buf, {w / 2.0f, 0}, {w / 2.0f, float(h)}, width, Ramp::Cyan, 0.95f, 0.35f);
    for (int ring = 0; ring < 3; ++ring) {
      // Three rings, a third of the height apart, move down 1.5 heights over the play and wrap to
      // the top through fmod.
      float y = std::fmod(t * 1.5f + ring / 3.0f, 1.0f) * h;
      glowEllipse(buf, w / 2.0f, y, width * 0.75f + 3, 2, Ramp::Cyan, 1.0f, 0.6f);
    }
    // The seed changes with k, so each frame lays its sparks out afresh.
    sparks(buf, w / 2.0f, h / 2.0f, 14 + 6 * t, 10, 300 + k, Ramp::Cyan);
    s.frames.push_back(centred(quantize(buf, 0.7f)));
  }
  return s;
}

}  // namespace

// Every effect is registered under sprites with the default weight of 1, each builder paired with
// the name of the sprite it writes.
void addEffectSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprWybuchPocisk", makeWybuchPocisk}, {"sprWybuchRakieta", makeWybuchRakieta},
           {"sprWybuchBig", makeWybuchBig}, {"sprWybuchNiebieski", makeWybuchNiebieski},
           {"SprOdlamki1", makeOdlamki1}, {"SprOdlamki2", makeOdlamki2}, {"SprOdlamki3", makeOdlamki3},
           {"SprOdlamki4", makeOdlamki4}, {"SprOdlamki5", makeOdlamki5}, {"sprPOdl1", makePOdl1},
           {"sprPOdl2", makePOdl2}, {"sprPOdl3", makePOdl3}, {"sprOdlamkiDymek", makeDymek},
           {"sprOdlamkiDymek1", makeDymek1}, {"sprOdlamkiDymek2", makeDymek2}, {"sprGlut1", makeGlut1},
           {"sprGlut2", makeGlut2}, {"sprSaverPrad", makeSaverPrad}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
