#pragma once
// The hull and fuel bars, the current weapon's shots and the bombs. The bars follow the ship's
// values a quarter of the way per tick and slide left as they fall: full at x 0, empty at x -36.
class PlayerShip;
struct Screen;

// The displayed value one tick later.
float EaseDisplayed(float displayed, float actual);
// A bar's x for a displayed value; `offset` is 36 for the hull bar and 37 for the fuel bar.
int BarX(float displayed, int offset);

void StepBars(PlayerShip& ship);
void DrawBars(Screen* screen, const PlayerShip& ship);
void DrawShotsAndSecondBar(Screen* screen, const PlayerShip& ship);
