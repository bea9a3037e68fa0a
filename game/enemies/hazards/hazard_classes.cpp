#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

void RegisterHazardClasses() {}

std::span<const TypeClassRow> HazardTypeRows() { return {}; }
