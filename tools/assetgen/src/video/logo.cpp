// "logo.avi": the maker's logo, about four seconds at 320 x 240 with its sound: stars rushing past,
// an emblem unfolding, the name sliding in under a shine, then a fade to black.
#include <cmath>

#include "audio/recipes.h"
#include "core/jobs.h"
#include "core/rng.h"
#include "gfx/draw2d.h"
#include "gfx/lit.h"
#include "sprites/scenes.h"
#include "video/avi_writer.h"

namespace assetgen {
namespace {

// 64 frames at 15 fps last about 4.27 s. The frame timeline in logoFrame and the sound length in
// logoSound are both measured against these.
constexpr int W = 320, H = 240, kFps = 15, kFrames = 64;

// x and y lie in -1..1 and z in 0..1. logoFrame moves z toward the viewer and projects each star.
struct Star {
  float x, y, z;
};

// The emblem: a hexagon ring with a lightning bolt, grown by t (0..1).
void emblem(Image& img, float t, float glow) {
  // Before the emblem's start, t is negative and nothing is drawn.
  if (t <= 0) return;
  // The radius grows with t up to 44 px. The hexagon is turned less as it grows: at t=0.5 each
  // corner has 60° of extra turn, and from t=1 on it has none.
  float cx = W / 2.0f, cy = 92, r = 44 * std::min(1.0f, t);
  std::vector<Vec2> outer, inner;
  for (int i = 0; i < 6; ++i) {
    float a = radians(60.0f * i + 30 + (1 - std::min(1.0f, t)) * 120);
    outer.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    // The inner hexagon at 0.8 of the radius is filled with sky colour, leaving a gold ring 0.2r
    // wide.
    inner.push_back({cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f});
  }
  fillPolygon(img, outer, shade(Ramp::Gold, 11));
  fillPolygon(img, inner, shade(Ramp::Sky, 3));
  // The bolt appears once the emblem is 60% grown and is scaled by s=r/44. glow (0..1) moves its
  // shade between levels 10 and 15.
  if (t > 0.6f) {
    float s = r / 44;
    std::vector<Vec2> bolt = {{cx + 6 * s, cy - 30 * s}, {cx - 14 * s, cy + 4 * s}, {cx - 2 * s, cy + 4 * s},
                              {cx - 8 * s, cy + 30 * s}, {cx + 14 * s, cy - 6 * s}, {cx + 2 * s, cy - 6 * s}};
    fillPolygon(img, bolt, shade(Ramp::Cyan, static_cast<int>(10 + 5 * glow)));
  }
  outline(img, kBlack);
}

Image logoFrame(int k, const std::vector<Star>& stars) {
  // Time in seconds; for example frame 30 is at 2.0 s.
  float t = k / float(kFps);
  Image img(W, H, kBlack);
  // Star speed starts at 7, falls to 1 at t=1 s and stays at 1.
  float speed = 1 + 6 * std::max(0.0f, 1 - t);
  for (const Star& s : stars) {
    // The +10 keeps fmod's argument positive over the whole clip, so depth wraps into 0..1. Adding
    // 0.05 keeps z from reaching zero. A nearer star lands farther from the centre and brighter:
    // z=0.05 gives level 14, z=1.05 gives level 4.
    float z = std::fmod(s.z - t * speed * 0.6f + 10, 1.0f) + 0.05f;
    int x = static_cast<int>(W / 2 + s.x / z * 40), y = static_cast<int>(H / 2 + s.y / z * 40);
    img.set(x, y, shade(Ramp::Grey, static_cast<int>(15 - z * 10)));
  }
  // Emblem and text go on their own layer, so the shine below tests only their pixels. The layer
  // is then blitted over the stars.
  Image logo(W, H);
  // The emblem grows from t=0.3 s to 1.1 s, and its glow pulses with sin(6t).
  emblem(logo, (t - 0.3f) / 0.8f, 0.5f + 0.5f * std::sin(t * 6));
  if (t > 1.2f) {
    TextStyle st = captionStyle(30, Ramp::Gold, 15, 7);
    st.shadow = 2;
    // The name starts 200 px right of centre as it slides in; for example at t=1.3 s it is offset
    // 100 px, and from 1.8 s on it is centred.
    int slide = static_cast<int>(std::max(0.0f, 1.8f - t) * 200);
    paintTextCentred(logo, sharedTextArt(), W / 2 + slide, 172, "HALVARD", st);
    if (t > 1.9f) paintTextCentred(logo, sharedTextArt(), W / 2, 196, "I N T E R A C T I V E", captionStyle(10, Ramp::Cyan, 14, 9));
    // A shine sweeping across the name.
    int sweep = static_cast<int>((t - 2.2f) * 260) - 40;
    // A band 8 px wide leaning 1 px right for every 2 rows. Its left edge is at -40 at t=2.2 s and
    // moves 260 px per second. Only gold pixels above level 6 turn white, so the cyan subtitle and
    // dark shades keep their colour.
    for (int y = 140; y < 180; ++y)
      for (int x = sweep + (y - 140) / 2; x < sweep + 8 + (y - 140) / 2; ++x)
        if (logo.get(x, y) && levelOf(logo.at(x, y)) > 6 && rampOf(logo.at(x, y)) == Ramp::Gold) logo.at(x, y) = kWhite;
  }
  blit(img, logo, 0, 0);
  // Fade out at the end by darkening every colour along its ramp.
  int fade = static_cast<int>(std::max(0.0f, (t - 3.4f) / 0.8f) * 16);
  if (fade > 0)
    for (auto& p : img.cells()) p = fade >= 15 ? kBlack : shifted(p, -fade);
  return img;
}

// Layers a noise whoosh from 0 s, a five-voice saw chord from 0.8 s and a chime at 2.2 s, when the
// shine begins its sweep. Room sound is added, then the length is fitted to the video and the
// result is normalised.
Signal logoSound(uint64_t seed) {
  using S = Osc::Shape;
  Signal whoosh = noise(1.4f, seed, Biquad::Type::BandPass, [](float t) { return 300 + 3000 * t; }, 1.5f,
                        [](float t) { return std::sin(std::min(t / 1.4f, 1.0f) * kPi); });
  Signal chord;
  // Each voice gets a slight vibrato, and the +n term gives each voice a different vibrato phase.
  for (float n : {50.0f, 57.0f, 62.0f, 66.0f, 69.0f})
    mixInto(chord, tone(2.6f, S::Saw, [n](float t) { return midiHz(n) * (1 + 0.003f * std::sin(t * 20 + n)); },
                        [](float t) { return adsr(t, 0.4f, 0.5f, 0.6f, 0.9f, 1.7f) * 0.25f; }),
            0);
  Biquad lp(Biquad::Type::LowPass, 1800, 0.8f);
  for (float& v : chord) v = lp.process(v);
  Signal shine = chime({midiHz(86), midiHz(93), midiHz(98)}, 0.08f, 0.8f);
  Signal s = layer({{0, whoosh}, {0.8f, chord}, {2.2f, shine}});
  s = withRoom(s, 0.7f, 0.35f);
  // Pads or cuts the soundtrack to the video's 64/15 s.
  s.resize(samplesFor(kFrames / float(kFps)), 0.0f);
  fadeEdges(s, 0.01f, 0.4f);
  normalise(s, 0.8f);
  return s;
}

void writeLogo(Output& out) {
  // The stars take their numbers from this generator before the sound seed is drawn, so reordering
  // these calls changes both.
  Rng rng(out.rng("logo").next());
  std::vector<Star> stars;
  for (int i = 0; i < 200; ++i) stars.push_back({rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(0, 1)});
  AviWriter avi(out.file("video/logo.avi"), W, H, kFps, kSampleRate);
  for (int k = 0; k < kFrames; ++k) avi.addFrame(logoFrame(k, stars), gamePalette());
  avi.setSound(logoSound(rng.next()));
  avi.finish();
  out.recordFile("video/logo.avi");
}

}  // namespace

// Registers the logo job. registry.cpp defines the same function with an empty body, so a build
// links only one of the two.
void addVideoJobs(JobList& jobs) { jobs.push_back({"video", "logo.avi", writeLogo, 4}); }

}  // namespace assetgen
