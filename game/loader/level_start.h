#pragma once
// Putting a level into the world: a new game or the next level, the restart at the last
// check-point after the ship was destroyed, and the resume from a saved game.

// Reads the level's definitions (writing its level file afresh when the world's generate flag
// is 0, that is when "save_it" was present at start-up), builds every location from the level
// file and puts the ship and the invisible start check-point into the start location.
void StartLevel(const char* levelName, int levelIndex);
// Rebuilds every location from the same level file and puts the ship at the current
// check-point's restart place (at the start location when that check-point is gone).
void RestartAtCheckPoint();
// Resumes the saved game of a save slot: modes 0 and 1 start the slot's level first; every mode
// rebuilds the level and puts the ship at the slot's check-point location.
void ResumeSavedGame(int mode, int slot);
