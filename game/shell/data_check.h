#pragma once
// The game data is looked at once before the game starts, so that a wrong, missing or damaged
// data folder gives one clear message instead of a run of warnings and a broken game.
#include <string>

// Empty when the data is usable; otherwise what is wrong, naming the file.
std::string FindDataProblem();

// The whole message for the player: the problem, the folder looked in and the --data option.
std::string DataProblemMessage(const std::string& problem);
