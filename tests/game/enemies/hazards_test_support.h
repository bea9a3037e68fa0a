#pragma once
// Shared by the barriers' and hazards' tests: the enemies' test world with the hazards' sprites
// (the mushroom's with nothing above its hot-spot, as its probes need), the sounds the hazards
// play, and a fresh mushroom table.
#include <algorithm>
#include <string>
#include <vector>

#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "enemies/hazards/mushroom_table.h"
#include "enemy_test_support.h"
#include "pendra/sound.h"
#include "silent_wav.h"
#include "world/sound_registry.h"

namespace hazard_test {

// Every sound a hazard plays.
inline const std::vector<std::string>& HazardSounds() {
  static const std::vector<std::string> sounds = {"kamienie", "kamienne_wiertla", "pila_big", "zakl_kamien",
                                                  "uderzenie", "plujka_s"};
  return sounds;
}

class HazardWorld : public enemy_test::EnemyWorld {
 protected:
  std::vector<enemy_test::EnemySprite> MoreSprites() const override {
    return {
        {"sprZaporaSkala", 1, 20, 40, "CSA"},    {"sprZaporaSwiderDN", 4, 10, 40, "CSA"},
        {"sprZaporaSwiderDN2", 4, 10, 40, "CSA"}, {"sprZaporaSwiderUP", 4, 10, 40, "CSA"},
        {"sprZaporaSwiderUP2", 4, 10, 40, "CSA"}, {"sprZaporaGlowa", 4, 16, 40, "CSA"},
        {"sprZaporaGlowaDn", 3, 20, 10, ""},      {"sprZaporaOszczepDn", 1, 4, 40, "CT"},
        {"sprZaporaOszczepDnPod", 1, 12, 8, "CS"}, {"sprZaporaOszczepKolec", 1, 20, 10, "CT"},
        {"sprScianaLiana", 11, 20, 42, "CSA"},    {"sprScianaLianaGuz", 2, 6, 6, ""},
        {"sprScianaLianaTlo", 1, 20, 20, ""},     {"sprScianaLianaNad", 1, 20, 10, ""},
        {"sprScianaLianaNad2", 1, 20, 10, ""},    {"sprGrzyb", 4, 8, 8, "CSA"},
        {"sprGrzyb@", 6, 8, 8, ""},               {"sprPilaBig", 6, 40, 40, "CT"},
        {"sprWulkan", 1, 40, 30, ""},             {"sprTestFloor", 1, 320, 10, "CS"},
    };
  }

  void SetUp() override {
    EnemyWorld::SetUp();
    // The mushroom's cap is its top: nothing of it lies above the hot-spot.
    auto* mushroom = new Sprite;
    std::vector<uint8_t> picture(8 * 8, 1);
    for (int k = 0; k < 4; ++k) mushroom->add_frame(picture.data(), 8, 0, 0, 8, 8, 4, 0, 0);
    int id = SpriteId("sprGrzyb");
    PutSprite(id, mushroom, theWorld->spriteTable[id].collisionClass);
    // Names nobody registered play sample 0: a sound of no hazard.
    std::string list = "samples:\nnic\n";
    world_test::WriteFile("sounds/nic.wav", testing_support::SilentWav(2));
    for (const std::string& name : HazardSounds()) {
      world_test::WriteFile("sounds/" + name + ".wav", testing_support::SilentWav(2));
      list += name + "\n";
    }
    world_test::WriteFile("samples", list);
    LoadSamples();
    ForgetMushrooms();
  }
  void TearDown() override {
    Sounds::stop_all();
    ForgetMushrooms();
    EnemyWorld::TearDown();
  }

  // Whether the named sound of the list is sounding.
  bool Playing(const std::string& sound) const {
    const std::vector<std::string>& sounds = HazardSounds();
    auto at = std::find(sounds.begin(), sounds.end(), sound);
    return at != sounds.end() && theWorld->samples[1 + (at - sounds.begin())]->playing() != 0;
  }

  // Ticks until the record's state is `state` (at most `limit` ticks); the ticks taken.
  int TickUntilState(const Obj& obj, int state, int limit = 400) {
    int ticks = 0;
    while (obj.state != state && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  // The records of a plane that show the sprite, in plane order.
  std::vector<const Obj*> OnPlane(int plane, const char* sprite) const {
    std::vector<const Obj*> found;
    const Location& here = *theWorld->current;
    int index = here.head[plane];
    for (int n = 0; index >= 0 && n <= here.lastPos[plane]; ++n, index = here.objs[index].next)
      if (here.objs[index].sprite == SpriteId(sprite)) found.push_back(&here.objs[index]);
    return found;
  }

  // The player comes back to this screen: the next pass is the first after the return.
  void ComeBack() { theWorld->current->entered = 1; }
};

}  // namespace hazard_test
