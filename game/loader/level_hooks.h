#pragma once
// Plugs the levels into the game: the classes the loader makes that live here, the level start
// for the front end, the restart at the check-point and the release of the level plan for the
// world. Called once where the game is set up (and by tests that need the same).
void InstallLevelHooks();
