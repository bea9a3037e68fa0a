/*
 * Builds the world's run-long resources in a fixed order: the collision map, a zeroed
 * level-directory buffer, the probe, the messages, then the standard sprites the fonts need, and
 * last the samples.
 */
#include "world/world_resources.h"

#include <cstring>

#include "shell/message_window.h"
#include "world/collision_map.h"
#include "world/font.h"
#include "world/game_world.h"
#include "world/message_list.h"
#include "world/probe.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"

namespace {

Font* NewFont(const char* file, const char* sprite) {
  Font* font = new Font;
  // An unlisted sprite name gives id 0, so the font then gets sprite 0.
  LoadFont(*font, file, theWorld->sprites[SpriteId(sprite)]);
  return font;
}

}  // namespace

void LoadWorldResources() {
  GameWorld& world = *theWorld;
  CreateCollisionMap();
  world.levelDir = static_cast<char*>(vqesidvqeMemAlloc(kLevelDirChars + 1));
  if (world.levelDir != nullptr) std::memset(world.levelDir, 0, kLevelDirChars + 1);
  world.probe = new Probe;
  world.probe->world = &world;
  world.messages = new MessageList;
  LoadMessages(*world.messages);
  // Mode 3 is kSpritesStandard: only the standard list is read and loaded here.
  BuildSpriteRegistry(3);
  LoadSprites(3);
  world.numberFont = NewFont("fontsNum", "SprFontsNUM");
  world.menuFont = NewFont("fontsMenu", "SprFontsMenu");
  world.smallNumberFont = NewFont("fontsMNum", "SprFontsMNUM");
  world.historyFont = NewFont("fontsHistory", "SprFontsHistory");
  world.messageWindow = NewMessageWindow();
  LoadSamples();
}
