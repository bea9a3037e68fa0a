#include "boss_pilot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "enemies/boss/boss.h"
#include "player/pickups.h"
#include "player/player_ship.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"

namespace {

constexpr int kDoorX = 285;         // past this the pilot creeps through the door on its right
constexpr float kCreepSpeed = 2.5f;
constexpr int kHoldX = 20;          // inside the boss's room, well clear of its circle
constexpr int kGreenGun = 1;        // two shots at a time that fly the whole width of the room
constexpr float kHoldSpeed = 1.5f;
constexpr int kTop = 62;            // the height the pilot keeps to
constexpr int kBottom = 138;
constexpr int kLevelWith = 4;       // near enough the height it steers to
constexpr int kAimed = 10;          // near enough the boss's coming height to fire
constexpr int kShotStep = 10;       // how far a shot flies in a tick
constexpr int kBodyReach = 40;      // from the boss's centre to the near side of its body
constexpr int kShellWatch = 150;    // how far off a shell is looked out for
constexpr int kShellMiss = 20;      // how far above or below the ship a shell passes safely
constexpr double kDegree = 3.14159265358979 / 180;
constexpr int kPickupPatience = 150;
constexpr int kSettlePatience = 100;  // a dropped pick-up may drift on for much longer

bool In(const MapCell& cell) { return theWorld->row == cell.row && theWorld->column == cell.column; }

std::string Word(const char* kind, int key) { return std::string(kind) + ":" + std::to_string(key) + ":0"; }

const OFCBoss* BossHere() {
  for (AObj* behaviour : theWorld->current->aobjs)
    if (auto* boss = dynamic_cast<OFCBoss*>(behaviour); boss != nullptr) return boss;
  return nullptr;
}

// The route from its first point in the ship's location on (all of it when none is there): after
// a restart at the check-point the way there is already behind.
std::vector<RoutePoint> RouteFromHere(const std::vector<RoutePoint>& route) {
  for (size_t i = 0; i < route.size(); ++i)
    if (route[i].row == theWorld->row && route[i].column == theWorld->column)
      return std::vector<RoutePoint>(route.begin() + static_cast<long>(i), route.end());
  return route;
}

}  // namespace

BossPilot::BossPilot(std::vector<RoutePoint> toPickups, MapCell pickups, std::vector<RoutePoint> toDoor, MapCell boss)
    : toPickups_(std::move(toPickups)), pickups_(pickups), toDoor_(std::move(toDoor)), boss_(boss) {}

// Freshly placed pick-ups drift for a moment before they settle.
bool BossPilot::PickupsDrifting() const {
  for (AObj* behaviour : theWorld->current->aobjs)
    if (auto* pickup = dynamic_cast<OCUpgrade*>(behaviour); pickup != nullptr && pickup->alive != 0 &&
                                                            pickup->fixed == 0 && pickup->driftSpeed > 0)
      return true;
  return false;
}

const Obj* BossPilot::NextPickup() {
  const Obj* ship = CurrentShip()->obj;
  const Obj* nearest = nullptr;
  long best = 0;
  for (AObj* behaviour : theWorld->current->aobjs) {
    auto* pickup = dynamic_cast<OCUpgrade*>(behaviour);
    if (pickup == nullptr || pickup->alive == 0 || pickup->obj == nullptr || !pickup->obj->InUse()) continue;
    if (givenUp_.count(pickup->obj->index) != 0) continue;
    long dx = pickup->obj->x - ship->x, dy = pickup->obj->y - ship->y;
    if (nearest == nullptr || dx * dx + dy * dy < best) {
      nearest = pickup->obj;
      best = dx * dx + dy * dy;
    }
  }
  return nearest;
}

std::string BossPilot::Leg() {
  const PlayerShip* ship = CurrentShip();
  if (In(boss_)) return "fight";
  if (collected_ || (!In(pickups_) && theWorld->row == boss_.row)) {
    collected_ = true;
    return ship->obj->x >= kDoorX && theWorld->column == boss_.column - 1 ? "creep" : "door";
  }
  if (!In(pickups_)) return "pickups";
  if (PickupsDrifting() && ++settleTicks_ <= kSettlePatience) return "settle";
  const Obj* pickup = NextPickup();
  if (pickup == nullptr) {
    collected_ = true;
    return "door";
  }
  if (pickup->index != target_) {
    target_ = pickup->index;
    targetTicks_ = 0;
  }
  if (++targetTicks_ > kPickupPatience) givenUp_.insert(target_);
  return "pickup " + std::to_string(target_);
}

