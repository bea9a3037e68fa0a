/*
 * Links map type names to the hazard behaviours. Each row of the table turns one type name into
 * one object of a named class, placed at offset 0, 0 with no flags. RegisterHazardClasses binds
 * each of those class names to a factory that builds that class. Every class named in the rows is
 * registered here under the same string.
 */
#include "enemies/enemy_families.h"
#include "enemies/hazards/hazards.h"
#include "world/behaviour_classes.h"

namespace {

// Type names           objects made (class, dx, dy)     flags
const TypeClassRow kHazardRows[] = {
    {{"t_zaporaSkala"},   {{"OPCZaporaSkala", 0, 0}},      0},
    {{"t_zaporaGlowa"},   {{"OPCZaporaGlowa", 0, 0}},      0},
    {{"t_zaporaSwider"},  {{"OPCZaporaSwider", 0, 0}},     0},
    {{"t_zaporaOszczep"}, {{"OJCZaporaOszczep", 0, 0}},    0},
    {{"t_scianaLiana"},   {{"OJCLiana", 0, 0}},            0},
    {{"t_grzyb"},         {{"OJCGrzyb", 0, 0}},            0},
    {{"t_pilabig"},       {{"OFCPilaBig", 0, 0}},          0},
    {{"t_wulkan"},        {{"OCWulkan", 0, 0}},            0},
};

}  // namespace

void RegisterHazardClasses() {
  RegisterBehaviourClass("OPCZaporaSkala", &MakeBehaviour<OPCZaporaSkala>);
  RegisterBehaviourClass("OPCZaporaGlowa", &MakeBehaviour<OPCZaporaGlowa>);
  RegisterBehaviourClass("OPCZaporaSwider", &MakeBehaviour<OPCZaporaSwider>);
  RegisterBehaviourClass("OJCZaporaOszczep", &MakeBehaviour<OJCZaporaOszczep>);
  RegisterBehaviourClass("OJCLiana", &MakeBehaviour<OJCLiana>);
  RegisterBehaviourClass("OJCGrzyb", &MakeBehaviour<OJCGrzyb>);
  RegisterBehaviourClass("OFCPilaBig", &MakeBehaviour<OFCPilaBig>);
  RegisterBehaviourClass("OCWulkan", &MakeBehaviour<OCWulkan>);
}

// The span views a static array, so it stays valid for the whole run.
std::span<const TypeClassRow> HazardTypeRows() { return kHazardRows; }
