#pragma once
// The input events of the game window as short words of text, so that a run's input can be
// recorded and played back (the game's demos): keys, mouse buttons and mouse motion, in window
// coordinates. Also the headless switch of the SDL drivers.
#include <string>
#include <vector>

namespace plat::sdl {

// Keeps a word for every input event the queue hands to its observers from now on.
void StartInputCapture();
void StopInputCapture();
// The words captured since the last call, oldest first.
std::vector<std::string> TakeCapturedInput();

// Hands the event a word stands for to the event observers, as if the system had sent it. False
// (and nothing sent) for a word that is no event.
bool ReplayInput(const std::string& word);
// While blocked, input events from the system reach no observer; replayed ones still do.
void SetLiveInputBlocked(bool blocked);
bool LiveInputBlocked();

// Makes SDL use its dummy video and audio drivers: no window shows and nothing is heard. Call
// before the window is made.
void UseHeadlessDrivers();

}  // namespace plat::sdl
