/*
 * Registers sprite names under ids and loads the sprites behind them. The standard list fills ids
 * 0 to lastStandardSprite, the level list follows up to lastSprite, and IndexEntries copies each
 * entry into spriteIndex for SpriteId. Level sprites are loaded location by location and stamped
 * from loadStamp on each use, so Evict can drop the oldest ones of other locations when their
 * bytes pass kLevelSpriteBudget.
 */
#include "world/sprite_registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/report.h"
#include "murrel/text.h"
#include "pendra/sprite.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/text_copy.h"
#include "world/tokens.h"
#include "world/warnings.h"

namespace {

constexpr int kLastId = kSpriteIds - 1;

int ClassOfToken(const char* token) {
  static const char* const kTokens[] = {"CS", "CT", "CSA", "CSTATEK"};
  for (int i = 0; i < 4; ++i)
    if (plat::text::CompareNoCase(token, kTokens[i]) == 0) return i + 1;
  return -1;
}

void ReadEntry(SpriteEntry& entry, const char* line) {
  Tokens tokens = ListLineTokens(line);
  // Resetting first means a line without tokens leaves an empty name, kClassNone, id 0 and stamp
  // 0.
  entry = SpriteEntry{};
  if (tokens.Count() > 0) CopyText(entry.name, sizeof entry.name, tokens[0]);
  for (int i = 1; i < tokens.Count(); ++i) {
    int cls = ClassOfToken(tokens[i]);
    if (cls >= 0) entry.collisionClass = cls;  // the last class token wins
  }
}

// Reads one list into the table from `firstId`; the last id written (firstId - 1 for none).
int ReadList(const char* file, const char* key, int firstId) {
  Text list;
  if (!list.load(file)) contracts::LogProblem(list.last_error());
  int last = firstId - 1;
  int entries = list.size(key);
  for (int i = 0; i < entries; ++i) {
    int id = firstId + i;
    // Ids past kLastId only warn, so `last` stays at the last id that fit.
    if (id > kLastId) {
      GameWarning("Too many spr opended");
      continue;
    }
    ReadEntry(theWorld->spriteTable[id], list.string(key, i));
    last = id;
  }
  return last;
}

void UpperCase(char* name) {
  for (char* ch = name; *ch != '\0'; ++ch) *ch = static_cast<char>(std::toupper(static_cast<unsigned char>(*ch)));
}

void IndexEntries() {
  for (int id = 0; id <= theWorld->lastSprite && id <= kLastId; ++id) {
    SpriteEntry& entry = theWorld->spriteTable[id];
    entry.id = id;
    UpperCase(entry.name);
    // A name listed twice keeps the id of its first entry.
    if (theWorld->spriteIndex.Lookup(entry.name) != nullptr) continue;  // the first entry wins
    uint32_t handle = theWorld->spriteIndex.Add(entry.name);
    // The copy is taken after the id and the upper-casing are set, which is what SpriteId later
    // reads back.
    if (handle != SpriteIndex::kNotFound) theWorld->spriteIndex[handle & 0xFFFF] = entry;
  }
}

void Load(int id) {
  SpriteEntry& entry = theWorld->spriteTable[id];
  delete theWorld->sprites[id];
  theWorld->sprites[id] = new Sprite;
  theWorld->sprites[id]->load(entry.name);
  theWorld->spriteClass[id] = entry.collisionClass;
}

void Unload(int id) {
  delete theWorld->sprites[id];
  theWorld->sprites[id] = nullptr;
}

int FirstLevelId() { return theWorld->lastStandardSprite + 1; }
int LastLevelId() { return std::min(theWorld->lastSprite, kLastId); }

long LevelSpriteBytes() {
  long total = 0;
  for (int id = FirstLevelId(); id <= LastLevelId(); ++id)
    if (theWorld->sprites[id] != nullptr) total += theWorld->sprites[id]->data_size();
  return total;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Deletes the least recently used level sprites of other locations until the budget holds.
void Evict(int startStamp, long total) {
  std::vector<int> loaded;
  for (int id = FirstLevelId(); id <= LastLevelId(); ++id)
    if (theWorld->sprites[id] != nullptr) loaded.push_back(id);
  std::stable_sort(loaded.begin(), loaded.end(),
                   [](int a, int b) { return theWorld->spriteTable[a].stamp < theWorld->spriteTable[b].stamp; });
  // Oldest first: loaded is sorted by stamp, and the loop evicts until excess turns negative. With
  // 9,000,000 bytes loaded, excess is 1,000,000; dropping a 600,000-byte sprite leaves 400,000, so
  // the next one goes too.
  long excess = total - kLevelSpriteBudget;
  for (int id : loaded) {
    if (excess < 0) break;
    // Sprites stamped since startStamp belong to the location being loaded and are spared, even if
    // that keeps the total over budget.
    if (theWorld->spriteTable[id].stamp >= startStamp) continue;  // this location's own
    excess -= theWorld->sprites[id]->data_size();
    Unload(id);
  }
  if (theWorld->loadStamp <= kStampRestart) return;
  // Restart the stamps, keeping the order of age.
  theWorld->loadStamp = 0;
  // Every id in the sorted list is renumbered from 0, evicted ones included, and loadStamp ends at
  // the list's size.
  for (int id : loaded) theWorld->spriteTable[id].stamp = theWorld->loadStamp++;
}

}  // namespace

void BuildSpriteRegistry(int mode) {
  theWorld->spriteIndex.Create(kSpriteIds, VQE_HASH_OWN_LABELS, 0, kSpriteIds);
  int last = theWorld->lastSprite;
  if (mode != kSpritesLevel) {
    last = ReadList("standart_spr", "standart_spr", 0);
    theWorld->lastStandardSprite = last;
  }
  if (mode != kSpritesStandard) {
    char path[2 * kLevelDirChars];
    // A null levelDir gives the path "/lista_spr".
    std::snprintf(path, sizeof path, "%s/%s", theWorld->levelDir != nullptr ? theWorld->levelDir : "",
                  "lista_spr");
    // An empty level list makes lastSprite equal lastStandardSprite.
    last = ReadList(path, "spr", theWorld->lastStandardSprite + 1);
  }
  theWorld->lastSprite = last;
  theWorld->lastRegistered = last;
  IndexEntries();
}

int32_t SpriteId(const char* name) {
  if (theWorld == nullptr || name == nullptr) return 0;
  const SpriteEntry* entry = theWorld->spriteIndex.Lookup(name);
  // Unlisted names give 0, which is also the id of the first standard sprite.
  return entry != nullptr ? entry->id : 0;
}

void LoadSprites(int mode) {
  if (mode == kSpritesAll || mode == kSpritesStandard) {
    for (int id = 0; id <= theWorld->lastStandardSprite && id <= kLastId; ++id) {
      Load(id);
      theWorld->spriteTable[id].stamp = -1;
    }
  }
  if (mode == kSpritesAll || mode == kSpritesLevel) {
    // Stamps restart at 1 and follow id order, so the lowest level ids count as the oldest.
    theWorld->loadStamp = 1;
    for (int id = FirstLevelId(); id <= LastLevelId(); ++id) {
      Load(id);
      theWorld->spriteTable[id].stamp = theWorld->loadStamp++;
    }
  }
}

void RegisterLocationSprites(Location& location, const char* name) {
  char copy[kSpriteNameChars + 1];
  CopyText(copy, sizeof copy, name);
  const char* stem = copy;
  // A type name t_xyz registers the sprites named after xyz.
  if (std::strstr(copy, "SPR") == nullptr && std::strstr(copy, "t_") != nullptr) stem = copy + std::min<size_t>(2, std::strlen(copy));
  char upper[kSpriteNameChars + 1];
  CopyText(upper, sizeof upper, stem);
  UpperCase(upper);
  std::vector<int> listed(location.spriteIds, location.spriteIds + location.spriteCount);
  for (int id = FirstLevelId(); id <= LastLevelId(); ++id) {
    // Any level sprite whose upper-cased name contains the stem is listed once, so "ABC" also
    // picks "SPRABC2".
    if (std::strstr(theWorld->spriteTable[id].name, upper) == nullptr || Contains(listed, id)) continue;
    if (location.spriteCount >= kLocationSpriteIds) {
      GameWarning("Too many spr opended");
      return;
    }
    location.spriteIds[location.spriteCount++] = id;
    listed.push_back(id);
  }
}

void LoadLocationSprites(Location& location) {
  // Every sprite stamped below gets a stamp of at least startStamp, which is what lets Evict spare
  // this location's sprites.
  int startStamp = theWorld->loadStamp;
  for (int i = 0; i < location.spriteCount; ++i) {
    if (i >= kLocationSpriteIds) {
      GameWarning("Too many spr opended");
      break;
    }
    int id = location.spriteIds[i];
    if (id < 0 || id > kLastId) continue;
    if (theWorld->sprites[id] == nullptr) Load(id);
    theWorld->spriteTable[id].stamp = theWorld->loadStamp++;
  }
  long total = LevelSpriteBytes();
  if (total > kLevelSpriteBudget) Evict(startStamp, total);
}

void ReleaseSprites(int mode) {
  GameWorld& w = *theWorld;
  // kSpritesAll unloads all registered ids but keeps their names; kSpritesStandard also clears the
  // names and sets lastSprite to -1. The level modes unload the ids above the standard part, and
  // kSpritesLevelNames also drops their names. kSpritesStandardOnly unloads only the standard ids
  // and leaves the counters. No mode touches spriteIndex.
  switch (mode) {
    case kSpritesAll:
    case kSpritesStandard:
      for (int id = 0; id <= w.lastRegistered && id <= kLastId; ++id) {
        Unload(id);
        if (mode == kSpritesStandard) w.spriteTable[id].name[0] = '\0';
      }
      if (mode == kSpritesStandard) w.lastSprite = -1;
      w.lastRegistered = -1;
      w.lastStandardSprite = -1;
      break;
    case kSpritesLevel:
    case kSpritesLevelNames:
      for (int id = w.lastStandardSprite + 1; id <= w.lastRegistered && id <= kLastId; ++id) {
        Unload(id);
        if (mode == kSpritesLevelNames) w.spriteTable[id].name[0] = '\0';
      }
      if (mode == kSpritesLevelNames) w.lastSprite = w.lastStandardSprite;
      break;
    case kSpritesStandardOnly:
      for (int id = 0; id <= w.lastStandardSprite && id <= kLastId; ++id) Unload(id);
      break;
    default:
      break;
  }
}
