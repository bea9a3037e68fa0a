#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

void RegisterGunClasses() {}

std::span<const TypeClassRow> GunTypeRows() { return {}; }
