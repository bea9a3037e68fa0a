// The "walls" key of "types": one wall definition per entry. The position, the group and the
// side of a line carry over to the lines after it that do not give their own.
#include <cstring>

#include "levels/definition_text.h"
#include "levels/level_plan.h"
#include "levels/level_warning.h"
#include "murrel/text.h"
#include "talvek/plat/text.h"

// What one walls entry passes on to the next: a line starts from the previous line's position,
// group and side, and replaces only the ones it names.
struct LevelPlan::WallLineCarry {
  int x = 0, y = 0, group = 0, side = 0;
};

namespace {

struct Keyword {
  const char* word;
  int flag;
};

// Spelled as the definition files have always spelled them ("cRigcht" included).
constexpr Keyword kSideKeywords[] = {{"CUp", WALL_SIDE_TOP},
                                     {"CDown", WALL_SIDE_BOTTOM},
                                     {"CLeft", WALL_SIDE_LEFT},
                                     {"cRigcht", WALL_SIDE_RIGHT}};
// These flags are ORed into the wall, so several in one line add up; "Open" and "OpenUp" set the
// same flag.
constexpr Keyword kOpeningKeywords[] = {
    {"Open", WALL_OPEN}, {"OpenUp", WALL_OPEN}, {"OpenDn", WALL_BELOW_OPENING}, {"M", WALL_MARKED}};

bool SameWord(const std::string& token, const char* word) {
  return plat::text::CompareNoCase(token, word) == 0;
}

// The number behind an exact-case prefix, when the token starts with it.
bool NumberAfter(const std::string& token, const char* prefix, int& value) {
  // Unlike keywords, the prefix must match with its exact case. On a match the value is always
  // overwritten, so a later token with the same prefix wins.
  size_t length = std::strlen(prefix);
  if (token.compare(0, length, prefix) != 0) return false;
  value = ReadDefinitionNumber(token.c_str() + length);
  return true;
}

struct LineFields {
  WallDef& wall;
  WallRegion& region;
  int& x;
  int& y;
  int& side;
};

bool ApplyKeyword(const std::string& token, LineFields& f) {
  for (const Keyword& k : kSideKeywords)
    if (SameWord(token, k.word)) {
      f.side = k.flag;
      return true;
    }
  for (const Keyword& k : kOpeningKeywords)
    if (SameWord(token, k.word)) {
      f.wall.flags |= k.flag;
      return true;
    }
  return false;
}

bool ApplyPlacement(const std::string& token, LineFields& f) {
  WallRegion& r = f.region;
  // x= and y= move the carried position, and the other prefixes set this line's own region. The ||
  // chain stops at the first prefix that matches.
  return NumberAfter(token, "y=", f.y) || NumberAfter(token, "x=", f.x) ||
         NumberAfter(token, "y1=", r.y1) || NumberAfter(token, "y2=", r.y2) ||
         NumberAfter(token, "x1=", r.x1) || NumberAfter(token, "x2=", r.x2) ||
         NumberAfter(token, "minDiff=", r.minDiff) || NumberAfter(token, "maxDiff=", r.maxDiff);
}

bool ApplyValue(const std::string& token, LineFields& f) {
  if (SameWord(token, "FORCE")) {
    f.region.force = 1;
    return true;
  }
  return NumberAfter(token, "s=", f.wall.s) || NumberAfter(token, "aux1=", f.wall.aux1) ||
         NumberAfter(token, "aux2=", f.wall.aux2);
}

}  // namespace

void LevelPlan::ReadWallLines(Text& types) {
  WallLineCarry carry;
  int count = types.size("walls");
  for (int i = 0; i < count; ++i) {
    // Each entry past kMaxWalls is skipped with its own warning, and the loop keeps going to the
    // end of the list.
    if (i >= kMaxWalls) {
      ShowLevelWarning("Too many spr opended:WALLS");
      continue;
    }
    const char* entry = types.string("walls", i);
    // An entry with no tokens is skipped, which lets ReadWallLine take tokens[0] as the name
    // without checking.
    if (SplitDefinitionLine(entry).empty()) {
      ShowLevelWarning(levelDirectory_ + "/types: entry " + std::to_string(i) +
                       " of walls names no wall; skipped");
      continue;
    }
    WallDef wall;
    ReadWallLine(entry, carry, wall);
    walls_.push_back(std::move(wall));
  }
}

void LevelPlan::ReadWallLine(const char* entry, WallLineCarry& carry, WallDef& wall) const {
  std::vector<std::string> tokens = SplitDefinitionLine(entry);
  wall.name = tokens[0];
  // The difficulty stays kComputedDifficulty unless an "s=" token sets it. The line's region
  // defaults to the whole map and the level's difficulty range.
  wall.s = kComputedDifficulty;
  WallRegion region;
  region.x2 = lastColumn_;
  region.y2 = lastRow_;
  region.minDiff = minDiff_;
  region.maxDiff = maxDiff_;
  // This pass includes the name token, so a wall whose name is itself a primitive type gets that
  // type.
  for (const std::string& token : tokens) {
    int type = PrimitiveTypeIndex(token.c_str());
    if (type >= 0) wall.primitiveType = type;
  }
  LineFields fields{wall, region, carry.x, carry.y, carry.side};
  for (size_t k = 1; k < tokens.size(); ++k) {
    const std::string& token = tokens[k];
    int group = MainTypeIndex(token.c_str());
    int type = PrimitiveTypeIndex(token.c_str());
    // A token that names a main type becomes the group here. If it is also a primitive type, the
    // first pass has already used it as one.
    if (group >= 0) {
      carry.group = group;
    } else if (type >= 0) {
      wall.primitiveType = type;
    } else if (!ApplyKeyword(token, fields) && !ApplyPlacement(token, fields)) {
      ApplyValue(token, fields);
    }
  }
  wall.flags |= carry.side;
  wall.x = carry.x;
  wall.y = carry.y;
  wall.group = carry.group;
  wall.regions[0] = region;
  // The wall starts with no t_Reg region and with the same masks that ReadWallMasks gives an area
  // lacking those keys; both readers can replace them later.
  wall.lastRegion = -1;
  wall.must = 0;
  wall.notAll = 0xFFFF;
  wall.nor = 0;
  if (!(wall.flags & (WALL_OPEN | WALL_BELOW_OPENING))) wall.flags |= WALL_CLOSED;
}
