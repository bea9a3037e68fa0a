#pragma once
// Shared by the guns' tests: the muzzle markers and small stones of rock to hang guns on, the
// player held where a test wants him, and a gun run on its own (nothing else moves, so its shots
// stay where they were fired).
#include <cmath>
#include <vector>

#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "enemies/projectiles/enemy_shots.h"
#include "enemy_test_support.h"
#include "world/collision_map.h"
#include "world/geometry.h"

namespace guns_test {

class GunWorld : public enemy_test::EnemyWorld {
 protected:
  std::vector<enemy_test::EnemySprite> MoreSprites() const override {
    return {{"sprDzialkoTankOrigin", 41, 1, 1, ""},    {"sprDzialkoAOrigin", 40, 1, 1, ""},
            {"sprDzialkoUpOrigin", 10, 1, 1, ""},      {"sprDzialkoLianyUpOrigin", 36, 1, 1, ""},
            {"sprDzialkoDownOrigin", 8, 1, 1, ""},     {"sprTestStone", 1, 2, 2, "CS"}};
  }

  void SetUp() override {
    EnemyWorld::SetUp();
    ship = FlyingShip(20, 20);
  }

  void PlayerAt(int x, int y) {
    ship->obj->x = x;
    ship->obj->y = y;
    ship->horizontalSpeed = ship->verticalSpeed = 0;
  }

  // Puts the player where his point (x, y + dy) is seen from (fromX, fromY) at exactly `angle`
  // degrees, about 90 pixels away.
  void PlayerSeenAt(int fromX, int fromY, int dy, int angle) {
    double radians = angle * 3.14159265358979 / 180.0;
    int idealX = fromX + static_cast<int>(std::lround(90 * std::cos(radians)));
    int idealY = fromY - static_cast<int>(std::lround(90 * std::sin(radians)));
    for (int reach = 0; reach < 20; ++reach)
      for (int dx = -reach; dx <= reach; ++dx)
        for (int dyy = -reach; dyy <= reach; ++dyy)
          if (AngleOf(fromX, fromY, idealX + dx, idealY + dyy) == angle) {
            PlayerAt(idealX + dx, idealY + dyy - dy);
            return;
          }
    ADD_FAILURE() << "no point at " << angle << " degrees";
  }

  // The gun's own updates, `ticks` of them, with nothing else moving.
  void Run(AObj* gun, int ticks = 1) {
    for (int i = 0; i < ticks; ++i) gun->Update();
  }

  // Runs the gun until it fires or `limit` ticks pass; the tick it fired in (1 = the first), or 0.
  template <class Shell>
  int TicksToShot(AObj* gun, int limit) {
    size_t before = Living<Shell>().size();
    for (int tick = 1; tick <= limit; ++tick) {
      gun->Update();
      if (Living<Shell>().size() > before) return tick;
    }
    return 0;
  }

  // A 2x2 stone of rock with its lower right pixel at (x, y); the map is made afresh.
  void Stone(int x, int y) {
    Thing(x, y, "sprTestStone");
    RebuildCollisionMap(*theWorld->current);
  }

  void ClearStones() {
    for (Obj& record : theWorld->current->objs)
      if (record.InUse() && record.sprite == SpriteId("sprTestStone")) KillObj(&record);
    RebuildCollisionMap(*theWorld->current);
  }

  // The newest live behaviour of class T, or null.
  template <class T>
  T* Newest() {
    std::vector<T*> all = Living<T>();
    return all.empty() ? nullptr : dynamic_cast<T*>(theWorld->current->aobjs[theWorld->lastAObj]);
  }

  // The record of the current location that shows `sprite` (the last one), or null.
  Obj* RecordShowing(const char* sprite) {
    Obj* found = nullptr;
    for (Obj& record : theWorld->current->objs)
      if (record.InUse() && record.sprite == SpriteId(sprite)) found = &record;
    return found;
  }

  // The big explosions alive now, as points.
  std::vector<GunPoint> Explosions() {
    std::vector<GunPoint> points;
    for (OCWybuch* blast : Living<OCWybuch>())
      if (blast->obj->sprite == SpriteId("sprWybuchBig")) points.push_back({blast->obj->x, blast->obj->y});
    return points;
  }

  PlayerShip* ship = nullptr;
};

}  // namespace guns_test
