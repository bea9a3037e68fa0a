// One world frame (the object pass: collision map rebuild, player test, 300 behaviour updates)
// and one draw pass of a location holding 300 behaviour objects (the player and 299 others) in
// the action plane over a full-screen background, in microseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "peer_reporter.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"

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

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    report.Alone("one world frame", "BM_WorldFrame");
    report.Alone("one world frame, drawing", "BM_DrawPass");
  });
}
