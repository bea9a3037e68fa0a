/*
 * Holds the single StatusRecords instance and the helpers each panel part uses to set up, draw and
 * label its records.
 */
#include "player/status_records.h"

#include "pendra/screen.h"
#include "world/font.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"

StatusRecords statusRecords;

bool SetUpRecord(Obj& record, const char* sprite, int x, int y) {
  // Returning false for a record already in use lets callers set extra fields only on first
  // set-up.
  if (record.InUse()) return false;
  record.sprite = SpriteId(sprite);
  record.x = x;
  record.y = y;
  record.flags |= kObjInUse;
  return true;
}

void DrawRecordAt(Screen* screen, const Obj& record, int x, int y, int frame, int flags, int level) {
  // A sprite id outside 0 to kSpriteIds - 1 draws nothing instead of indexing theWorld->sprites.
  if (!record.InUse() || record.sprite < 0 || record.sprite >= kSpriteIds) return;
  screen->draw(x, y, theWorld->sprites[record.sprite], frame, flags, level);
}

void DrawPanelNumber(Screen* screen, int x, int y, int number) {
  if (theWorld->numberFont != nullptr) DrawText(*theWorld->numberFont, x, y, screen, "%d", number);
}
