/*
 * Steers the player's ship along a route. Each NextInput call asks WantedKeys for this tick's keys
 * and turns the difference from last tick's held keys into key-up and key-down words. WantedKeys
 * first calls Advance, which uses ResumeAfterRestart to put next_ back on the ship's location,
 * then moves next_ past every point already reached. Hunt and collect points hold next_ until
 * their condition ends or kLongestHunt ticks pass. The bot then steers sideways with a braking
 * look-ahead, up and down with a dead band, and fires when the point asks or an enemy is level.
 */
#include "flight_bot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "player/player_ship.h"
#include "world/game_world.h"
#include "world/sprite_entry.h"

namespace {

// A point is reached within these distances: a ship at x 150 reaches a point at 160 (|−10| ≤ 10),
// and one at 149 does not.
constexpr int kReachX = 10;
constexpr int kReachY = 8;
// Used as the deceleration in the stopping distance v²/(2·kBrake): at speed 3 that is 9/0.6 = 15
// pixels.
constexpr float kBrake = 0.3f;

// Ticks, counted in huntTicks_, after which a hunt or collect point gives up and the route goes
// on.
constexpr long kLongestHunt = 600;
// The ship fires when its y is within this many pixels of the hunted enemy's.
constexpr int kLevelWith = 6;

// An enemy still flying in the open: an ordinary object that collides, between ceiling and floor.
const Obj* NearestEnemy(const Obj& ship) {
  const Obj* nearest = nullptr;
  // Slot 0 is skipped. Nearness is by height alone, and because the comparison is strict, a tie
  // keeps the earlier slot.
  for (int slot = 1; slot < kObjCount; ++slot) {
    const AObj* behaviour = theWorld->current->aobjs[slot];
    if (behaviour == nullptr || behaviour->alive == 0 || behaviour->obj == nullptr) continue;
    const Obj& obj = *behaviour->obj;
    bool collides = obj.sprite > 0 && obj.sprite < kSpriteIds && theWorld->spriteClass[obj.sprite] == kClassObject;
    if (!obj.InUse() || obj.Kind() != 0 || !collides || obj.y < 40 || obj.y > 165) continue;
    if (nearest == nullptr || std::abs(obj.y - ship.y) < std::abs(nearest->y - ship.y)) nearest = &obj;
  }
  return nearest;
}

// Edge points such as x 345 fail this test, so they can never be "reached"; they pass only once
// the ship is in the next point's location.
bool Inside(const RoutePoint& point) { return point.x >= 0 && point.x < 320 && point.y >= 0 && point.y < 200; }

// Builds words such as "kd:<key>:0" and "ku:<key>:0".
std::string Word(const char* kind, int key) { return std::string(kind) + ":" + std::to_string(key) + ":0"; }

}  // namespace

void FlightBot::ResumeAfterRestart() {
  const RoutePoint& point = route_[next_];
  // Clamped, so at the last point `following` is the last point itself.
  const RoutePoint& following = route_[std::min(next_ + 1, route_.size() - 1)];
  auto in = [](const RoutePoint& p) { return theWorld->row == p.row && theWorld->column == p.column; };
  // Being in the current or the next point's location is ordinary progress, so only a jump
  // elsewhere counts as a restart.
  if (in(point) || in(following)) return;
  // Searches backward from next_ for the latest earlier point in this location. If no point
  // matches at all, next_ is left unchanged.
  if (resumeFromLatest_)
    for (size_t i = next_; i-- > 0;)
      if (in(route_[i])) {
        next_ = i;
        huntTicks_ = 0;
        return;
      }
  // Put back at a check-point: fly on from the first point of that location.
  for (size_t i = 0; i < route_.size(); ++i)
    if (in(route_[i])) {
      next_ = i;
      huntTicks_ = 0;
      return;
    }
}

