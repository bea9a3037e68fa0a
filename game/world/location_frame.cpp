// The object pass of the current location: once per world frame.
#include "shell/message_window.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/world_hooks.h"

void Location::Frame() {
  RebuildCollisionMap(*this);
  if (entered == 1 && theWorld->player != nullptr && theWorld->player->obj != nullptr)
    theWorld->player->obj->hitState = 0;
  // A slot filled during the pass is visited in this pass when it lies above the one being
  // updated; a dead behaviour goes back to the heap at the pass after it died.
  for (int slot = 0; slot < kObjCount; ++slot) {
    AObj* behaviour = aobjs[slot];
    if (behaviour == nullptr) continue;
    if (behaviour->alive != 0) {
      behaviour->Update();
    } else {
      ReleaseBehaviour(behaviour);
      aobjs[slot] = nullptr;
    }
  }
  if (entered == 1) entered = 0;
  if (worldHooks.statusStep != nullptr) worldHooks.statusStep();
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Update();
}
