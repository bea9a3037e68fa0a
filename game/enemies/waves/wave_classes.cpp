#include "enemies/enemy_families.h"
#include "world/behaviour_classes.h"

void RegisterWaveClasses() {}

std::span<const TypeClassRow> WaveTypeRows() { return {}; }
