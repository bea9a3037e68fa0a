#pragma once
// Shared by the mission and status panel tests: a world with one current location holding the
// player's ship in slot 0 (its fields as a fresh ship has them, without running its Start), the
// game's messages and a message window, and the samples the tests listen for.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "../world/world_test_support.h"
#include "silent_wav.h"
#include "levels/level_plan.h"
#include "player/mission_objects.h"
#include "player/player_ship.h"
#include "shell/front_end.h"
#include "player/status_records.h"
#include "shell/message_window.h"
#include "world/behaviour_classes.h"
#include "world/object_ops.h"
#include "world/message_list.h"
#include "pendra/sound.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"

namespace mission_test {

class MissionTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = NewBehaviour<PlayerShip>();
    location->aobjs[0] = ship;
    int index = AddObjFront(*location, -1, kActionPlane);
    ship->obj = &location->objs[index];
    ship->alive = 1;
    ship->obj->x = 160;
    ship->obj->y = 100;
    ship->obj->drawFlags = 1;
    ship->ammo[0] = 50;
    ship->ammo[1] = 5;
    ship->bombs = 1;
    ship->hull = 100;
    ship->hullScale = 100.0f;
    ship->fuel = ship->fuelScale = kFullFuel;
    theWorld->player = ship;
    theWorld->playerShip = ship;
    theWorld->mission.lastIndex = -1;
    statusRecords = StatusRecords{};
    InstallMissionHooks();
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    delete theFrontEnd;
    theFrontEnd = nullptr;
    delete plan;
    theWorld->levelBuilder = nullptr;
    checkPointTakesRestart = nullptr;
    WorldTest::TearDown();
  }

  // The first level's definitions as the level plan (t_saver is type 3, t_end type 4).
  void UseLevel01Plan() {
    for (const char* file : {"types", "level_bin"})
      world_test::WriteFile(std::string("level01/") + file, world_test::ReadSource(std::string("data/level01/") + file));
    plan = new LevelPlan;
    ASSERT_TRUE(plan->ReadDefinitions("level01", nullptr));
    theWorld->levelBuilder = plan;
  }

  // A front end to receive the level's outcome.
  void MakeFrontEnd() { theFrontEnd = new FrontEnd; }

  // A mission object made as the loader makes one: a new slot, a record of the action plane with
  // sprite 0 and the line's numbers, then bound (its Start runs).
  template <class T>
  T* Place(const char* tag, int x, int y, int state, int counter, int value) {
    int slot = SpawnBehaviour(tag, [&] { return CreateObjFull(kActionPlane, x, y, 0, 0, 0, state, counter, value); });
    return slot >= 0 ? static_cast<T*>(location->aobjs[slot]) : nullptr;
  }

  // Marks items as collected the way the ship's pick-up rule records them.
  void Collect(int kind, std::initializer_list<int> numbers) {
    MissionProgress& progress = theWorld->mission;
    for (int number : numbers) {
      ++progress.lastIndex;
      ++progress.collected;
      progress.lastKind = kind;
      progress.values[progress.lastIndex] = number;
      progress.present[progress.lastIndex] = 1;
    }
  }

  // The records of a plane, head first.
  std::vector<const Obj*> PlaneRecords(int plane) const {
    std::vector<const Obj*> records;
    for (int index = location->head[plane]; index >= 0 && records.size() <= kObjCount; index = location->objs[index].next)
      records.push_back(&location->objs[index]);
    return records;
  }
  int CountSprite(int plane, const char* sprite) const {
    int count = 0;
    for (const Obj* obj : PlaneRecords(plane)) count += obj->sprite == SpriteId(sprite);
    return count;
  }

  // The names of the game's standard sprites and of the mission sprites a level lists (the
  // sprites themselves stay unloaded: one frame each).
  void RegisterStandardSprites() {
    world_test::WriteFile("standart_spr", world_test::ReadSource("data/standart_spr"));
    world_test::WriteFile("lev/lista_spr",
                          "spr:\nsprKeyPodstawa\nsprMnichPod1\nsprMnichZabierany\nsprPilotPod\nsprPilotZabierany\n"
                          "sprGenerator\nsprBramaKey\nsprBramaKeyMask\nsprMnichBrama\nsprMnichBramaMnich1\n"
                          "sprBramaDefault\nsprBramaDefaultA\n");
    theWorld->levelDir = static_cast<char*>(vqesidvqeMemAlloc(kLevelDirChars + 1));
    std::snprintf(theWorld->levelDir, kLevelDirChars + 1, "lev");
    BuildSpriteRegistry(kSpritesAll);
  }

  // The game's own messages and a message window to show them in.
  void LoadMessagesAndWindow() {
    world_test::WriteFile("messages", world_test::ReadSource("data/messages"));
    theWorld->messages = new MessageList;
    LoadMessages(*theWorld->messages);
    theWorld->messageWindow = NewMessageWindow();
  }

  // Samples of these names, each `seconds` of silence (long enough to still play when asked).
  void LoadSilentSamples(std::initializer_list<const char*> names, int seconds = 3) {
    std::string list = "samples:\nklik\n";
    world_test::WriteFile("sounds/klik.wav", testing_support::SilentWav(1));
    for (const char* name : names) {
      list += std::string(name) + "\n";
      world_test::WriteFile(std::string("sounds/") + name + ".wav", testing_support::SilentWav(seconds));
    }
    world_test::WriteFile("samples", list);
    LoadSamples();
  }

  // Whether the named sample plays now, and on how many channels anything plays (each play
  // takes a channel of its own, so this counts the plays of the test's long samples).
  static bool IsPlaying(const char* name) {
    int id = SampleId(name);
    return id != 0 && theWorld->samples[id] != nullptr && theWorld->samples[id]->playing() != 0;
  }
  static int ChannelsPlaying() { return Mix_Playing(-1); }

  // The text the message window was last asked to type.
  static std::string ShownText() { return MessageWindowText(); }

  PlayerShip* ship = nullptr;
  LevelPlan* plan = nullptr;
};

}  // namespace mission_test
