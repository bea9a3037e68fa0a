#include "enemies/boss/boss.h"
#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

namespace {

// Type names   objects made (class, dx, dy)   flags
const TypeClassRow kBossRows[] = {
    {{"t_boss"},    {{"OFCBoss", 0, 0}},           0},
};

}  // namespace

void RegisterBossClasses() { RegisterBehaviourClass("OFCBoss", &MakeBehaviour<OFCBoss>); }

std::span<const TypeClassRow> BossTypeRows() { return kBossRows; }
