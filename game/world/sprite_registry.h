#pragma once
// Sprite names to ids, and the sprites behind them: the standard list loaded for the whole run,
// and the current level's list loaded location by location within a memory budget.
#include <cstdint>

struct Location;

// BuildSpriteRegistry / LoadSprites / ReleaseSprites modes.
constexpr int kSpritesAll = 0;
constexpr int kSpritesLevel = 1;
constexpr int kSpritesStandardOnly = 2;
constexpr int kSpritesStandard = 3;
constexpr int kSpritesLevelNames = 4;

// Bytes of level sprite data kept loaded at once.
constexpr long kLevelSpriteBudget = 8'000'000;
// The use stamps restart from 0 past this.
constexpr int kStampRestart = 5000;

// Reads the lists into the registry: kSpritesStandard the standard list "standart_spr",
// kSpritesLevel the level's "lista_spr" (after the standard one), any other mode both.
void BuildSpriteRegistry(int mode);
// The id of a listed name (letter case ignored); 0 for a name that is not listed.
int32_t SpriteId(const char* name);
// Loads the standard sprites (modes 0, 3) and the level sprites (modes 0, 1).
void LoadSprites(int mode);
// Lists the level sprites an object named `name` (a sprite or a t_ type name) needs.
void RegisterLocationSprites(Location& location, const char* name);
// Makes sure the location's sprites are loaded, evicting the least recently used level sprites
// of other locations when over budget.
void LoadLocationSprites(Location& location);
void ReleaseSprites(int mode);
