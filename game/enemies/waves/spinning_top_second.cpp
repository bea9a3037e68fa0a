// OOCStatekBaczek: the second kind of spinning top. It spins while high on its orbit and hurries
// over the left of it.
#include "enemies/enemy_rules.h"
#include "enemies/waves/spinning_top_rules.h"
#include "enemies/waves/wave_ships.h"
#include "world/animation.h"

namespace {

constexpr int kSideFrame = 10;
constexpr int kTicksBetweenShots = 20;

bool NearTheBottom(int phase) { return phase <= 20 || phase >= 170; }

}  // namespace

void OOCStatekBaczek::Start() {
  // The top starts at the orbit centre; the first Circle moves it onto the ellipse.
  obj->x = kOrbitCentreX;
  obj->y = kOrbitCentreY;
  energy = 3;
  speed = 3.0f;
  radius = 75;
  mode = obj->value;
  SetSprite(obj, "sprStatekABaczek1");
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  obj->value = 0;
  // Every grade ends at speed 4, whatever was set above.
  speed = 4.0f;
  // Grades 0 and 2 get energy 7 and keep the mode from value; any other grade gets energy 6 and
  // shoots.
  if (difficulty == 0 || difficulty == 2) {
    energy = 7;
  } else {
    energy = 6;
    mode = 1;
  }
}

void OOCStatekBaczek::Update() {
  if (obj->state == kEnemyActive && (mode == 0 || mode == 1)) Circle();
  else if (obj->state == kEnemyDying) DyingStep(this, WreckFall::Settling);
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void OOCStatekBaczek::Circle() {
  int& phase = obj->counter;
  // The reverse of the first top: the side frame is sought outside the bottom range and frame 0
  // inside it. Shots go right at frame 0 and left at the side frame.
  if (!NearTheBottom(phase)) AnimToward(obj, kSideFrame, 3);
  else if (obj->frame > 0) AnimLoop(obj, 3);
  if (mode == 1 && ++fireCounter > kTicksBetweenShots) {
    if (obj->frame == 0) FireSideways(this, true);
    else if (obj->frame == kSideFrame) FireSideways(this, false);
    fireCounter = 0;
  }
  // Phases 181 to 314 advance 1.5 times as fast, 6 per tick at speed 4. Passing 360 resets the
  // phase to 0 rather than wrapping, e.g. 358 + 4 gives 0.
  float step = phase <= 180 || phase >= 315 ? speed : 1.5f * speed;
  phase = static_cast<int>(static_cast<float>(phase) + step);
  if (phase >= 360) phase = 0;
  PlaceOnEllipse(*obj, kOrbitCentreX, kOrbitCentreY, radius, phase);
}
