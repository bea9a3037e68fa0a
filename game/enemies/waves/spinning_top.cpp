// OFCStatekBaczek: the spinning top. It spins while low on its orbit, shows its side at the top,
// and crosses the top of the orbit twice as fast.
#include "enemies/enemy_rules.h"
#include "enemies/waves/spinning_top_rules.h"
#include "enemies/waves/wave_ships.h"
#include "world/animation.h"

namespace {

constexpr int kSideFrame = 9;
constexpr int kTicksBetweenShots = 20;

bool NearTheBottom(int phase) { return phase <= 20 || phase >= 170; }

}  // namespace

void OFCStatekBaczek::Start() {
  energy = 3;
  speed = 2;
  radius = 80;
  mode = obj->value;
  fireCounter = 0;
  SetSprite(obj, "sprStatekBaczek1");
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  obj->value = 0;
  // Grade 0 keeps speed 2 and energy 3, and grade 2 gets energy 4. Any other grade gets speed 3,
  // energy 6 and mode 1, so it shoots whatever value held.
  if (difficulty == 0) {
    speed = 2, energy = 3;
  } else if (difficulty == 2) {
    speed = 2, energy = 4;
  } else {
    speed = 3, energy = 6, mode = 1;
  }
  int phase = obj->counter;
  // The frame is chosen from the phase before wrapping: phases 21 to 169 show frame 0, the rest
  // show the side frame.
  SetFrame(obj, phase >= 21 && phase <= 169 ? 0 : kSideFrame);
  // Wraps once only, e.g. 400 becomes 40.
  obj->counter = WrapPhase(phase);
  PlaceOnEllipse(*obj, kOrbitCentreX, kOrbitCentreY, radius, obj->counter);
}

void OFCStatekBaczek::Update() {
  if (obj->state == kEnemyActive && (mode == 0 || mode == 1)) Circle();
  else if (obj->state == kEnemyDying) DyingStep(this, WreckFall::Settling);
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void OFCStatekBaczek::Circle() {
  int& phase = obj->counter;
  if (NearTheBottom(phase)) AnimToward(obj, kSideFrame, 3);
  else if (obj->frame > 0) AnimLoop(obj, 3);
  // The counter is incremented before the test, so a shot comes every 21st tick. Only the side
  // frame (right) or frame 0 (left) fires, and the counter resets either way.
  if (mode == 1 && ++fireCounter > kTicksBetweenShots) {
    if (obj->frame == kSideFrame) FireSideways(this, true);
    else if (obj->frame == 0) FireSideways(this, false);
    fireCounter = 0;
  }
  // Phases 136 to 269 advance twice as fast, e.g. speed 3 gives 6 per tick.
  phase += phase < 136 || phase > 269 ? speed : 2 * speed;
  phase = WrapPhase(phase);
  PlaceOnEllipse(*obj, kOrbitCentreX, kOrbitCentreY, radius, phase);
}
