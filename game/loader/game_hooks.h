#pragma once
// Every part of the game plugged into the world and the loader: the player, the missions, the
// enemies and the levels. Called once where a world is set up for play (the game, the level maps,
// tests that play).
void InstallGameHooks();
