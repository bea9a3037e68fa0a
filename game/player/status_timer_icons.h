#pragma once
// The double/triple-shot and wingman icons with their seconds left. In the last five seconds
// they blink, faster as the time runs out.
#include <cstdint>

class PlayerShip;
struct Screen;

constexpr int kTicksPerSecond = 24;
// Upgrade ticks left at which the running-out warning plays.
constexpr int kUpgradeWarningTicks = 120;

// The next blink counter for `seconds` left; the icon shows while it is above 0. Above five
// seconds it is steady; at 3..5 seconds it shows 4 ticks of 7, at 2 seconds 2 of 6, in the last
// second every other tick.
int32_t NextBlink(int32_t blink, int seconds);

void StepTimerIcons(const PlayerShip& ship);
void DrawTimerIcons(Screen* screen);
