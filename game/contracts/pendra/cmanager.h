#pragma once
// The collision map: sprite frames painted into a byte map, each with the slot of its tag, and
// looked up again by frame or by pixel. Slot n (1..slot count) holds tag_table()[n - 1]; a map
// byte of 0 is empty. Mirroring (flag bit 0) works as in Screen::draw; the shade flag is
// ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "pendra/screen.h"

class Sprite;

class Cmanager {
 public:
  using Tag = uintptr_t;

  explicit Cmanager(const char* name = "");
  // Uses `map` (a byte map, Screen::init) with up to `slots` tags (at most 255).
  int init(Screen* map, int slots, const char* name);
  // Empties the map and the tag table.
  void reset();
  // Offsets later writes and checks.
  void origin(int x, int y);
  // Paints the frame's opaque pixels with the slot of `tag` (a new slot for a new tag). When
  // every slot is taken the frame is not painted. Nonzero when painted.
  int write(int x, int y, const Sprite* sprite, int frame, int flags, Tag tag, int level = 0);
  // The tags under the frame's opaque pixels, each once, in the order met (rows top to bottom),
  // ending with 0. Valid until the next check.
  const Tag* check(int x, int y, const Sprite* sprite, int frame, int flags);

  Screen* map_screen() const { return map_; }
  const Tag* tag_table() const { return tags_.data(); }
  int tag_count() const { return used_; }
  const std::string& name() const { return name_; }

 private:
  int SlotOf(Tag tag);

  std::string name_;
  Screen* map_ = nullptr;
  std::vector<Tag> tags_;
  int used_ = 0;
  int originX_ = 0;
  int originY_ = 0;
  std::vector<Tag> found_;
  bool overflowReported_ = false;
};
