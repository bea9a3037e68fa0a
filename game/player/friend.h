#pragma once
// The wingman: flies in, circles the ship on an ellipse firing aimed bullets when the player
// fires, and flies away when the ship's friend timer runs out. The ship makes a new one in every
// location it enters while the timer runs; all of them share one remembered angle.
#include <cstdint>

#include "world/aobj.h"

struct Location;

constexpr int kNoFriendAngle = 9999;

class OCFriend : public AObj {
 public:
  void Start() override;
  void Update() override;

  int32_t spare = 0;
  int32_t leaveMark = 0;  // set when the ship left it behind: it goes once the ship comes back
  int32_t radius = 0;
  int32_t angleStep = 0;
  int32_t initialState = 0;
  int32_t cooldown = 0;

 private:
  void Place();
  void TurnOnOrbit();
};

// Shared by every wingman of the run.
struct FriendMemory {
  int32_t angle = kNoFriendAngle;  // no wingman yet
  Location* location = nullptr;    // where the wingman was last made
  OCFriend* wingman = nullptr;     // the one made there, while it lives
};
extern FriendMemory friendMemory;

// A wingman at (x, y) of the current location.
void SpawnFriend(int x, int y);
// True when a wingman flies and none was made in the current location: the ship makes one.
bool FriendMissing();
// The ship leaves the location: its wingman stays behind and goes once the ship comes back.
void LeaveFriendBehind();
// A new ship (level start or restart): wingmen of the old locations are forgotten.
void ForgetFriends();
