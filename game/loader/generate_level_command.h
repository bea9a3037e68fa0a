#pragma once
// `halvard --generate-level DIR --seed N`: writes the "level" file of the level directory DIR
// (a path; its last part is the level's name, which decides the jungle decorations) from its
// "types" and "level_bin", as a level start with the "save_it" marker would, and exits. The
// frame counts of random-frame walls come from the sprite tables of the data folder.
#include <cstdint>
#include <string>

// The program's exit status: 0 written cleanly; 1 not written, or written but the definitions
// gave warnings (each was shown; the build's levels must be clean).
int GenerateLevelCommand(const std::string& directory, uint32_t seed, const std::string& dataFolder);
