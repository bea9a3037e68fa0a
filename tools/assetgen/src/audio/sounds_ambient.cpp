// Ambient loops and distant one-shots of each level theme.
#include <cmath>

#include "audio/recipes.h"
#include "audio/sounds.h"
#include "audio/voice.h"
#include "core/vec.h"

namespace assetgen {
namespace {

using S = Osc::Shape;
using B = Biquad::Type;
constexpr float kLoop = 6.5f;  // generated length; half a second is folded into the loop

// Cave: a deep breathing wind and a far rumble.
Signal caveLoop(uint64_t seed) {
  // The wind centre swings 250 ± 120 Hz with a 3 s period and its level 0.6 ± 0.4 with a 6 s
  // period; pink noise feeds the band-pass.
  Signal wind = noise(kLoop, seed, B::BandPass, [](float t) { return 250 + 120 * std::sin(t * 2 * kPi / 3.0f); }, 1.2f,
                      [](float t) { return 0.6f + 0.4f * std::sin(t * 2 * kPi / 6.0f); }, true);
  Signal rumble = noise(kLoop, seed + 1, B::LowPass, constant(90), 1, constant(1.5f), true);
  return layer({{0, wind}, {0, rumble}});
}
Signal drip(float pitch, uint64_t seed) {
  // Pitch rises to 2.2 times within 50 ms and then holds, so 900 Hz reaches 1980 Hz; the 20 ms
  // half-life leaves little after 0.12 s.
  return withRoom(tone(0.12f, S::Sine, glide(pitch, pitch * 2.2f, 0.05f), fall(0.02f)), 0.8f, 0.5f);
  (void)seed;
}
Signal caveDrip1(uint64_t s) { return drip(900, s); }
Signal caveDrip2(uint64_t s) { return drip(1300, s); }
Signal cavePebbles(uint64_t seed) {
  Signal s;
  // Six taps with their own seeds start at 0, 0.10, 0.14, 0.24, 0.28 and 0.38 s (odd ones pushed
  // 30 ms late), centred 1500 to 3000 Hz, with gains falling from 1 to 0.4.
  for (int i = 0; i < 6; ++i) mixInto(s, noise(0.05f, seed + i, B::BandPass, constant(1500 + i * 300.0f), 3, fall(0.01f)), samplesFor(i * 0.07f + (i % 2) * 0.03f), 1 - i * 0.12f);
  return withRoom(s, 0.8f, 0.45f);
}
Signal caveGroan(uint64_t seed) {
  // The level is half a sine over 1.6 s, peaking at 0.8 s and back to zero at the end, while the
  // cut-off glides 300 to 80 Hz.
  return withRoom(noise(1.6f, seed, B::LowPass, glide(300, 80, 1.5f), 2, [](float t) { return std::sin(std::min(t / 1.6f, 1.0f) * kPi); }, true), 0.9f, 0.4f);
}

// Jungle: insects chirping over a humid hiss.
Signal jungleLoop(uint64_t seed) {
  Signal hiss = noise(kLoop, seed, B::HighPass, constant(2500), 0.7f, constant(0.25f));
  Signal crickets = tone(kLoop, S::Sine, constant(4200), [](float t) {
    // The chirp gate is on for the first 35% of each 1/2.6 s cycle, about 0.13 s of every 0.38 s,
    // and pulsed at 40 Hz inside it.
    float chirp = std::fmod(t * 2.6f, 1.0f) < 0.35f ? 1.0f : 0.0f;
    return chirp * (0.5f + 0.5f * std::sin(t * 2 * kPi * 40)) * 0.35f;
  });
  Signal hum = noise(kLoop, seed + 2, B::BandPass, constant(600), 2, constant(0.4f), true);
  return layer({{0, hiss}, {0, crickets}, {0, hum}});
}
Signal bird(float base, int notes, uint64_t seed) {
  Signal s;
  for (int i = 0; i < notes; ++i) {
    // Odd notes sit 15% above base (2400 and 2760 Hz for bird1); notes start 0.16 s apart and last
    // 0.12 s, leaving 40 ms gaps.
    float f = base * (1 + 0.15f * (i % 2));
    mixInto(s, tone(0.12f, S::Sine, [f](float t) { return f * (1 + 0.3f * std::sin(t * 60)); }, [](float t) { return std::sin(std::min(t / 0.12f, 1.0f) * kPi); }),
            samplesFor(i * 0.16f));
  }
  return withRoom(s, 0.7f, 0.35f);
  (void)seed;
}
Signal bird1(uint64_t s) { return bird(2400, 3, s); }
Signal bird2(uint64_t s) { return bird(1600, 5, s); }
Signal frog(uint64_t) {
  Signal s;
  for (int i = 0; i < 3; ++i)
    mixInto(s, tone(0.15f, S::Square, [](float t) { return 140 + 60 * std::sin(t * 2 * kPi * 30); }, fall(0.05f), 0.3f), samplesFor(i * 0.25f));
  return withRoom(s, 0.6f, 0.3f);
}
Signal rustle(uint64_t seed) {
  return noise(0.7f, seed, B::BandPass, constant(3000), 1, [](float t) { return std::sin(std::min(t / 0.7f, 1.0f) * kPi) * (0.5f + 0.5f * std::sin(t * 90)); });
}

// Metal base: machines humming, air in the ducts.
Signal baseLoop(uint64_t seed) {
  Signal hum = tone(kLoop, S::Saw, constant(50), constant(0.25f));
  Biquad lp(B::LowPass, 300, 0.7f);
  // tone has no filter, so the 50 Hz saw is low-passed here at 300 Hz to keep only its lower
  // harmonics.
  for (float& v : hum) v = lp.process(v);
  Signal air = noise(kLoop, seed, B::BandPass, constant(900), 0.8f, constant(0.5f), true);
  Signal whir = tone(kLoop, S::Sine, constant(440), [](float t) { return 0.06f * (0.5f + 0.5f * std::sin(t * 2 * kPi * 0.5f)); });
  return layer({{0, hum}, {0, air}, {0, whir}});
}
Signal steam(uint64_t seed) {
  // The level ramps to full in 50 ms (t * 20) and then halves every 0.3 s.
  return noise(0.9f, seed, B::HighPass, constant(2000), 0.7f, [](float t) { return std::min(1.0f, t * 20) * decayEnv(t, 0.3f); });
}
Signal clank(uint64_t seed) { return withRoom(metalHit(0.6f, 180, seed), 0.7f, 0.4f); }
Signal announcement(uint64_t) {
  return withRoom(layer({{0, tone(0.2f, S::Sine, constant(880), constant(0.5f))}, {0.22f, tone(0.3f, S::Sine, constant(660), fall(0.1f))}}), 0.8f, 0.4f);
}
Signal door(uint64_t seed) {
  // The metal hit starts at 0.6 s, where the motor sound ends.
  return layer({{0, tone(0.6f, S::Saw, glide(120, 200, 0.5f), [](float t) { return 0.3f * std::sin(std::min(t / 0.6f, 1.0f) * kPi); })},
                {0.6f, metalHit(0.3f, 90, seed)}});
}

// The boss's lair: a slow heartbeat in an organic drone.
Signal lairLoop(uint64_t seed) {
  Signal drone = noise(kLoop, seed, B::LowPass, constant(160), 2, constant(1.2f), true);
  Signal beat;
  // Beat pairs start at 0, 1, ... 6 s, the second hit 0.25 s after the first; the last pair ends
  // at 6.45 s, inside kLoop.
  for (float t = 0; t < kLoop; t += 1.0f) {
    mixInto(beat, tone(0.2f, S::Sine, glide(70, 40, 0.2f), fall(0.05f)), samplesFor(t), 0.9f);
    mixInto(beat, tone(0.2f, S::Sine, glide(60, 35, 0.2f), fall(0.05f)), samplesFor(t + 0.25f), 0.6f);
  }
  // Pads the beat with silence to the full kLoop length so it matches the drone's sample count
  // before layering.
  beat.resize(samplesFor(kLoop), 0.0f);
  return layer({{0, drone}, {0, beat}});
}
Signal growl(uint64_t seed) {
  VoiceStyle v;
  v.pitch = 60;
  v.pitchEnd = 45;
  v.vibrato = 0.08f;
  v.speed = 0.3f;
  v.formantShift = 0.7f;
  return withRoom(speak("ox", v, seed), 0.9f, 0.4f);
}
Signal bubbles(uint64_t seed) {
  Signal s;
  for (int i = 0; i < 7; ++i) {
    // Pitches are 200 Hz plus (seed % 7 + 53i) % 300, so they stay in 200..499 Hz; with seed % 7 =
    // 0 they are 200, 253, 306, 359, 412, 465 and 218 Hz.
    float f = 200 + (seed % 7 + i * 53) % 300;
    mixInto(s, tone(0.08f, S::Sine, glide(f, f * 2, 0.08f), fall(0.02f)), samplesFor(i * 0.11f + (i % 3) * 0.02f));
  }
  return withRoom(s, 0.7f, 0.4f);
}

}  // namespace

// Static, so the entries outlive the jobs addSoundJobs creates, which keep references to them; the
// last field groups each sound by theme.
const std::vector<SoundSpec>& ambientSounds() {
  static const std::vector<SoundSpec> list = {
      {"am_jaskinia", 0.5f, true, caveLoop, "caves"},       {"jask_kapanie1", 0.5f, false, caveDrip1, "caves"},
      {"jask_kapanie2", 0.5f, false, caveDrip2, "caves"},   {"jask_kamyki", 0.5f, false, cavePebbles, "caves"},
      {"jask_echo", 0.5f, false, caveGroan, "caves"},       {"am_dzungla", 0.5f, true, jungleLoop, "jungle"},
      {"dzg_ptak1", 0.5f, false, bird1, "jungle"},          {"dzg_ptak2", 0.5f, false, bird2, "jungle"},
      {"dzg_zaba", 0.5f, false, frog, "jungle"},            {"dzg_szelest", 0.45f, false, rustle, "jungle"},
      {"am_baza", 0.5f, true, baseLoop, "base"},            {"baza_syk", 0.45f, false, steam, "base"},
      {"baza_stuk", 0.5f, false, clank, "base"},            {"baza_komunikat", 0.45f, false, announcement, "base"},
      {"baza_drzwi", 0.5f, false, door, "base"},            {"am_arena", 0.55f, true, lairLoop, "lair"},
      {"arena_jek", 0.6f, false, growl, "lair"},            {"arena_bulgot", 0.5f, false, bubbles, "lair"},
  };
  return list;
}

}  // namespace assetgen