void FlightBot::Advance() {
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr) return;
  ResumeAfterRestart();
  // Several points can pass in one tick; the loop stops at the last point, which the bot keeps
  // holding.
  while (next_ + 1 < route_.size()) {
    const RoutePoint& point = route_[next_];
    const RoutePoint& following = route_[next_ + 1];
    bool inFollowing = theWorld->row == following.row && theWorld->column == following.column;
    bool here = theWorld->row == point.row && theWorld->column == point.column;
    bool reached = here && Inside(point) && std::abs(ship->obj->x - point.x) <= kReachX &&
                   std::abs(ship->obj->y - point.y) <= kReachY;
    // Leaving through an edge counts once the ship is in the next point's location.
    if (!(reached || (inFollowing && !here))) return;
    // A hunt or collect holds the route only while the ship is in that point's own location.
    if (point.hunt && here && HuntGoesOn(point)) return;
    if (point.collect && here && CollectGoesOn()) return;
    huntTicks_ = 0;
    // Counted from here, so an item taken on the way to a collect point counts.
    collectedBefore_ = theWorld->mission.collected;
    ++next_;
  }
}

bool FlightBot::HuntGoesOn(const RoutePoint& point) {
  const PlayerShip* ship = CurrentShip();
  // huntTicks_ grows across calls and is reset to 0 whenever a point passes.
  return ++huntTicks_ < kLongestHunt && NearestEnemy(*ship->obj) != nullptr;
}

bool FlightBot::CollectGoesOn() {
  // A value of -1 means no count was taken yet, so the first collect tick sets it.
  if (collectedBefore_ < 0) collectedBefore_ = theWorld->mission.collected;
  return ++huntTicks_ < kLongestHunt && theWorld->mission.collected == collectedBefore_;
}

std::set<int> FlightBot::WantedKeys() {
  std::set<int> keys;
  const PlayerShip* ship = CurrentShip();
  // An empty set makes NextInput release every held key.
  if (ship == nullptr || ship->obj == nullptr || ship->shipState != kShipFlying) return keys;
  Advance();
  RoutePoint point = route_[next_];
  const Obj* enemy = point.hunt ? NearestEnemy(*ship->obj) : nullptr;
  // Hunting keeps the point's x but flies at the enemy's height.
  if (enemy != nullptr) point.y = enemy->y;
  int dx = point.x - ship->obj->x;
  int dy = point.y - ship->obj->y;
  float speed = ship->horizontalSpeed;
  // Let go early enough for the brake to stop the ship on the point.
  float stopping = speed * speed / (2 * kBrake);
  bool toward = (dx > 0 && speed >= 0) || (dx < 0 && speed <= 0);
  // Example: dx 20, moving toward the point at speed 4. The stopping distance is 16/0.6 ≈ 26.7 ≥
  // 20, so no key is pressed and the ship coasts to a stop. Points outside the screen never coast.
  if (std::abs(dx) > kReachX && !(toward && stopping >= std::abs(dx) && Inside(point)))
    keys.insert(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
  else if (enemy != nullptr && (enemy->x > ship->obj->x) != (ship->facing == 0))
    keys.insert(enemy->x > ship->obj->x ? SDLK_RIGHT : SDLK_LEFT);  // turn to face it
  // Dead band of ±4 pixels (kReachY / 2).
  if (dy < -kReachY / 2) keys.insert(SDLK_UP);
  else if (dy > kReachY / 2) keys.insert(SDLK_DOWN);
  bool levelWithEnemy = enemy != nullptr && std::abs(enemy->y - ship->obj->y) <= kLevelWith;
  if (point.fire || levelWithEnemy) keys.insert(SDLK_LCTRL);
  return keys;
}

std::vector<std::string> FlightBot::NextInput() {
  std::set<int> wanted = WantedKeys();
  std::vector<std::string> words;
  // Key-ups come first, and the sets keep key order, so the same keys always give the same words.
  for (int key : held_)
    if (!wanted.count(key)) words.push_back(Word("ku", key));
  for (int key : wanted)
    if (!held_.count(key)) words.push_back(Word("kd", key));
  held_ = wanted;
  return words;
}
