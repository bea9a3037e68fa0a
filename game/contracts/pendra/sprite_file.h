#pragma once
// Sprite files (docs/formats.md, "Sprite files"): the frame table sprites/<name>.spr in the
// Text syntax and the palette PNG sheet it names.
#include <string>

class Sprite;

namespace pendra {

// The frame table's data-file name of a sprite name: lower-case letters, in sprites/.
std::string SpriteTableName(const std::string& spriteName);
// Loads the sprite's frames; false with `error` naming the file and the problem.
bool LoadSpriteFile(const std::string& spriteName, Sprite& sprite, std::string& error);

}  // namespace pendra