std::vector<std::string> BossPilot::NextInput() {
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr || ship->shipState != kShipFlying) return Hold({});
  std::string leg = Leg();
  std::vector<std::string> words;
  if (leg != leg_) {
    // The keys the last leg held go up; the new leg starts from none.
    words = Hold({});
    leg_ = leg;
    bot_.reset();
    if (leg == "pickups") bot_ = std::make_unique<FlightBot>(toPickups_);
    if (leg == "door") bot_ = std::make_unique<FlightBot>(RouteFromHere(toDoor_));
    if (leg.rfind("pickup ", 0) == 0) {
      const Obj& pickup = theWorld->current->objs[target_];
      bot_ = std::make_unique<FlightBot>(std::vector<RoutePoint>{{pickups_.row, pickups_.column, pickup.x, pickup.y}});
    }
    // The new leg presses its keys from the next tick on: a key let go and pressed again in one
    // tick would not reach the ship.
    return words;
  }
  std::vector<std::string> next;
  if (bot_ != nullptr) next = Follow(bot_->NextInput());
  else if (leg == "creep") next = Hold(CreepKeys());
  else if (leg == "fight") next = Hold(FightKeys());
  else next = Hold({});
  words.insert(words.end(), next.begin(), next.end());
  return words;
}

std::set<int> BossPilot::CreepKeys() const {
  const PlayerShip* ship = CurrentShip();
  if (ship->horizontalSpeed < kCreepSpeed) return {SDLK_RIGHT};
  return {};
}

// The height at which the nearest boss shell coming this way will pass the ship's x, or none.
std::optional<int> ShellCrossing(const Obj& ship) {
  std::optional<int> crossing;
  int nearest = kShellWatch;
  for (AObj* behaviour : theWorld->current->aobjs) {
    if (behaviour == nullptr || behaviour->alive == 0 || behaviour->obj == nullptr) continue;
    const Obj& shell = *behaviour->obj;
    if (shell.sprite != SpriteId("sprBossPocisk") || dynamic_cast<OCUpgrade*>(behaviour) != nullptr) continue;
    double dx = std::cos(shell.counter * kDegree), dy = -std::sin(shell.counter * kDegree);
    int distance = shell.x - ship.x;
    if (dx > -0.05 || distance < 0 || distance > nearest) continue;
    nearest = distance;
    crossing = static_cast<int>(shell.y + dy * (ship.x - shell.x) / dx);
  }
  return crossing;
}

// The height at which the boss will be when a shot fired now reaches it: a good pilot leads
// his target.
int BossHeightAhead(const Obj& ship, const OFCBoss& boss) {
  int shotX = ship.x;
  for (int ticks = 1; ticks < 40; ++ticks) {
    shotX += kShotStep;
    BossPlace place = PlaceOnCircle(boss.radius, (boss.phase + boss.speed * ticks) % 360);
    if (shotX >= place.x - kBodyReach) return place.y;
  }
  return boss.obj->y;
}

// Keeps level with where the boss is going so that the shots hit it, fires when they will, and
// moves out of the way of its shells.
std::set<int> BossPilot::FightKeys() {
  const PlayerShip* ship = CurrentShip();
  const OFCBoss* boss = BossHere();
  if (boss == nullptr || boss->obj->state != kBossFighting) return {};
  std::set<int> keys;
  int y = ship->obj->y;
  int ahead = BossHeightAhead(*ship->obj, *boss);
  if (std::abs(ahead - y) <= kAimed) keys.insert(SDLK_LCTRL);
  if (ship->weapon != kGreenGun && ship->ammo[kGreenGun] > 0) keys.insert(SDLK_2);
  if (ship->facing == 1 || (ship->obj->x < kHoldX && ship->horizontalSpeed < kHoldSpeed)) keys.insert(SDLK_RIGHT);
  int wanted = std::clamp(ahead, kTop, kBottom);
  if (std::optional<int> shell = ShellCrossing(*ship->obj); shell && std::abs(*shell - y) < kShellMiss) {
    bool below = *shell >= y;
    if ((below && y - kShellMiss < kTop) || (!below && y + kShellMiss > kBottom)) below = !below;
    wanted = below ? *shell - 2 * kShellMiss : *shell + 2 * kShellMiss;
  }
  if (wanted < y - kLevelWith) keys.insert(SDLK_UP);
  else if (wanted > y + kLevelWith) keys.insert(SDLK_DOWN);
  return keys;
}

std::vector<std::string> BossPilot::Hold(const std::set<int>& wanted) {
  std::vector<std::string> words;
  for (int key : held_)
    if (wanted.count(key) == 0) words.push_back(Word("ku", key));
  for (int key : wanted)
    if (held_.count(key) == 0) words.push_back(Word("kd", key));
  held_ = wanted;
  return words;
}

// Passes a bot's words on, keeping count of the keys they hold.
std::vector<std::string> BossPilot::Follow(std::vector<std::string> words) {
  for (const std::string& word : words) {
    int key = std::atoi(word.c_str() + 3);
    if (word.rfind("kd", 0) == 0) held_.insert(key);
    else held_.erase(key);
  }
  return words;
}
