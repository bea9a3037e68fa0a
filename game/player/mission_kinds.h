#pragma once
// The kinds of mission items, as pick-up kinds and as the world's last collected kind. Every item
// sets the last collected kind when the level loads, so that kind tells the level's mission.
constexpr int kMissionKeys = 20;
constexpr int kMissionMonks = 21;
constexpr int kMissionGenerators = 22;
constexpr int kMissionPilots = 23;
constexpr int kMissionTimed = 24;  // the fourth level's countdown

// The last index of the progress list at which a mission is complete: five monks or pilots,
// three generators or keys.
constexpr int MissionGoalIndex(int kind) { return kind == kMissionGenerators || kind == kMissionKeys ? 2 : 4; }
