// The samples the game plays by name, synthesised.
#include <cmath>

#include "audio/recipes.h"
#include "audio/sounds.h"
#include "audio/voice.h"
#include "core/vec.h"

namespace assetgen {
namespace {

using S = Osc::Shape;
using B = Biquad::Type;

// Half-life 4 ms over 30 ms leaves about 2^-7.5, roughly 0.006, at the last sample.
Signal click(uint64_t) { return tone(0.03f, S::Sine, constant(1500), fall(0.004f)); }

Signal menuSelect(uint64_t seed) {
  // A 1760 Hz square at pulse width 0.25 under a 20 ms high-passed noise tick, both starting at 0.
  return layer({{0, tone(0.05f, S::Square, constant(1760), fall(0.01f), 0.25f)},
                {0, noise(0.02f, seed, B::HighPass, constant(4000), 0.7f, fall(0.003f))}});
}
// Notes at about 659, 988 and 1319 Hz, 60 ms apart, each ringing 0.4 s; the room adds 0.6 s of
// tail.
Signal menuAccept(uint64_t) { return withRoom(chime({midiHz(76), midiHz(83), midiHz(88)}, 0.06f, 0.4f, S::Triangle), 0.3f, 0.25f); }
Signal okno(uint64_t seed) {
  // The noise band sweeps 400 to 3000 Hz under a half-sine swell while a triangle glides up an
  // octave from 300 Hz.
  return layer({{0, noise(0.35f, seed, B::BandPass, glide(400, 3000, 0.3f), 2, [](float t) { return std::sin(std::min(t / 0.35f, 1.0f) * kPi); })},
                {0, tone(0.3f, S::Triangle, glide(300, 600, 0.3f), [](float t) { return 0.2f * std::sin(std::min(t / 0.3f, 1.0f) * kPi); })}});
}
Signal typewriter(uint64_t seed) {
  // Two ticks with separate seeds: a bright band at 3200 Hz, then a duller low-pass layer 4 ms
  // later.
  return layer({{0, noise(0.035f, seed, B::BandPass, constant(3200), 3, fall(0.005f))},
                {0.004f, noise(0.03f, seed + 1, B::LowPass, constant(900), 1, fall(0.006f))}});
}

// Shared by all comp* samples: only the text passed to speak differs, all voiced with the same
// robot style.
Signal computer(const char* text, uint64_t seed) {
  VoiceStyle v;
  v.robot = true;
  v.pitch = v.pitchEnd = 105;
  v.speed = 0.95f;
  // The beep is gated to 0 after 70 ms, and the voice enters at 0.12 s, leaving a 40 ms gap after
  // the 80 ms beep.
  Signal beep = tone(0.08f, S::Sine, constant(1320), [](float t) { return t < 0.07f ? 0.5f : 0.0f; });
  return withRoom(layer({{0, beep}, {0.12f, speak(text, v, seed)}}), 0.4f, 0.2f);
}
Signal comp5min(uint64_t s) { return computer("pjenC minut  do detonacji", s); }
Signal comp10sec(uint64_t s) { return computer("dZeSenC sekunt", s); }
Signal comp3sec(uint64_t s) { return computer("tSy  dva  jeden", s); }
Signal compTimeOut(uint64_t s) { return computer("koNec vzmocNeNa", s); }
Signal compLong(uint64_t s) { return computer("daleki zasenk", s); }
Signal compDouble(uint64_t s) { return computer("podvujny stSaW", s); }
Signal compTriple(uint64_t s) { return computer("potrujny stSaW", s); }

// Four square-wave notes at about 523, 659, 784 and 1047 Hz, 50 ms apart.
Signal upgrade1(uint64_t) { return chime({midiHz(72), midiHz(76), midiHz(79), midiHz(84)}, 0.05f, 0.35f, S::Square); }
Signal upgrade2(uint64_t seed) {
  return layer({{0, noise(0.05f, seed, B::BandPass, constant(2500), 2, fall(0.01f))},
                {0.06f, noise(0.05f, seed + 1, B::BandPass, constant(1800), 2, fall(0.01f))},
                {0.1f, chime({midiHz(79), midiHz(86)}, 0.05f, 0.3f, S::Triangle)}});
}
Signal statekStart(uint64_t seed) {
  // Frequency climbs 200 + 1400t, reaching 1320 Hz at 0.8 s, with a ±60 Hz wobble; the level is a
  // half sine times a 0.2..1.0 tremolo.
  Signal sweep = tone(0.8f, S::Sine, [](float t) { return 200 + 1400 * t + 60 * std::sin(t * 90); },
                      [](float t) { return std::sin(std::min(t / 0.8f, 1.0f) * kPi) * (0.6f + 0.4f * std::sin(t * 70)); });
  Signal shimmer = noise(0.8f, seed, B::BandPass, glide(1000, 6000, 0.8f), 4, [](float t) { return 0.6f * std::sin(std::min(t / 0.8f, 1.0f) * kPi); });
  return withRoom(layer({{0, sweep}, {0, shimmer}}), 0.5f, 0.3f);
}
Signal statekUderza(uint64_t seed) {
  return layer({{0, metalHit(0.45f, 310, seed)}, {0, noise(0.12f, seed + 1, B::LowPass, constant(2000), 0.7f, fall(0.03f))}});
}
Signal alarm(uint64_t) {
  // Two 0.1 s squares back to back at 880 then 660 Hz; their levels are flat, so only the writer's
  // edge fades soften the outer ends.
  return layer({{0, tone(0.1f, S::Square, constant(880), constant(0.5f), 0.5f)}, {0.1f, tone(0.1f, S::Square, constant(660), constant(0.5f), 0.5f)}});
}
Signal noAmmo(uint64_t seed) {
  return layer({{0, noise(0.03f, seed, B::BandPass, constant(1500), 4, fall(0.004f))},
                {0.03f, noise(0.03f, seed + 1, B::BandPass, constant(2500), 4, fall(0.004f))}});
}
Signal strzalStatku(uint64_t seed) {
  // A square at pulse width 0.3 dropping 1400 to 250 Hz within 0.12 s, over a 60 ms hiss.
  return layer({{0, tone(0.14f, S::Square, glide(1400, 250, 0.12f), fall(0.04f), 0.3f)},
                {0, noise(0.06f, seed, B::HighPass, constant(3000), 0.7f, fall(0.01f))}});
}
Signal rocketFire(uint64_t seed) {
  return layer({{0, noise(0.5f, seed, B::LowPass, glide(5000, 400, 0.5f), 0.8f, fall(0.15f))},
                {0, tone(0.25f, S::Sine, glide(120, 50, 0.25f), fall(0.06f))}});
}
// Size 0.8 gives a crack half-life of 0.08 + 0.35 * 0.8 = 0.36 s.
Signal shipKilled(uint64_t seed) { return withRoom(explosion(1.4f, seed, 0.8f), 0.6f, 0.25f); }
Signal scream(uint64_t seed) {
  VoiceStyle v;
  v.pitch = 420;
  v.pitchEnd = 170;
  v.vibrato = 0.05f;
  v.speed = 0.18f;
  v.formantShift = 1.05f;
  return speak("a", v, seed);
}
Signal uderzenie(uint64_t seed) {
  // A low thump, a falling noise burst and a metal hit 20 ms in, each with its own seed.
  return layer({{0, tone(0.35f, S::Sine, glide(90, 40, 0.3f), fall(0.07f))},
                {0, noise(0.25f, seed, B::LowPass, glide(3000, 300, 0.2f), 0.7f, fall(0.05f))},
                {0.02f, metalHit(0.3f, 140, seed + 1)}});
}
Signal pociskUderza(uint64_t seed) {
  return layer({{0, noise(0.1f, seed, B::BandPass, glide(4000, 800, 0.1f), 1.2f, fall(0.02f))},
                {0, tone(0.05f, S::Square, glide(900, 300, 0.05f), fall(0.01f), 0.3f)}});
}
Signal rocketDeth(uint64_t seed) { return explosion(0.8f, seed, 0.45f); }
Signal strzal1(uint64_t seed) {
  return layer({{0, tone(0.25f, S::Sine, glide(160, 55, 0.2f), fall(0.05f))},
                {0, noise(0.2f, seed, B::LowPass, glide(2500, 400, 0.2f), 0.8f, fall(0.04f))}});
}
Signal strzalNormal(uint64_t) { return tone(0.16f, S::Saw, glide(900, 180, 0.15f), fall(0.05f)); }
Signal strzalPlazma(uint64_t) {
  // Frequency wobbles 700 ± 400 Hz at 40 Hz, the depth shrinking by e^(-6t): by 0.22 s it is about
  // ±107 Hz.
  return tone(0.22f, S::Sine, [](float t) { return 700 + 400 * std::sin(t * 2 * kPi * 40) * std::exp(-t * 6); }, fall(0.07f));
}
Signal pradStrzal(uint64_t seed) {
  // sin(600t) chops the hiss between full and 0.3 about 95 times a second while it decays with
  // half-life 0.08 s.
  return layer({{0, noise(0.25f, seed, B::HighPass, constant(1500), 0.7f, [](float t) { return decayEnv(t, 0.08f) * (std::sin(t * 600) > 0 ? 1.0f : 0.3f); })},
                {0, tone(0.25f, S::Square, constant(120), fall(0.08f), 0.2f)}});
}
Signal plujkaStrzal(uint64_t seed) {
  // The band centre wobbles 600 ± 400 Hz at 60 rad/s, about 9.5 Hz, over a sine rising 300 to 600
  // Hz.
  return layer({{0, noise(0.2f, seed, B::BandPass, [](float t) { return 600 + 400 * std::sin(t * 60); }, 3, fall(0.05f))},
                {0, tone(0.15f, S::Sine, glide(300, 600, 0.15f), fall(0.04f))}});
}
Signal plujkaS(uint64_t seed) {
  return layer({{0, noise(0.15f, seed, B::BandPass, glide(1500, 400, 0.15f), 2, fall(0.03f))},
                {0, tone(0.1f, S::Sine, glide(200, 80, 0.1f), fall(0.03f))}});
}
Signal plujkaDeath(uint64_t seed) {
  return layer({{0, noise(0.5f, seed, B::BandPass, glide(900, 200, 0.5f), 3, fall(0.15f))},
                {0, tone(0.5f, S::Saw, glide(220, 60, 0.5f), [](float t) { return 0.4f * decayEnv(t, 0.15f) * (0.6f + 0.4f * std::sin(t * 80)); })}});
}
Signal strzalCave(uint64_t seed) {
  // A 0.22 s rising whoosh, then a low 80 ms thud from 0.18 s, overlapping its last 40 ms.
  return layer({{0, noise(0.22f, seed, B::BandPass, glide(800, 2400, 0.2f), 2, [](float t) { return std::sin(std::min(t / 0.22f, 1.0f) * kPi); })},
                {0.18f, noise(0.08f, seed + 1, B::LowPass, constant(600), 1, fall(0.015f))}});
}
Signal prad(uint64_t seed) {
  Noise1D crack(seed);
  return layer({{0, tone(0.6f, S::Saw, constant(100), [](float t) { return 0.4f * std::sin(std::min(t / 0.6f, 1.0f) * kPi); })},
                {0, noise(0.6f, seed + 1, B::HighPass, constant(2500), 0.7f, [](float t) {
                   // The crackle gate runs 37.3 cycles per second, loud (0.8) for the first
                   // quarter of each, about 6.7 ms, else 0.15, all under a half-sine swell.
                   return (std::fmod(t * 37.3f, 1.0f) < 0.25f ? 0.8f : 0.15f) * std::sin(std::min(t / 0.6f, 1.0f) * kPi);
                 })}});
}
Signal naprawiacz(uint64_t) {
  // Three square chirps at 0, 80 and 160 ms: up, down, then up an octave; only the last decays.
  return layer({{0, tone(0.05f, S::Square, glide(1200, 1800, 0.05f), constant(0.5f), 0.3f)},
                {0.08f, tone(0.05f, S::Square, glide(1500, 900, 0.05f), constant(0.5f), 0.3f)},
                {0.16f, tone(0.07f, S::Square, glide(1000, 2000, 0.07f), fall(0.03f), 0.3f)}});
}
Signal alarmKula(uint64_t) {
  // The siren sweeps 600 ± 500 Hz four times a second; the level drops to 0 at 0.45 s of 0.5.
  return tone(0.5f, S::Square, [](float t) { return 600 + 500 * std::sin(t * 2 * kPi * 4); }, [](float t) { return t < 0.45f ? 0.5f : 0.0f; }, 0.4f);
}
Signal zaklKamien(uint64_t seed) {
  // sin(300t) > -0.2 keeps the noise at full for more than half of each cycle, 0.2 otherwise; the
  // chime enters at 0.1 s with the default sine shape.
  return withRoom(layer({{0, noise(0.35f, seed, B::LowPass, constant(1800), 0.7f, [](float t) { return decayEnv(t, 0.06f) * (std::sin(t * 300) > -0.2f ? 1.0f : 0.2f); })},
                         {0.1f, chime({midiHz(84), midiHz(91), midiHz(96)}, 0.07f, 0.5f)}}),
                  0.5f, 0.3f);
}
// Size 1.0 gives the longest crack half-life, 0.43 s, and the slowest cut-off fall, exp(-3t).
Signal explozjaStatku(uint64_t seed) { return withRoom(explosion(1.6f, seed, 1.0f), 0.7f, 0.25f); }
Signal keyIn(uint64_t) { return withRoom(chime({midiHz(79), midiHz(83), midiHz(86), midiHz(91)}, 0.07f, 0.6f, S::Triangle), 0.4f, 0.3f); }

Signal monk(const char* text, float pitch, uint64_t seed) {
  VoiceStyle v;
  v.pitch = pitch;
  v.pitchEnd = pitch * 0.8f;
  v.vibrato = 0.02f;
  v.speed = 0.8f;
  v.formantShift = 0.95f;
  return withRoom(speak(text, v, seed), 0.6f, 0.35f);
}
Signal mnich1(uint64_t s) { return monk("tutaj", 125, s); }
Signal mnich2(uint64_t s) { return monk("pomocy", 115, s); }
Signal mnich3(uint64_t s) { return monk("xej  tu", 135, s); }

Signal saver(uint64_t seed) {
  return withRoom(layer({{0, chime({midiHz(67), midiHz(74), midiHz(79)}, 0.09f, 0.6f, S::Sine)},
                         {0, noise(0.6f, seed, B::BandPass, glide(2000, 7000, 0.6f), 5, [](float t) { return 0.25f * decayEnv(t, 0.2f); })}}),
                  0.5f, 0.3f);
}
Signal wylot(uint64_t seed) {
  // max(0, t - 0.9) holds both decays at 1 until 0.9 s; after that the level halves every 0.1 s,
  // so at 1.3 s it is 1/16 of its peak. The saw fades in over 1/3 s, the noise over 0.5 s.
  return layer({{0, tone(1.3f, S::Saw, glide(60, 260, 1.1f), [](float t) { return std::min(1.0f, t * 3) * decayEnv(std::max(0.0f, t - 0.9f), 0.1f) * 0.5f; })},
                {0, noise(1.3f, seed, B::LowPass, glide(400, 5000, 1.2f), 0.8f, [](float t) { return std::min(1.0f, t * 2) * decayEnv(std::max(0.0f, t - 0.9f), 0.1f); })}});
}
Signal missionComplete(uint64_t seed) {
  Signal fanfare;
  const float notes[4] = {60, 64, 67, 72};
  for (int i = 0; i < 4; ++i) {
    float f = midiHz(notes[i]);
    // The first three notes last 0.16 s and the fourth 1.2 s; adsr's hold is len minus the 0.15 s
    // release so each release ends with its note.
    float len = i == 3 ? 1.2f : 0.16f;
    Signal n = tone(len, S::Saw, [f](float t) { return f * (1 + 0.004f * std::sin(t * 30)); }, [len](float t) { return adsr(t, 0.02f, 0.1f, 0.7f, 0.15f, len - 0.15f); });
    // A fresh filter per note, so no filter state carries from one note into the next.
    Biquad brass(B::LowPass, 2500, 1);
    for (float& v : n) v = brass.process(v);
    mixInto(fanfare, n, samplesFor(i * 0.17f), 0.6f);
  }
  // The two chord tones (MIDI 64 and 67) enter at 0.51 s, the same start as the fourth note (3 *
  // 0.17 s).
  for (float chord : {64.0f, 67.0f})
    mixInto(fanfare, tone(1.0f, S::Saw, [chord](float) { return midiHz(chord); }, [](float t) { return adsr(t, 0.05f, 0.2f, 0.5f, 0.3f, 0.7f) * 0.35f; }), samplesFor(0.51f));
  VoiceStyle v;
  v.robot = true;
  v.pitch = v.pitchEnd = 100;
  // The spoken line enters at 1.6 s, just before the 1.71 s end of the long note.
  mixInto(fanfare, speak("misja vykonana", v, seed), samplesFor(1.6f), 0.9f);
  return withRoom(fanfare, 0.6f, 0.25f);
}
Signal friendActivated(uint64_t seed) {
  VoiceStyle v;
  v.pitch = 135;
  v.pitchEnd = 120;
  v.speed = 1.1f;
  Signal voice = speak("jestem s tobom", v, seed);
  Biquad hp(B::HighPass, 500, 0.7f), lp(B::LowPass, 2800, 0.7f);
  // High-pass at 500 Hz, low-pass at 2800 Hz, then tanh with gain 2.5 narrows and saturates the
  // voice.
  for (float& s : voice) s = std::tanh(lp.process(hp.process(s)) * 2.5f);
  Signal blip = tone(0.06f, S::Sine, constant(1800), constant(0.4f));
  // The second blip starts right after the voice, at 0.2 s plus its length, so a 1.0 s voice puts
  // it at 1.2 s; the 0.1 s noise fills from 0.1 to 0.2 s.
  return layer({{0, blip}, {0.1f, noise(0.1f, seed + 1, B::BandPass, constant(2000), 1, constant(0.15f))}, {0.2f, voice}, {0.2f + voice.size() / float(kSampleRate), blip}});
}

// Loops: generated a little longer than needed, then folded into a seamless loop.
Signal friendHum(uint64_t) {
  // 1.25 s is generated; the writer's makeLoop(s, 0.25) folds the last 0.25 s in, leaving a 1.0 s
  // loop. Pitch wobbles 110 ± 2 Hz four times a second.
  return tone(1.25f, S::Saw, [](float t) { return 110 + 2 * std::sin(t * 2 * kPi * 4); }, constant(0.4f));
}
Signal pila(uint64_t seed) {
  Signal whine = tone(1.25f, S::Saw, [](float t) { return 420 + 40 * std::sin(t * 2 * kPi * 12); }, constant(0.5f));
  Biquad bp(B::BandPass, 1200, 1);
  // The band-pass at 1200 Hz keeps a middle band of the 420 ± 40 Hz saw's harmonics, and the
  // result is doubled.
  for (float& v : whine) v = bp.process(v) * 2;
  return layer({{0, whine}, {0, noise(1.25f, seed, B::HighPass, constant(3000), 0.7f, constant(0.15f))}});
}
Signal wiertolet(uint64_t seed) {
  // The noise level swings 0.2..1.0 sixteen times a second over a steady 70 Hz saw.
  return layer({{0, noise(1.25f, seed, B::LowPass, constant(700), 1, [](float t) { return 0.6f + 0.4f * std::sin(t * 2 * kPi * 16); })},
                {0, tone(1.25f, S::Saw, constant(70), constant(0.25f))}});
}
// The 80 and 83 Hz saws beat three times a second against each other.
Signal wiertolet2(uint64_t) {
  // Phases spread so the three edges never fall together.
  return layer({{0, tone(1.25f, S::Saw, constant(80), constant(0.3f), 0.5f, 0.1f)},
                {0, tone(1.25f, S::Saw, constant(83), constant(0.3f), 0.5f, 0.45f)},
                {0, tone(1.25f, S::Square, constant(160), constant(0.08f), 0.3f, 0.8f)}});
}
Signal kamienie(uint64_t seed) {
  Noise1D n(seed + 5);
  // 2.25 s loops fold to 2.0 s. The pink rumble is low-passed at 500 Hz, then its level is scaled
  // by 0.6 + 0.4 * |brown| from a separate stream seeded seed + 5.
  Signal s = noise(2.25f, seed, B::LowPass, constant(500), 0.8f, constant(1.0f), true);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * std::fabs(n.brown());
  // sin(23t) > 0.6 lets the grit layer up to 0.3 in short bursts about 3.7 times a second, 0.05
  // otherwise.
  return layer({{0, s}, {0, noise(2.25f, seed + 1, B::BandPass, constant(1800), 2, [](float t) { return std::sin(t * 23) > 0.6f ? 0.3f : 0.05f; })}});
}
Signal kamienneWiertla(uint64_t seed) {
  // The noise level flips between 0.5 and 1.0 at 30 Hz over a 55 Hz saw.
  return layer({{0, noise(1.25f, seed, B::BandPass, constant(900), 1.5f, [](float t) { return 0.5f + 0.5f * (std::sin(t * 2 * kPi * 30) > 0 ? 1.0f : 0.0f); })},
                {0, tone(1.25f, S::Saw, constant(55), constant(0.3f))}});
}
Signal pilaBig(uint64_t seed) {
  Signal whine = tone(1.25f, S::Saw, [](float t) { return 180 + 15 * std::sin(t * 2 * kPi * 8); }, constant(0.6f));
  return layer({{0, whine}, {0, noise(1.25f, seed, B::BandPass, constant(2200), 1, constant(0.25f))}});
}
Signal wlotStatkow(uint64_t seed) {
  // The noise centre (900 ± 600 Hz) and the triangle (300 ± 80 Hz) share one 0.8 Hz sine, so they
  // rise and fall together.
  return layer({{0, noise(2.25f, seed, B::BandPass, [](float t) { return 900 + 600 * std::sin(t * 2 * kPi * 0.8f); }, 1.5f, constant(0.7f))},
                {0, tone(2.25f, S::Triangle, [](float t) { return 300 + 80 * std::sin(t * 2 * kPi * 0.8f); }, constant(0.2f))}});
}

}  // namespace

// Static, so the entries outlive the jobs that keep references to them. level is the normalised
// peak; loop true sends a sample through makeLoop instead of edge fades; the name becomes the file
// stem.
const std::vector<SoundSpec>& gameSounds() {
  static const std::vector<SoundSpec> list = {
      {"klik", 0.4f, false, click, "game"},
      {"sMenu_Select", 0.6f, false, menuSelect, "game"},
      {"sMenu_accept", 0.7f, false, menuAccept, "game"},
      {"okno01", 0.6f, false, okno, "game"},
      {"pisanie_maszyny", 0.45f, false, typewriter, "game"},
      {"comp_5min", 0.85f, false, comp5min, "game"},
      {"comp_10sec", 0.85f, false, comp10sec, "game"},
      {"comp_3sec", 0.85f, false, comp3sec, "game"},
      {"comp_upg_time_out", 0.85f, false, compTimeOut, "game"},
      {"comp_upg_longshot", 0.85f, false, compLong, "game"},
      {"comp_upg_doubleshot", 0.85f, false, compDouble, "game"},
      {"comp_upg_tripleshot", 0.85f, false, compTriple, "game"},
      {"upgrade1", 0.7f, false, upgrade1, "game"},
      {"upgrade2", 0.7f, false, upgrade2, "game"},
      {"statek_start", 0.75f, false, statekStart, "game"},
      {"statek_uderza", 0.8f, false, statekUderza, "game"},
      {"alarm", 0.55f, false, alarm, "game"},
      {"no_ammo", 0.5f, false, noAmmo, "game"},
      {"strzal_statku", 0.6f, false, strzalStatku, "game"},
      {"rocket_fire", 0.75f, false, rocketFire, "game"},
      {"ship_killed", 0.89f, false, shipKilled, "game"},
      {"aaa", 0.8f, false, scream, "game"},
      {"uderzenie", 0.8f, false, uderzenie, "game"},
      {"pocisk_uderza", 0.6f, false, pociskUderza, "game"},
      {"rocket_deth", 0.85f, false, rocketDeth, "game"},
      {"strzal1", 0.7f, false, strzal1, "game"},
      {"strzal_normal", 0.6f, false, strzalNormal, "game"},
      {"strzal_plazma", 0.6f, false, strzalPlazma, "game"},
      {"prad_strzal", 0.65f, false, pradStrzal, "game"},
      {"plujka_strzal", 0.65f, false, plujkaStrzal, "game"},
      {"plujka_s", 0.65f, false, plujkaS, "game"},
      {"plujka_death", 0.7f, false, plujkaDeath, "game"},
      {"strzal_cave", 0.7f, false, strzalCave, "game"},
      {"prad", 0.7f, false, prad, "game"},
      {"naprawiacz_rand", 0.55f, false, naprawiacz, "game"},
      {"alarm_kula", 0.6f, false, alarmKula, "game"},
      {"zakl_kamien", 0.75f, false, zaklKamien, "game"},
      {"explozja_statku", 0.89f, false, explozjaStatku, "game"},
      {"key_in", 0.75f, false, keyIn, "game"},
      {"mnich1", 0.8f, false, mnich1, "game"},
      {"mnich2", 0.8f, false, mnich2, "game"},
      {"mnich3", 0.8f, false, mnich3, "game"},
      {"saver", 0.75f, false, saver, "game"},
      {"wylot_z_mapy", 0.8f, false, wylot, "game"},
      {"mission_complete", 0.85f, false, missionComplete, "game"},
      {"friend_activated", 0.8f, false, friendActivated, "game"},
      {"friend", 0.45f, true, friendHum, "game"},
      {"pila", 0.5f, true, pila, "game"},
      {"wiertolet", 0.5f, true, wiertolet, "game"},
      {"wiertolet2", 0.45f, true, wiertolet2, "game"},
      {"kamienie", 0.55f, true, kamienie, "game"},
      {"kamienne_wiertla", 0.55f, true, kamienneWiertla, "game"},
      {"pila_big", 0.55f, true, pilaBig, "game"},
      {"wlot_statkow", 0.5f, true, wlotStatkow, "game"},
  };
  return list;
}

}  // namespace assetgen
