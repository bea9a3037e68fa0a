/*
 * Maps level type names to the ship classes they create, and registers a factory for each class
 * name. Each row of kShipRows gives a type name, the objects it makes as class name with x and y
 * offsets, and flags; t_statekUfo makes two saucers, 20 above and 50 below. RegisterShipClasses
 * binds each class name in the rows to MakeBehaviour of the matching class, and ShipTypeRows hands
 * the table out as a span.
 */
#include "enemies/enemy_families.h"
#include "enemies/ships/patrol_ships.h"
#include "world/behaviour_classes.h"

namespace {

// Type names                   objects made (class, dx, dy)                          flags
const TypeClassRow kShipRows[] = {
    {{"t_stateklufa"},          {{"OFCStatekLufa", 0, 0}},                            0},
    {{"t_statekUfo"},           {{"OOCStatekUfo", 0, -20}, {"OOCStatekUfo", 0, 50}},  0},
    {{"t_stateknaprawiacz"},    {{"OFCStatekNaprawiacz", 0, 0}},                      0},
    {{"t_statekNaprawiaczA"},   {{"OOCStatekNaprawiacz", 0, 0}},                      0},
    {{"t_StatekMucha"},         {{"OJCStatekOsa", 0, 0}},                             0},
    {{"t_statekKolec"},         {{"OPCStatekKolec", 0, 0}},                           0},
    {{"t_statekWiertolet"},     {{"OPCStatekWiertolet", 0, 0}},                       0},
    {{"t_stateksmierdziel"},    {{"OFCStatekSmierdziel", 0, 0}},                      0},
    {{"t_statekpila"},          {{"OFCStatekPila", 0, 0}},                            0},
};

}  // namespace

// Each string here is spelled the same as the class name in kShipRows, pairing every row's class
// with its factory.
void RegisterShipClasses() {
  RegisterBehaviourClass("OFCStatekLufa", &MakeBehaviour<OFCStatekLufa>);
  RegisterBehaviourClass("OOCStatekUfo", &MakeBehaviour<OOCStatekUfo>);
  RegisterBehaviourClass("OFCStatekNaprawiacz", &MakeBehaviour<OFCStatekNaprawiacz>);
  RegisterBehaviourClass("OOCStatekNaprawiacz", &MakeBehaviour<OOCStatekNaprawiacz>);
  RegisterBehaviourClass("OJCStatekOsa", &MakeBehaviour<OJCStatekOsa>);
  RegisterBehaviourClass("OPCStatekKolec", &MakeBehaviour<OPCStatekKolec>);
  RegisterBehaviourClass("OPCStatekWiertolet", &MakeBehaviour<OPCStatekWiertolet>);
  RegisterBehaviourClass("OFCStatekSmierdziel", &MakeBehaviour<OFCStatekSmierdziel>);
  RegisterBehaviourClass("OFCStatekPila", &MakeBehaviour<OFCStatekPila>);
}

// The span views the namespace-scope static array, so it stays valid for the whole run.
std::span<const TypeClassRow> ShipTypeRows() { return kShipRows; }
