#pragma once
// Writing a level's "level" file from its definitions with a chosen seed: what
// `halvard --generate-level DIR --seed N` and the build's level generator (tools/levelgen) do.
#include <cstdint>
#include <string>

class LevelWorld;

// Reads the definitions of the level directory (relative to the data folder), seeds the
// run-time random generator with `seed` and writes the directory's "level" file. False when a
// definition file cannot be read or the level file cannot be written (the problem has been
// reported as a warning).
bool GenerateLevel(const std::string& levelDirectory, uint32_t seed, LevelWorld* world);
