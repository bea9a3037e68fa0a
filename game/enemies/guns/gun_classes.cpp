/*
 * Registers the ten gun behaviour classes by tag and supplies the loader's table that maps level
 * type names to them. Each row lists one or more type names, the objects made for them with an
 * offset from the placed point, and flags, which are 0 in every row. The ground turret's row also
 * makes an OOCStatekUfo 80 pixels above the turret. Both electric current type names make the same
 * OFCPrad, which takes its orientation from the record when it starts.
 */
#include "enemies/enemy_families.h"
#include "enemies/guns/guns.h"
#include "world/behaviour_classes.h"

namespace {

// Type names                            objects made (class, dx, dy)                           flags
const TypeClassRow kGunRows[] = {
    {{"t_dzialkoTank"},                    {{"OFCDzialko", 0, 0}},                                0},
    {{"t_dzialkoA"},                       {{"OOCDzialko", 0, 0}, {"OOCStatekUfo", 0, -80}},      0},
    {{"t_dzialkopoziome"},                 {{"OFCDzialkoPoziome", 0, 0}},                         0},
    {{"t_dzialkoKarabin"},                 {{"OFCDzialkoKarabin", 0, 0}},                         0},
    {{"t_dzialkoUp"},                      {{"OJCDzialkoUp", 0, 0}},                              0},
    {{"t_dzialkoLianyUp"},                 {{"OJCDzialkoLianyUp", 0, 0}},                         0},
    {{"t_dzialkoDown"},                    {{"OJCDzialkoDown", 0, 0}},                            0},
    {{"t_dzialkoPlujka"},                  {{"OJCDzialkoPlujka", 0, 0}},                          0},
    {{"t_DzialkoDzida"},                   {{"OPCDzialkoKarabin", 0, 0}},                         0},
    {{"t_pradPion", "t_pradPoziom"},       {{"OFCPrad", 0, 0}},                                   0},
};

}  // namespace

void RegisterGunClasses() {
  RegisterBehaviourClass("OFCDzialko", &MakeBehaviour<OFCDzialko>);
  RegisterBehaviourClass("OOCDzialko", &MakeBehaviour<OOCDzialko>);
  RegisterBehaviourClass("OFCDzialkoPoziome", &MakeBehaviour<OFCDzialkoPoziome>);
  RegisterBehaviourClass("OFCDzialkoKarabin", &MakeBehaviour<OFCDzialkoKarabin>);
  RegisterBehaviourClass("OJCDzialkoUp", &MakeBehaviour<OJCDzialkoUp>);
  RegisterBehaviourClass("OJCDzialkoLianyUp", &MakeBehaviour<OJCDzialkoLianyUp>);
  RegisterBehaviourClass("OJCDzialkoDown", &MakeBehaviour<OJCDzialkoDown>);
  RegisterBehaviourClass("OJCDzialkoPlujka", &MakeBehaviour<OJCDzialkoPlujka>);
  RegisterBehaviourClass("OPCDzialkoKarabin", &MakeBehaviour<OPCDzialkoKarabin>);
  RegisterBehaviourClass("OFCPrad", &MakeBehaviour<OFCPrad>);
}

// The span views a static table, so it stays valid for the whole run.
std::span<const TypeClassRow> GunTypeRows() { return kGunRows; }
