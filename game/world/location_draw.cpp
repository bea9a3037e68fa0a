// The draw pass of the current location: the eight planes in order, the status panel and the
// message window right after the action plane.
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "shell/message_window.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/plane_walk.h"
#include "world/sprite_registry.h"
#include "world/world_hooks.h"

namespace {

// The shake offset has a generator of its own: drawing must not change the logic's random
// sequence, or a recorded demo would play differently at another frame rate.
plat::text::ClassicRandom shakeRandom;

const Sprite* SpriteOf(int id) { return id >= 0 && id < kSpriteIds ? theWorld->sprites[id] : nullptr; }

void Shake(Screen* screen) {
  int shake = theWorld->shake;
  if (shake <= 0) return;
  screen->origin(shakeRandom.Next() % shake - shake / 2, 0);
  const Sprite* black = SpriteOf(SpriteId("SPRblack"));
  screen->draw(-320, 0, black, 0, 0, 0);
  screen->draw(320, 0, black, 0, 0, 0);
}

void DrawPlane(Location& location, int plane, Screen* screen) {
  if (location.lastPos[plane] < 0) return;
  const PlaneView& view = theWorld->planes[plane];
  WalkPlane(location, plane, WalkKind::Draw, [&](Obj& obj) {
    bool shaded = obj.Kind() == kKindShaded;
    screen->draw(obj.x + view.offsetX, obj.y + view.offsetY, SpriteOf(obj.sprite), obj.frame,
                 shaded ? obj.drawFlags | kShadeFlag : obj.drawFlags, shaded ? obj.counter : 0);
  });
}

}  // namespace

void Location::Draw(Screen* screen) {
  if (screen == nullptr) return;
  Shake(screen);
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    DrawPlane(*this, plane, screen);
    if (plane != kActionPlane) continue;
    if (worldHooks.statusDraw != nullptr) worldHooks.statusDraw(screen);
    if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Draw(screen);
  }
}
