/*
 * Turns a Shot into an action-plane child record carrying damage, angle and speed, then spawns a
 * behaviour of the tag's class on it. The result is null when there is no location, the tag is
 * unknown or placing fails.
 */
#include "enemies/firing.h"

#include "world/behaviour_classes.h"
#include "world/game_world.h"

AObj* SpawnByTag(const char* tag, const ChildRecord& record) {
  if (theWorld == nullptr || theWorld->current == nullptr || !IsBehaviourClass(tag)) return nullptr;
  AObj* child = NewBehaviourOf(tag);
  return PlaceChild(child, tag, record) ? child : nullptr;
}

AObj* Fire(const Shot& shot) {
  ChildRecord record = Child(kActionPlane, shot.x, shot.y, shot.sprite, shot.frame, shot.drawFlags);
  return SpawnByTag(shot.tag, WithFields(record, shot.damage, shot.angle, shot.speed));
}
