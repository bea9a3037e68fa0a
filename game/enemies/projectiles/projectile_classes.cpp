/*
 * Maps each enemy shot's tag name to a MakeBehaviour factory for its class; the names are the tags
 * firers put in a Shot, as the fly does with "OJCPociskOsa".
 */
#include "enemies/projectiles/enemy_shots.h"
#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

void RegisterProjectileClasses() {
  RegisterBehaviourClass("OFCPociskDzialko", &MakeBehaviour<OFCPociskDzialko>);
  RegisterBehaviourClass("OFCPociskLufa", &MakeBehaviour<OFCPociskLufa>);
  RegisterBehaviourClass("OJCPociskOsa", &MakeBehaviour<OJCPociskOsa>);
  RegisterBehaviourClass("OFCPociskKarabin", &MakeBehaviour<OFCPociskKarabin>);
  RegisterBehaviourClass("OFCPociskSmierdziel", &MakeBehaviour<OFCPociskSmierdziel>);
  RegisterBehaviourClass("OJCPociskDzialko", &MakeBehaviour<OJCPociskDzialko>);
  RegisterBehaviourClass("OJCPociskPlujka", &MakeBehaviour<OJCPociskPlujka>);
}
