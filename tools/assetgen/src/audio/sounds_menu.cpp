// The menus' ambience (the set "music"): a slow, quiet space pad under the menu track, and a far
// sonar ping and radio crackle now and then.
#include <cmath>

#include "audio/recipes.h"
#include "audio/sounds.h"
#include "core/vec.h"

namespace assetgen {
namespace {

using S = Osc::Shape;
using B = Biquad::Type;
constexpr float kLoop = 8.5f;  // generated length; half a second is folded into the loop

Signal menuPad(uint64_t seed) {
  auto swell = [](float phase) { return [phase](float t) { return 0.3f + 0.2f * std::sin(t * 2 * kPi / 8.0f + phase); }; };
  Signal low = tone(kLoop, S::Sine, constant(midiHz(38)), swell(0));
  Signal fifth = tone(kLoop, S::Triangle, constant(midiHz(45)), swell(kPi));
  Signal air = noise(kLoop, seed, B::BandPass, [](float t) { return 600 + 250 * std::sin(t * 2 * kPi / 8.0f); }, 1.5f,
                     constant(0.12f), true);
  return layer({{0, low}, {0, fifth}, {0, air}});
}

Signal sonar(uint64_t) {
  return withRoom(tone(0.5f, S::Sine, constant(midiHz(81)), fall(0.12f)), 0.95f, 0.6f);
}

Signal radio(uint64_t seed) {
  return withRoom(noise(0.7f, seed, B::BandPass, glide(1800, 900, 0.6f), 4, fall(0.2f)), 0.6f, 0.3f);
}

}  // namespace

const std::vector<SoundSpec>& menuSounds() {
  static const std::vector<SoundSpec> list = {
      {"am_menu", 0.45f, true, menuPad, "menu"},
      {"menu_sonar", 0.4f, false, sonar, "menu"},
      {"menu_radio", 0.35f, false, radio, "menu"},
  };
  return list;
}

}  // namespace assetgen
