#pragma once
// A pilot for the last level's demo. It flies a route to the pick-up cell, collects the pick-ups
// there one by one, flies on and creeps slowly through the door of the boss's room, then fights:
// it holds its place just inside the door, facing the boss, and sweeps up and down while it
// fires, so that the boss's shells, aimed where the ship was, mostly miss. Like the flight bot it
// holds keys as a player would, so a run it flies plays back without it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flight_bot.h"

struct MapCell {
  int row;
  int column;
};

class BossPilot {
 public:
  BossPilot(std::vector<RoutePoint> toPickups, MapCell pickups, std::vector<RoutePoint> toDoor, MapCell boss);

  // The input words that change the held keys to what the next tick needs.
  std::vector<std::string> NextInput();

 private:
  // What the pilot is doing; a change of leg lets go of every key first.
  std::string Leg();
  std::set<int> CreepKeys() const;
  std::set<int> FightKeys();
  std::vector<std::string> Hold(const std::set<int>& wanted);
  std::vector<std::string> Follow(std::vector<std::string> words);
  bool PickupsDrifting() const;
  const struct Obj* NextPickup();

  std::vector<RoutePoint> toPickups_;
  MapCell pickups_;
  std::vector<RoutePoint> toDoor_;
  MapCell boss_;
  std::string leg_;
  std::unique_ptr<FlightBot> bot_;
  std::set<int> held_;
  bool collected_ = false;
  int target_ = -1;       // the Obj index of the pick-up flown to
  int targetTicks_ = 0;   // how long it has been flown to
  int settleTicks_ = 0;   // how long it has waited for the pick-ups to settle
  std::set<int> givenUp_;  // pick-ups the ship would not take (full) or could not reach
};
