/*
 * Keeps a collision map in a byte Screen. write paints a sprite frame's opaque spans with a
 * one-based slot number that stands for a caller's tag, and check walks the same spans to collect
 * the distinct tags already painted there. Both go through WalkFrame with the same origin offset
 * and clipping, so what is checked lines up with what was written. The slot table fills in
 * first-seen order, and only reset or init empties it.
 */
#include "pendra/cmanager.h"

#include <algorithm>
#include <cstring>

#include "common/report.h"
#include "pendra/frame_walk.h"
#include "pendra/sprite.h"

namespace {

uint8_t* MapBase(const Screen& map) {
  // Points at the map's own area inside a possibly larger surface, shifted by its offsets.
  return map.pixels + static_cast<long>(map.y_offset) * map.pitch + map.x_offset;
}

bool Usable(const Screen* map) {
  return map && map->pixels && map->format != Screen::kNoSurface;
}

}  // namespace

Cmanager::Cmanager(const char* name) : name_(name ? name : "") {}

int Cmanager::init(Screen* map, int slots, const char* name) {
  if (!Usable(map) || slots < 1) return 0;
  map_ = map;
  if (name) name_ = name;
  // Map bytes hold slot numbers, with 0 meaning empty, so at most 255 tags fit.
  tags_.assign(static_cast<size_t>(std::min(slots, 255)), 0);
  reset();
  return 1;
}

void Cmanager::reset() {
  std::fill(tags_.begin(), tags_.end(), 0);
  used_ = 0;
  if (!Usable(map_)) return;
  uint8_t* base = MapBase(*map_);
  // Only width bytes per row are cleared, leaving whatever lies past the map's area within the
  // pitch.
  for (int row = 0; row < map_->height; ++row)
    std::memset(base + static_cast<long>(row) * map_->pitch, 0, static_cast<size_t>(map_->width));
}

void Cmanager::origin(int x, int y) {
  originX_ = x;
  originY_ = y;
}

// A known tag keeps its slot; a new one takes the next free slot, numbered from 1. When all slots
// are taken it returns 0 and logs only the first time.
int Cmanager::SlotOf(Tag tag) {
  for (int i = 0; i < used_; ++i)
    if (tags_[static_cast<size_t>(i)] == tag) return i + 1;
  if (used_ >= static_cast<int>(tags_.size())) {
    if (!overflowReported_)
      contracts::LogProblem("collision map \"" + name_ + "\": all " + std::to_string(tags_.size()) +
                            " tag slots are taken; further objects are left out");
    overflowReported_ = true;
    return 0;
  }
  tags_[static_cast<size_t>(used_)] = tag;
  return ++used_;
}

int Cmanager::write(int x, int y, const Sprite* sprite, int frame, int flags, Tag tag, int) {
  if (!Usable(map_) || !sprite || !sprite->frame(frame)) return 0;
  int slot = SlotOf(tag);
  if (slot == 0) return 0;
  uint8_t* base = MapBase(*map_);
  int pitch = map_->pitch;
  // Every pixel of a span gets the slot number; the frame's colours are not looked at.
  auto paint = [&](int row, int column, int length, const uint8_t*, int) {
    std::memset(base + static_cast<long>(row) * pitch + column, slot, static_cast<size_t>(length));
  };
  pendra::WalkFrame(*sprite, *sprite->frame(frame), x + originX_, y + originY_,
                    (flags & kDrawMirror) != 0, map_->width, map_->height, paint);
  return 1;
}

const Cmanager::Tag* Cmanager::check(int x, int y, const Sprite* sprite, int frame, int flags) {
  found_.clear();
  if (Usable(map_) && sprite && sprite->frame(frame)) {
    const uint8_t* base = MapBase(*map_);
    int pitch = map_->pitch;
    // Marks slot numbers already listed, so each tag appears once, in the order first met.
    bool seen[256] = {};
    auto collect = [&](int row, int column, int length, const uint8_t*, int) {
      const uint8_t* cells = base + static_cast<long>(row) * pitch + column;
      for (int i = 0; i < length; ++i) {
        uint8_t slot = cells[i];
        // Bytes naming slots beyond those in use are skipped, since no tag stands behind them.
        if (slot == 0 || seen[slot] || slot > used_) continue;
        seen[slot] = true;
        found_.push_back(tags_[slot - 1u]);
      }
    };
    pendra::WalkFrame(*sprite, *sprite->frame(frame), x + originX_, y + originY_,
                      (flags & kDrawMirror) != 0, map_->width, map_->height, collect);
  }
  // The closing 0 ends the list, also when nothing was found or the map or frame could not be
  // used.
  found_.push_back(0);
  return found_.data();
}
