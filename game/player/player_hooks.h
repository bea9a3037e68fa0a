#pragma once
// Plugs the player's parts into the world: the ship's screen-edge step in the world frame, the
// pick-up offer of the collision pass, and the behaviour classes by tag.
void InstallPlayerHooks();
