/*
 * Makes the wave ships known to the game. RegisterWaveClasses binds each class name to a factory
 * that builds that class. WaveTypeRows exposes a table that maps one or more map type names to the
 * classes each creates, with offsets and flags. The fragment and the incoming ship have no row;
 * the wave maker spawns the incoming ship by its tag.
 */
#include "enemies/enemy_families.h"
#include "enemies/waves/wave_ships.h"
#include "world/behaviour_classes.h"

namespace {

// Type names                                         objects made (class, dx, dy)     flags
const TypeClassRow kWaveRows[] = {
    {{"t_statekNadlatywacz", "t_statekNadlatywacz2"}, {{"OCNadlatywaczMaker", 0, 0}}, kTypeLineSprite},
    {{"t_statekbaczek"},                              {{"OFCStatekBaczek", 0, 0}},    0},
    {{"t_statekAbaczek"},                             {{"OOCStatekBaczek", 0, 0}},    0},
    {{"t_asteroid"},                                  {{"OPCStatekAsteroid", 0, 0}},  0},
    {{"t_StatekKula"},                                {{"OJCStatekKula", 0, 0}},      0},
};

}  // namespace

void RegisterWaveClasses() {
  RegisterBehaviourClass("OCNadlatywaczMaker", &MakeBehaviour<OCNadlatywaczMaker>);
  RegisterBehaviourClass("OCStatekNadlatywacz", &MakeBehaviour<OCStatekNadlatywacz>);
  RegisterBehaviourClass("OFCStatekBaczek", &MakeBehaviour<OFCStatekBaczek>);
  RegisterBehaviourClass("OOCStatekBaczek", &MakeBehaviour<OOCStatekBaczek>);
  RegisterBehaviourClass("OPCStatekAsteroid", &MakeBehaviour<OPCStatekAsteroid>);
  RegisterBehaviourClass("OPCStatekAsteroid2", &MakeBehaviour<OPCStatekAsteroid2>);
  RegisterBehaviourClass("OJCStatekKula", &MakeBehaviour<OJCStatekKula>);
}

// The span views a static array, so it stays valid for the life of the program.
std::span<const TypeClassRow> WaveTypeRows() { return kWaveRows; }
