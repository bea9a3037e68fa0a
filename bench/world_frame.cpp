// One world frame (the object pass: collision map rebuild, player test, 300 behaviour updates)
// and one draw pass of a location holding 300 behaviour objects (the player and 299 others) in
// the action plane over a full-screen background, in microseconds; and one world frame of a room
// of the game's own enemy classes, shooting, with their shots filling the slots to the limit.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "peer_reporter.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "common/data_files.h"
#include "enemies/enemy_hooks.h"
#include "player/player_hooks.h"
#include "world/animation.h"
#include "world/behaviour_classes.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"

namespace {

constexpr int kBehaviours = 300;  // with the player's
constexpr int kSize = 16;

// Drifts across the screen and loops its frames, like a small enemy or a smoke puff.
class Drifter : public AObj {
 public:
  void Update() override {
    obj->x += dx;
    obj->y += dy;
    if (obj->x < 0 || obj->x > 304) dx = -dx;
    if (obj->y < 0 || obj->y > 184) dy = -dy;
    AnimLoop(obj, 1);
  }
  int dx = 1;
  int dy = 1;
};

Sprite* Disc(int frames, uint8_t colour) {
  auto* sprite = new Sprite;
  std::vector<uint8_t> picture(kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 60) picture[static_cast<size_t>(y * kSize + x)] = colour;
  for (int k = 0; k < frames; ++k) sprite->add_frame(picture.data(), kSize, 0, 0, kSize, kSize, 8, 8, 0);
  return sprite;
}

Sprite* Background() {
  auto* sprite = new Sprite;
  std::vector<uint8_t> picture(320 * 200);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(16 + (i % 320) / 20);
  sprite->add_frame(picture.data(), 320, 0, 0, 320, 200, 0, 0, 0);
  return sprite;
}

// A world with one location: the background, the player and 299 drifting behaviours: 90 of them
// collidable objects (the map has 100 tags), 100 solid, the rest without a class.
struct BenchWorld {
  BenchWorld() {
    theWorld = NewGameWorld();
    theWorld->spriteIndex.Create(kSpriteIds, VQE_HASH_OWN_LABELS, 0, kSpriteIds);
    Location* location = NewLocation(0, 0);
    theWorld->locations[0][0] = location;
    theWorld->current = location;
    CreateCollisionMap();
    theWorld->sprites[0] = Disc(1, 40);  // the player's hit shape
    theWorld->sprites[1] = Background();
    for (int id = 2; id <= 4; ++id) {
      theWorld->sprites[id] = Disc(6, static_cast<uint8_t>(60 + id * 10));
      theWorld->spriteClass[id] = id == 2 ? kClassObject : id == 3 ? kClassSolid : kClassNone;
    }
    theWorld->lastRegistered = 4;
    theWorld->planes[2].factorX = theWorld->planes[2].factorY = 1.0f;
    CreateObj(0, 0, 0, 1, 0, 0);
    auto* player = NewBehaviour<AObj>();
    location->aobjs[0] = player;
    Bind(player, "Player", CreateObj(kActionPlane, 160, 100, 0, 0, 0));
    theWorld->player = player;
    uint32_t state = 1;
    auto next = [&] {
      state = state * 214013u + 2531011u;
      return static_cast<int>((state >> 16) & 0x7FFF);
    };
    for (int slot = 1; slot < kBehaviours; ++slot) {
      auto* drifter = NewBehaviour<Drifter>();
      location->aobjs[slot] = drifter;
      int sprite = slot <= 90 ? 2 : slot <= 190 ? 3 : 4;
      Bind(drifter, "Drifter", CreateObj(kActionPlane, next() % 300, next() % 180, sprite, next() % 6, 0));
      drifter->dx = next() % 2 ? 1 : -1;
    }
  }
  ~BenchWorld() { ReleaseGameWorld(theWorld); }
};

void BM_WorldFrame(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) theWorld->Frame();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawPass(benchmark::State& state) {
  BenchWorld world;
  std::vector<uint8_t> pixels(320 * 200);
  Screen screen;
  screen.init(pixels.data(), 320, 200, 320, 0);
  for (auto _ : state) {
    screen.origin(0, 0);
    theWorld->Draw(&screen);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawPass)->Unit(benchmark::kMicrosecond);

// The enemies of the room: class, sprite, frames, and how many.
struct RoomEnemy {
  const char* tag;
  const char* sprite;
  int frames;
  int count;
};

constexpr RoomEnemy kRoomEnemies[] = {
    {"OFCStatekLufa", "sprStatekLufa", 23, 35},  {"OOCStatekUfo", "sprStatekUfo", 12, 35},
    {"OFCStatekBaczek", "sprStatekBaczek1", 18, 35}, {"OOCStatekBaczek", "sprStatekABaczek1", 20, 35},
    {"OPCStatekAsteroid", "sprAsteroid", 4, 35}, {"OJCStatekKula", "sprStatekKula", 4, 35},
};
// Sprites the enemies' shots and deaths use.
constexpr const char* kEffectSprites[] = {"sprPociskDzialko", "sprPociskLufa", "sprWybuchBig"};

// A room of the game's enemy classes over a background, a still player in the middle. Nothing
// hurts them, so the room stays full: the enemies, and their shots in flight up to the limit.
struct EnemyRoom {
  EnemyRoom() {
    std::ofstream list("standart_spr");
    list << "standart_spr:\nsprNone\nsprPlayer,CSTATEK\nsprBackground\n";
    for (const RoomEnemy& enemy : kRoomEnemies) list << enemy.sprite << ",CSA\n";
    for (const char* effect : kEffectSprites) list << effect << "\n";
    list.close();
    contracts::SetDataFolder("");
    theWorld = NewGameWorld();
    BuildSpriteRegistry(kSpritesStandard);
    theWorld->sprites[SpriteId("sprPlayer")] = Disc(1, 40);
    theWorld->sprites[SpriteId("sprBackground")] = Background();
    for (const RoomEnemy& enemy : kRoomEnemies) theWorld->sprites[SpriteId(enemy.sprite)] = Disc(enemy.frames, 90);
    for (const char* effect : kEffectSprites) theWorld->sprites[SpriteId(effect)] = Disc(4, 100);
    InstallPlayerHooks();
    InstallEnemyHooks();
    Location* location = NewLocation(0, 0);
    theWorld->locations[0][0] = location;
    theWorld->current = location;
    CreateCollisionMap();
    theWorld->planes[2].factorX = theWorld->planes[2].factorY = 1.0f;
    CreateObj(0, 0, 0, "sprBackground", 0, 0);
    auto* player = NewBehaviour<AObj>();
    location->aobjs[0] = player;
    Bind(player, "Player", CreateObj(kActionPlane, 160, 100, "sprPlayer", 0, 0));
    theWorld->player = player;
    int placed = 0;
    for (const RoomEnemy& enemy : kRoomEnemies)
      for (int i = 0; i < enemy.count; ++i, ++placed) Place(enemy.tag, placed);
    for (int tick = 0; tick < 200; ++tick) theWorld->Frame();  // until the shots fill the room
  }
  ~EnemyRoom() {
    ReleaseGameWorld(theWorld);
    ClearBehaviourClasses();
  }
  // Spread over the screen, half facing each way; asteroids stay on their spot (mode 1).
  static void Place(const char* tag, int n) {
    int slot = AllocAObj(*theWorld->current);
    AObj* enemy = NewBehaviourOf(tag);
    theWorld->current->aobjs[slot] = enemy;
    int x = 70 + (n * 37) % 180, y = 20 + (n * 53) % 160;
    Bind(enemy, tag, CreateObjFull(kActionPlane, x, y, 0, 0, n % 2, n % 8, n % 360, 1));
  }
  static int Living() {
    int living = 0;
    for (AObj* behaviour : theWorld->current->aobjs) living += behaviour != nullptr && behaviour->alive != 0;
    return living;
  }
};

void BM_WorldFrameEnemies(benchmark::State& state) {
  EnemyRoom room;
  long living = 0;
  for (auto _ : state) {
    theWorld->Frame();
    living += EnemyRoom::Living();
  }
  state.counters["behaviours"] = static_cast<double>(living) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldFrameEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    report.Alone("one world frame", "BM_WorldFrame");
    report.Alone("one world frame, drawing", "BM_DrawPass");
  });
}
