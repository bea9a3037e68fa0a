#include "enemies/enemy_families.h"
#include "enemies/ships/patrol_ships.h"
#include "world/behaviour_classes.h"

namespace {

// Type names              objects made (class, dx, dy)                          flags
const TypeClassRow kShipRows[] = {
    {{"t_stateklufa"},     {{"OFCStatekLufa", 0, 0}},                            0},
    {{"t_statekUfo"},      {{"OOCStatekUfo", 0, -20}, {"OOCStatekUfo", 0, 50}},  0},
};

}  // namespace

void RegisterShipClasses() {
  RegisterBehaviourClass("OFCStatekLufa", &MakeBehaviour<OFCStatekLufa>);
  RegisterBehaviourClass("OOCStatekUfo", &MakeBehaviour<OOCStatekUfo>);
}

std::span<const TypeClassRow> ShipTypeRows() { return kShipRows; }
