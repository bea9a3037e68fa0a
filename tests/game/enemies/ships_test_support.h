#pragma once
// Shared by the patrol ships' tests: the enemy world, the ships' sounds as silent samples, and a
// few ways to look at what a ship did.
#include <SDL_mixer.h>

#include <initializer_list>
#include <string>

#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemy_test_support.h"
#include "pendra/audio_device.h"
#include "pendra/sound.h"
#include "silent_wav.h"
#include "world/sound_registry.h"

namespace ships_test {

class ShipsWorld : public enemy_test::EnemyWorld {
 protected:
  // The frame counts the asset generator gives the ships whose frame ranges matter.
  std::vector<enemy_test::EnemySprite> MoreSprites() const override {
    return {{"sprStatekKolec", 22, 12, 8, "CSA"},
            {"sprStatekWiertolet", 28, 12, 8, "CSA"},
            {"sprStatekSmierdziel", 36, 12, 8, "CSA"},
            {"sprSmierdzMaterjalizacja", 16, 6, 6, ""}};
  }

  void TearDown() override {
    Mix_HaltChannel(-1);
    EnemyWorld::TearDown();
  }

  // The ships' sounds as silent samples long enough to still play when asked.
  void LoadShipSounds() {
    ASSERT_TRUE(pendra::AudioReady()) << "the tests play sounds on the dummy audio driver";
    std::string list = "samples:\nklik\n";
    world_test::WriteFile("sounds/klik.wav", testing_support::SilentWav(1));
    for (const char* name : {"pila", "wiertolet", "wiertolet2", "strzal_cave", "naprawiacz_rand"}) {
      list += std::string(name) + "\n";
      world_test::WriteFile(std::string("sounds/") + name + ".wav", testing_support::SilentWav(5));
    }
    world_test::WriteFile("samples", list);
    LoadSamples();
  }

  static bool IsPlaying(const char* name) {
    int id = SampleId(name);
    return id != 0 && theWorld->samples[id] != nullptr && theWorld->samples[id]->playing() != 0;
  }

  // The behaviour slot a behaviour sits in, or -1.
  static int SlotOf(const AObj* behaviour) {
    for (int slot = 0; slot < kObjCount; ++slot)
      if (theWorld->current->aobjs[slot] == behaviour) return slot;
    return -1;
  }

  // Ticks until `done` holds or `limit` ticks have passed; the ticks it took.
  template <class Predicate>
  int TickUntil(Predicate done, int limit = 200) {
    int ticks = 0;
    while (!done() && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  // Ends every live behaviour but the player's ship (tests that try one case after another).
  void DiscardAllButThePlayer() {
    for (int slot = 1; slot < kObjCount; ++slot) {
      AObj* behaviour = theWorld->current->aobjs[slot];
      if (behaviour != nullptr && behaviour->alive != 0 && behaviour->obj != nullptr && behaviour->obj->InUse())
        Discard(behaviour);
    }
  }

  // Ticks with the player's ship held at (x, y) before each tick: left alone it sinks.
  void TickHolding(int x, int y, int count = 1) {
    for (int i = 0; i < count; ++i) {
      PlayerShip* ship = CurrentShip();
      ship->obj->x = x;
      ship->obj->y = y;
      ship->horizontalSpeed = ship->verticalSpeed = 0;
      Tick();
    }
  }

  // Live debris pieces showing the named sprite.
  int CountDebris(const char* sprite) {
    int found = 0;
    for (OCOdlamek* piece : Living<OCOdlamek>()) found += piece->obj->sprite == SpriteId(sprite);
    return found;
  }
};

}  // namespace ships_test
