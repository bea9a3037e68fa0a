#include "flight_bot.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "player/player_ship.h"
#include "world/game_world.h"

namespace {

constexpr int kReachX = 10;
constexpr int kReachY = 8;
constexpr float kBrake = 0.3f;

bool Inside(const RoutePoint& point) { return point.x >= 0 && point.x < 320 && point.y >= 0 && point.y < 200; }

std::string Word(const char* kind, int key) { return std::string(kind) + ":" + std::to_string(key) + ":0"; }

}  // namespace

void FlightBot::Advance() {
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr) return;
  while (next_ + 1 < route_.size()) {
    const RoutePoint& point = route_[next_];
    const RoutePoint& following = route_[next_ + 1];
    bool inFollowing = theWorld->row == following.row && theWorld->column == following.column;
    bool here = theWorld->row == point.row && theWorld->column == point.column;
    bool reached = here && Inside(point) && std::abs(ship->obj->x - point.x) <= kReachX &&
                   std::abs(ship->obj->y - point.y) <= kReachY;
    // Leaving through an edge counts once the ship is in the next point's location.
    if (!(reached || (inFollowing && !here))) return;
    ++next_;
  }
}

std::set<int> FlightBot::WantedKeys() {
  std::set<int> keys;
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr || ship->shipState != kShipFlying) return keys;
  Advance();
  const RoutePoint& point = route_[next_];
  int dx = point.x - ship->obj->x;
  int dy = point.y - ship->obj->y;
  float speed = ship->horizontalSpeed;
  // Let go early enough for the brake to stop the ship on the point.
  float stopping = speed * speed / (2 * kBrake);
  bool toward = (dx > 0 && speed >= 0) || (dx < 0 && speed <= 0);
  if (std::abs(dx) > kReachX && !(toward && stopping >= std::abs(dx) && Inside(point)))
    keys.insert(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
  if (dy < -kReachY / 2) keys.insert(SDLK_UP);
  else if (dy > kReachY / 2) keys.insert(SDLK_DOWN);
  if (point.fire) keys.insert(SDLK_LCTRL);
  return keys;
}

std::vector<std::string> FlightBot::NextInput() {
  std::set<int> wanted = WantedKeys();
  std::vector<std::string> words;
  for (int key : held_)
    if (!wanted.count(key)) words.push_back(Word("ku", key));
  for (int key : wanted)
    if (!held_.count(key)) words.push_back(Word("kd", key));
  held_ = wanted;
  return words;
}
