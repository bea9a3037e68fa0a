// OFCPrad: the electric current emitter.
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "player/explosions.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kOff = 0;
constexpr int kOn = 1;
constexpr int kDestroyed = 4;
constexpr int kBreakingDamage = 100;

// The off and on times, in ticks, and the sprite that a grade gives an emitter.
struct EmitterGrade {
  int offTime;
  int onTime;
  const char* sprite;
};

// Off times shrink as the grade rises, and grade 3 also cuts the on time from 45 to 30; difficulty
// 7 on a wall gives 22 off and 30 on.
EmitterGrade GradeOf(int difficulty, bool horizontal) {
  if (horizontal)
    return ByGrade<EmitterGrade>(difficulty, {36, 45, "sprPradPoziomD"}, {36, 45, "sprPradPoziomD"},
                                 {27, 45, "sprPradPoziomD2"}, {22, 30, "sprPradPoziomD2"});
  return ByGrade<EmitterGrade>(difficulty, {54, 45, "sprPradPionD2"}, {45, 45, "sprPradPionD2"},
                               {36, 45, "sprPradPionD"}, {36, 30, "sprPradPionD"});
}

}  // namespace

// The level packs its parameters into the record: state is the difficulty, value the start phase,
// counter the orientation. They move into fields, and the record's fields are cleared before the
// state is set.
void OFCPrad::Start() {
  difficulty = obj->state;
  timer = obj->value;  // the start phase
  orientation = obj->counter;
  obj->counter = 0;
  obj->value = 0;
  link = 0;
  EmitterGrade grade = GradeOf(difficulty, Horizontal());
  offTime = grade.offTime;
  onTime = grade.onTime;
  SetSprite(obj, grade.sprite);
  SetState(obj, kOff);
}

void OFCPrad::Update() {
  // A vertical emitter (orientation 0) cycles in every state, a horizontal one only while off or
  // on; any other orientation never cycles.
  if (orientation == 0 || (Horizontal() && (obj->state == kOff || obj->state == kOn))) Cycle();
  // Every hit adds up and stays.
  if (obj->hitState >= kBreakingDamage && obj->state != kDestroyed) Destroy();
}

// The timer starts at the level's phase, so with phase 30 and offTime 36 the beam first comes on
// after 7 ticks.
void OFCPrad::Cycle() {
  if (obj->state == kOff || obj->state == kOn) {
    timer += 1;
    AnimLoop(obj, 2);  // the hum
  }
  if (obj->state == kOff && timer > offTime) SwitchOn();
  if (obj->state == kOn) {
    if (Beam() != nullptr) AnimBackLoop(Beam(), 2);
    if (timer > onTime) SwitchOff();
  }
}

// The beam is a plain picture: it hurts through its collision class, not through this class.
void OFCPrad::SwitchOn() {
  PlaySound("prad");
  // The beam is placed 65 right for a wall emitter and 63 below for a ceiling one. When CreateObj
  // fails, link stays 0 and the emitter still goes on with no beam.
  int index = Horizontal() ? CreateObj(kActionPlane, obj->x + 65, obj->y + 1, "sprPradPoziom", 0, 0)
                           : CreateObj(kActionPlane, obj->x + 1, obj->y + 63, "sprPradPion", 0, 0);
  if (index >= 0) {
    Obj* beam = &theWorld->current->objs[index];
    // The beam starts on a random frame between 0 and its last.
    beam->frame = plat::text::Rand() % (LastFrame(*beam) + 1);
    link = reinterpret_cast<intptr_t>(beam);
  }
  SetState(obj, kOn);
  timer = 0;
}

void OFCPrad::SwitchOff() {
  // Clearing link afterwards makes Beam() null again.
  KillObj(Beam());
  link = 0;
  timer = 0;
  SetState(obj, kOff);
}

// Explodes at both ends of where its beam runs, and the beam goes.
void OFCPrad::Destroy() {
  // The state is set first, so the check in Update destroys the emitter only once.
  SetState(obj, kDestroyed);
  if (Horizontal()) {
    // A wall emitter shifts its burst 30 to the right and puts the second explosion 255 along the
    // beam; a ceiling one puts it 155 below.
    GunBurst(this, 30, 0);
    SpawnExplosion("sprWybuchBig", obj->x + 255, obj->y);
  } else {
    GunBurst(this);
    SpawnExplosion("sprWybuchBig", obj->x, obj->y + 155);
  }
  KillObj(Beam());
  link = 0;
}
