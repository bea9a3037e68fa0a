// OCKurtyna: the black curtain of plane 4. Closing, it sweeps in from the right and tells its
// cell 2 once the screen is black; opening, it sweeps away to the right and tells its cell 3
// until the ship's side of the screen shows again.
#include "player/explosions.h"
#include "player/player_spawn.h"
#include "player/player_ship.h"

namespace {

constexpr int kClosing = 0;
constexpr int kOpening = 1;
constexpr int kScreenWidth = 320;

// Where the opening curtain has uncovered the ship: it sits on the left or the right half.
int ShipUncoveredAt() {
  PlayerShip* ship = CurrentShip();
  return ship != nullptr && ship->facing == 1 ? 180 : 10;
}

}  // namespace

void StartCurtain(int mode, int32_t* notifyCell) {
  ChildRecord record = WithFields(Child(kMarkerPlane, 0, 0, nullptr), 0, mode, 0);
  OCKurtyna* curtain = SpawnChild<OCKurtyna>("OCKurtyna", record);
  if (curtain == nullptr || notifyCell == nullptr) return;
  *notifyCell = 0;
  curtain->notifyCell = notifyCell;
  curtain->notifyMark = 1;
}

void OCKurtyna::Start() {
  obj->sprite = SpriteId("sprBlack");
  mode = obj->counter;
  obj->y = -10;
  if (mode == kClosing) {
    obj->x = kScreenWidth;
    obj->counter = 2;
  } else {
    obj->x = 0;
    obj->counter = 4;
  }
}

void OCKurtyna::Update() {
  if (mode == kClosing) {
    obj->x -= obj->counter;
    obj->counter += 2;
    if (obj->x < 1) {
      obj->x = 0;
      if (notifyMark != 0 && notifyCell != nullptr) *notifyCell = kCurtainClosed;
      notifyMark = 0;
    }
    return;
  }
  obj->x += obj->counter;
  obj->counter += 3;
  if (notifyMark != 0 && notifyCell != nullptr) {
    if (obj->x >= ShipUncoveredAt()) {
      *notifyCell = 0;
      notifyMark = 0;
    } else {
      *notifyCell = kCurtainOpening;
    }
  }
  if (obj->x >= kScreenWidth) RemoveSelf(this, kMarkerPlane);
}
