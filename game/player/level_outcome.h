#pragma once
// How a mission object ends the level: the front end's outcome, which it acts on after the tick.

// Outcome 3: the level is won and the next one starts.
void CompleteLevel();
