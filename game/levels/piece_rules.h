#pragma once
// The types whose walls write something other than the standard line, by family. The table that
// maps type names to them is in piece_rules_table.cpp.
#include "levels/piece_context.h"

namespace piece_rules {

// Decoration, check-points, mission items and upgrade makers (piece_rules_mission.cpp).
void Anim(PieceContext& c);
void Saver(PieceContext& c);
void RandomFrame(PieceContext& c);
void Key(PieceContext& c);
void Monk(PieceContext& c);
void Pilot(PieceContext& c);
void Generator(PieceContext& c);
void UpgradeMaker(PieceContext& c);

// Guns, turrets, electric currents and the big saw (piece_rules_guns.cpp).
void SpitterPair(PieceContext& c);
void SpitterPairWithRepairer(PieceContext& c);
void WallSpitterPair(PieceContext& c);
void WallSpitterPairWithRepairer(PieceContext& c);
void Spitter(PieceContext& c);
void GunA(PieceContext& c);
void SpearGunPair(PieceContext& c);
void MachineGunPair(PieceContext& c);
void RailGun(PieceContext& c);
void TankGun(PieceContext& c);
void CeilingGun(PieceContext& c);
void FloorGun(PieceContext& c);
void CeilingGunPair(PieceContext& c);
void LianaGunPair(PieceContext& c);
void BigSawLeft(PieceContext& c);
void BigSawLeftWithSawShip(PieceContext& c);
void HorizontalCurrent(PieceContext& c);
void VerticalCurrentPair(PieceContext& c);
void HorizontalCurrentPair(PieceContext& c);
void HorizontalCurrentTriple(PieceContext& c);

// Flying enemies (piece_rules_ships.cpp).
void Ufo(PieceContext& c);
void OrbitingTopsA(PieceContext& c);
void OrbitingTops(PieceContext& c);
void RepairerPairA(PieceContext& c);
void RepairerPair(PieceContext& c);
void SpikeShipPair(PieceContext& c);
void DrillCopterPair(PieceContext& c);
void DrillCopterTriple(PieceContext& c);
void Fly(PieceContext& c);
void TwoFlies(PieceContext& c);
void ThreeFlies(PieceContext& c);
void Ball(PieceContext& c);
void Stinker(PieceContext& c);
void BarrelShip(PieceContext& c);
void SawShip(PieceContext& c);
void SawShipPair(PieceContext& c);

// Barriers, liana walls and mushrooms (piece_rules_barriers.cpp).
void RockBarrier(PieceContext& c);
void DrillBarrier(PieceContext& c);
void StoneHead(PieceContext& c);
void Spear(PieceContext& c);
void SpearPair(PieceContext& c);
void LianaWall(PieceContext& c);
void Mushrooms(PieceContext& c);

}  // namespace piece_rules
