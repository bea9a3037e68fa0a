#pragma once
// A pilot for recording demos: it flies the player's ship along a route of points, location by
// location, reading the ship's position and speed from the world each tick and holding the
// arrow keys (and fire) as a player would; put back at a check-point, it flies on from there. The keys it holds go to the game as ordinary input
// words, so a run it flies while recording plays back exactly without it.
#include <set>
#include <string>
#include <vector>

struct RoutePoint {
  int row;
  int column;
  int x;  // a point outside 0..319 x 0..199 leads out of the location that way
  int y;
  bool fire = false;  // shoot on the way
  // Stay at x, at the height of the enemies flying in the location, shooting when level with one,
  // until none is left (or the time is up).
  bool hunt = false;
  // Stay at x, y (shooting when `fire`) until one more mission item is collected or destroyed (or
  // the time is up): a pilot or monk taken from its floor, a generator shot to pieces.
  bool collect = false;
};

class FlightBot {
 public:
  explicit FlightBot(std::vector<RoutePoint> route) : route_(std::move(route)) {}

  // The input words that change the held keys to what the next tick needs.
  std::vector<std::string> NextInput();
  // The whole route is flown; the bot keeps holding the last point.
  bool Done() const { return next_ + 1 >= route_.size(); }
  size_t PointIndex() const { return next_; }
  // Put back at a check-point, fly on from the latest point of that location already reached
  // (for routes that pass a check-point's location more than once) instead of its first point.
  void ResumeFromLatestPoint() { resumeFromLatest_ = true; }

 private:
  std::set<int> WantedKeys();
  void Advance();
  void ResumeAfterRestart();
  bool HuntGoesOn(const RoutePoint& point);
  bool CollectGoesOn();

  std::vector<RoutePoint> route_;
  size_t next_ = 0;
  long huntTicks_ = 0;
  int collectedBefore_ = -1;  // the mission's collected count when the bot set off for this point
  std::set<int> held_;
  bool resumeFromLatest_ = false;
};
