#pragma once
// The sprite registry's name index: upper-case sprite name to a copy of its entry.
#include "talvek/hasharray.h"
#include "world/sprite_entry.h"

using SpriteIndex = vqeCHashArray<SpriteEntry>;
