/*
 * Reads the definitions, seeds the random generator with the seed and writes the level file. If
 * reading fails, nothing is seeded or written.
 */
#include "levels/level_generation.h"

#include "levels/level_plan.h"
#include "talvek/plat/text.h"

bool GenerateLevel(const std::string& levelDirectory, uint32_t seed, LevelWorld* world) {
  LevelPlan plan;
  if (!plan.ReadDefinitions(levelDirectory.c_str(), world)) return false;
  plat::text::Srand(seed);
  return plan.WriteLevelFile();
}
