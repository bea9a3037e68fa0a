#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

void RegisterBossClasses() {}

std::span<const TypeClassRow> BossTypeRows() { return {}; }
