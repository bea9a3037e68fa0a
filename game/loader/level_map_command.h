#pragma once
// --level-map: every location of a level, as the shipped level file builds it, drawn at half size
// into one picture laid out like the level's grid, with the start location framed. Dead ends and
// locations that cannot be reached show at a glance; `make contact` draws one per level.
#include <string>

// Level `levelNumber` (1-based, as the level list orders them) of the data folder into the PNG
// `outputFile`. 0 on success; 1 with a message on stderr otherwise.
int LevelMapCommand(int levelNumber, const std::string& outputFile, const std::string& dataFolder);
// The file --level-map writes in the current folder: "level-map-07.png".
std::string LevelMapFileName(int levelNumber);
