#pragma once
// The enemy families: each registers its behaviour classes and gives the rows of the level
// loader's type table that make them.
#include <span>

#include "loader/type_classes.h"

void RegisterProjectileClasses();

void RegisterGunClasses();
std::span<const TypeClassRow> GunTypeRows();

void RegisterShipClasses();
std::span<const TypeClassRow> ShipTypeRows();

void RegisterWaveClasses();
std::span<const TypeClassRow> WaveTypeRows();

void RegisterHazardClasses();
std::span<const TypeClassRow> HazardTypeRows();

void RegisterBossClasses();
std::span<const TypeClassRow> BossTypeRows();
