/*
 * Slides the two halves of the mission-complete banner together and apart on plane 4. SpawnBanner
 * makes the top half and its behaviour, and Start adds the lower half right after it, from the
 * same sprite at frame 1. Update steps Obj::state from closing, through a 30-update hold that
 * starts with a bang, to opening. Remove deletes both objects once they are off their targets.
 */
#include "player/mission_banner.h"

#include "pendra/sound.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kBannerPlane = kMarkerPlane;
constexpr int kTopStartY = -25;
constexpr int kBottomStartY = 225;
constexpr int kTopMeetY = 95;
constexpr int kBottomMeetY = 105;
constexpr int kTopGoneY = -20;
constexpr int kBottomGoneY = 205;
constexpr float kSpeedStep = 0.3f;
constexpr int kHoldUpdates = 30;
constexpr int kBangVolume = 43690;

// Moves `y` by `step` toward `target` without passing it; true when it is there.
bool MoveToward(int32_t& y, int target, int step) {
  // The step is clamped at the target, so the halves stop exactly at their meeting and leaving
  // rows.
  if (y < target) y = y + step < target ? y + step : target;
  else if (y > target) y = y - step > target ? y - step : target;
  return y == target;
}

void PlayAtVolume(const char* name, int volume) {
  int id = SampleId(name);
  // Plays nothing when no samples are loaded or this sample is missing.
  if (theWorld->lastSample < 0 || theWorld->samples[id] == nullptr) return;
  theWorld->samples[id]->play(0, volume, -1, 0);
}

void RemoveFromPlane(Obj* obj) {
  int index = IndexInCurrent(obj);
  // Objects not found in the current location are skipped.
  if (index >= 0) RemoveObj(*theWorld->current, index, kBannerPlane);
}

}  // namespace

OCBanner* SpawnBanner() {
  int slot = SpawnBehaviour("OCBanner", [] {
    return CreateObjAfter(kBannerPlane, 0, kTopStartY, "sprMissionComplete", 0, 0, nullptr);
  });
  return slot >= 0 ? static_cast<OCBanner*>(theWorld->current->aobjs[slot]) : nullptr;
}

void OCBanner::Start() {
  obj->state = kBannerClosing;
  obj->frame = 0;
  speed = 0;
  int index = CreateObjAfter(kBannerPlane, 0, kBottomStartY, obj->sprite, 1, 0, 0, 0, 0, obj);
  secondHalf = index >= 0 ? &theWorld->current->objs[index] : nullptr;
}

bool OCBanner::Slide(int topTarget, int bottomTarget) {
  // Speed grows by 0.3 per update and is truncated, so the steps run 0, 0, 0, 1, and the first
  // three updates do not move the halves.
  speed += kSpeedStep;
  int step = static_cast<int>(speed);
  bool top = MoveToward(obj->y, topTarget, step);
  // A missing lower half counts as already arrived, so the top half alone decides.
  bool bottom = secondHalf == nullptr || MoveToward(secondHalf->y, bottomTarget, step);
  return top && bottom;
}

void OCBanner::Update() {
  switch (obj->state) {
    case kBannerClosing:
      if (!Slide(kTopMeetY, kBottomMeetY)) return;
      obj->state = kBannerHolding;
      obj->counter = 0;
      PlayAtVolume("explozja_statku", kBangVolume);
      return;
    case kBannerHolding:
      if (++obj->counter < kHoldUpdates) return;
      obj->state = kBannerOpening;
      // Resetting speed makes the opening slide accelerate from rest, just as the closing did.
      speed = 0;
      return;
    default:
      if (Slide(kTopGoneY, kBottomGoneY)) Remove();
      return;
  }
}

// The lower half goes first while obj still points at the top half; obj is then nulled and alive
// set to 0.
void OCBanner::Remove() {
  RemoveFromPlane(secondHalf);
  secondHalf = nullptr;
  RemoveFromPlane(obj);
  obj = nullptr;
  alive = 0;
}
