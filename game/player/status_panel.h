#pragma once
// The head-up display of play: the weapon frame, the hull and fuel bars, the ammunition box that
// slides up when the weapon changes or runs low, the upgrade and wingman timers, the bombs and
// the mission icons. The step runs at the end of every object pass and only updates display
// records; the draw runs right after the action plane, so planes 3..7 cover it.
struct Screen;

void StatusStep();
void StatusDraw(Screen* screen);

// Plugs the step and the draw into the world's frame.
void InstallStatusPanel();
