// OCWybuchBomb: the bomb's flash. Every ordinary enemy of the location takes 101 damage at once;
// the flash then fades out over a few updates while the screen shakes.
#include "player/explosions.h"
#include "player/player_spawn.h"
#include "world/sound_registry.h"

namespace {

constexpr int kBombDamage = 101;
constexpr int kBombShake = 10;
constexpr int kFadeStep = 50;
constexpr int kFullShade = 255;

bool HurtByBomb(const Obj& obj) { return obj.Kind() == kKindOrdinary || obj.Kind() > kLastPickupKind; }

}  // namespace

void OCWybuchBomb::Start() {
  MarkScreenBound(obj);
  mark = 0;
  SetKind(obj, kKindShaded);
  theWorld->shake = kBombShake;
  PlaySound("explozja_statku");
  Location& here = *theWorld->current;
  // The ship is spared unless the flash was made to hit it too.
  int first = obj->value == 1 ? 0 : 1;
  for (int slot = first; slot < kObjCount; ++slot) {
    AObj* behaviour = here.aobjs[slot];
    if (behaviour == nullptr || behaviour->alive == 0 || behaviour->obj == nullptr) continue;
    if (!behaviour->obj->InUse()) continue;
    if (HurtByBomb(*behaviour->obj)) behaviour->obj->hitState = kBombDamage;
  }
}

void OCWybuchBomb::Update() {
  if (RemovedOnReturn(this, kMarkerPlane)) return;
  if (obj->counter < kFullShade) {
    theWorld->shake = kBombShake;
    obj->counter = obj->counter + kFadeStep > kFullShade ? kFullShade : obj->counter + kFadeStep;
    return;
  }
  theWorld->shake = 0;
  RemoveSelf(this, kMarkerPlane);
}
