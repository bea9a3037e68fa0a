#pragma once
// The steps the level start, the restart at the check-point and the resume from a saved game
// share: the level's music and plan, building the locations, and making the ship and the
// start check-point in the current location.
class AObj;
class PlayerShip;
struct Location;

// The level's directory name and its index in the level list, kept by the world.
void SetLevel(const char* levelName, int levelIndex);
// The level start from the level's sprite list on: the plan, the level file (written afresh when
// the generate flag is 0), the locations, the ship and the start check-point (which announces the
// level's mission) and the view.
void BuildStartedLevel();

// Restarts the level's CD track (looping) while the music is on.
void PlayLevelTrack(int levelIndex);
// Nothing collected yet: last index -1, last collected kind 0.
void ResetMissionProgress();
// After a rebuild the items collected so far count as present again.
void MarkCollectedItemsPresent();

// A new level plan for the world's level directory with its definitions read.
void ReadLevelPlan();
// Writes the level file afresh; the level's sprites are loaded meanwhile for their frame counts.
void WriteLevelFileWithSprites();
// Releases the plan and every location, then reads the definitions and the level file again.
void RebuildLevel();

// Makes the location at (row, column) the current one; null when the level has none there
// (reported, naming the level file).
Location* MakeCurrentLocation(int row, int column);
Location* MakeStartLocationCurrent();

struct ShipPlacement {
  int x = 160;
  int y = 100;
  int drawFlags = 0;
  int state = 0;
  int counter = 0;  // kShipRestart: the ship keeps the place and direction given here
};
constexpr int kShipRestart = 1;
// The player's ship in slot 0 of the current location, bound and known to the world.
PlayerShip* CreateShip(const ShipPlacement& placement);
// The level's invisible first check-point, off screen at (-1000, y) in the current location.
AObj* CreateStartCheckPoint(int y);
// The first placed check-point of the location (slots 0..300): a record of the t_saver type that
// is not a start check-point (whose counter is 1).
AObj* FindCheckPoint(const Location& location);

// The ship back in play after a rebuild: at `placement` when the current location holds the
// check-point `found`, which becomes the current one; otherwise the start check-point is the
// current one and the ship comes back in the start location at (160, 55), keeping the
// placement's direction. The curtain opens on it.
void ReturnShip(AObj* found, AObj* startCheckPoint, ShipPlacement placement);
// Before a rebuild: the message window emptied and the looping sounds stopped.
void ResetMessagesAndLoops();

// Parallax of the planes: the back one fixed, the middle one following 0.6 vertically.
void SetPlaneFactors();
// The view set on the current location and the status panel asked to draw itself afresh.
void SetUpViewAndPanel();
