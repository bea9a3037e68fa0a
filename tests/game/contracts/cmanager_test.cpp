/*
 * Cmanager keeps a byte map on a Screen. write stamps a sprite frame's opaque pixels with the
 * table slot of a tag, counting slots from 1, and check returns the tags found under a frame's
 * opaque pixels as a zero-terminated list. Placement follows the frame's hot-spot and the mirror
 * flag, and origin shifts both calls. The fixture builds a 20x10 map inside a larger buffer of
 * 0xEE bytes, so a write past the map shows up as a changed byte.
 */
#include "pendra/cmanager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pendra/sprite.h"

namespace {

// Copies tags up to the terminating zero.
std::vector<Cmanager::Tag> Tags(const Cmanager::Tag* list) {
  std::vector<Cmanager::Tag> out;
  while (*list) out.push_back(*list++);
  return out;
}

class CollisionMap : public testing::Test {
 protected:
  void SetUp() override {
    // mem_required(21, 11, 1024) is 21*11+1024 = 1255 bytes. The map uses 20x10 at pitch 20, so
    // bytes from 200 onward keep 0xEE.
    buffer.assign(static_cast<size_t>(Screen::mem_required(21, 11, 1024)), 0xEE);
    ASSERT_TRUE(map.init(buffer.data(), 20, 10, 20, 1024));
    // 100 sets the tag capacity, as the two-slot table in FullTableLeavesFurtherTagsOut shows.
    ASSERT_TRUE(manager.init(&map, 100, "cmanager"));
    // A 4x1 bar whose left half is opaque: "XX..", hot-spot at its left end.
    const uint8_t bar[] = {9, 9, 0, 0};
    shape.add_frame(bar, 4, 0, 0, 4, 1, 0, 0, 0);
    const uint8_t dot[] = {3};
    point.add_frame(dot, 1, 0, 0, 1, 1, 0, 0, 0);
  }
  uint8_t At(int x, int y) const { return buffer[static_cast<size_t>(y * 20 + x)]; }

  std::vector<uint8_t> buffer;
  Screen map;
  Cmanager manager;
  Sprite shape, point;
};

TEST_F(CollisionMap, WriteFillsSlotsAndCheckListsTagsOnce) {
  EXPECT_EQ(At(0, 0), 0) << "init clears the map";
  // Tag 1 takes slot 1 and 0x1234 takes slot 2. The second bar overlaps column 6, so (6,2) ends as
  // 2, and the third write reuses tag 1's slot.
  manager.write(5, 2, &shape, 0, 0, 1);
  manager.write(6, 2, &shape, 0, 0, 0x1234);
  manager.write(5, 3, &shape, 0, 0, 1);
  EXPECT_EQ(manager.tag_count(), 2);
  EXPECT_EQ(manager.tag_table()[0], 1u);
  EXPECT_EQ(manager.tag_table()[1], 0x1234u);
  EXPECT_EQ(At(5, 2), 1);
  EXPECT_EQ(At(6, 2), 2);
  EXPECT_EQ(At(7, 2), 2);
  EXPECT_EQ(At(8, 2), 0) << "transparent pixels are not written";
  // A probe at x=5 covers columns 5 and 6 and reports each tag once; at x=4 it covers 4 and 5.
  EXPECT_EQ(Tags(manager.check(5, 2, &shape, 0, 0)), (std::vector<Cmanager::Tag>{1, 0x1234}));
  EXPECT_EQ(Tags(manager.check(4, 2, &shape, 0, 0)), (std::vector<Cmanager::Tag>{1}));
  EXPECT_EQ(Tags(manager.check(4, 3, &shape, 0, 0)), (std::vector<Cmanager::Tag>{1}));
  EXPECT_TRUE(Tags(manager.check(8, 2, &shape, 0, 0)).empty());
}

TEST_F(CollisionMap, MirroredFramesWriteAndCheckTheMirroredPixels) {
  // Mirrored, the opaque half lies left of the hot-spot: columns x-1 and x.
  manager.write(10, 5, &shape, 0, kDrawMirror, 4);
  EXPECT_EQ(At(9, 5), 1);
  EXPECT_EQ(At(10, 5), 1);
  EXPECT_EQ(At(11, 5), 0);
  EXPECT_TRUE(Tags(manager.check(11, 5, &shape, 0, 0)).empty()) << "unmirrored probe misses";
  // Mirrored at 12, the probe covers 11 and 12, both empty. At 11 it covers 10 and 11 and finds
  // tag 4.
  EXPECT_EQ(Tags(manager.check(12, 5, &shape, 0, kDrawMirror)), (std::vector<Cmanager::Tag>{}));
  EXPECT_EQ(Tags(manager.check(11, 5, &shape, 0, kDrawMirror)), (std::vector<Cmanager::Tag>{4}));
}

TEST_F(CollisionMap, OriginOffsetsWritesAndChecksAndClippingHoldsAtTheEdges) {
  manager.origin(3, 1);
  manager.write(0, 0, &point, 0, 0, 2);
  EXPECT_EQ(At(3, 1), 1);
  EXPECT_EQ(Tags(manager.check(0, 0, &point, 0, 0)), (std::vector<Cmanager::Tag>{2}));
  manager.origin(0, 0);
  // Tag 7 is fully clipped yet still takes slot 2, which is why tag 8's one visible pixel at
  // (19,9) holds 3.
  manager.write(-2, 0, &shape, 0, 0, 7);
  manager.write(19, 9, &shape, 0, 0, 8);
  manager.write(50, 50, &shape, 0, 0, 9);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(19, 9), 3);
  EXPECT_EQ(buffer[200], 0xEE) << "nothing is written past the map";
}

TEST_F(CollisionMap, ResetEmptiesMapAndTable) {
  manager.write(5, 2, &shape, 0, 0, 1);
  manager.reset();
  EXPECT_EQ(At(5, 2), 0);
  EXPECT_EQ(manager.tag_count(), 0);
  EXPECT_TRUE(Tags(manager.check(5, 2, &shape, 0, 0)).empty());
}

TEST_F(CollisionMap, FullTableLeavesFurtherTagsOut) {
  Cmanager small("small");
  ASSERT_TRUE(small.init(&map, 2, "small"));
  EXPECT_TRUE(small.write(0, 0, &point, 0, 0, 11));
  EXPECT_TRUE(small.write(1, 0, &point, 0, 0, 12));
  // With two slots, a third distinct tag makes write return false and draws nothing.
  EXPECT_FALSE(small.write(2, 0, &point, 0, 0, 13));
  EXPECT_TRUE(small.write(3, 0, &point, 0, 0, 11)) << "a known tag still has its slot";
  EXPECT_EQ(At(2, 0), 0);
}

TEST(CollisionMapSetUp, RefusesBadMaps) {
  Cmanager manager("x");
  Screen noSurface;
  // A default Screen has no surface, so init refuses it, just as it refuses a null map.
  EXPECT_FALSE(manager.init(&noSurface, 100, "x"));
  EXPECT_FALSE(manager.init(nullptr, 100, "x"));
  Screen screen;
  uint8_t byte = 0;
  EXPECT_FALSE(screen.init(&byte, 4, 1, 3, 0)) << "pitch below the width";
  EXPECT_FALSE(screen.init(nullptr, 4, 1, 4, 0));
  EXPECT_EQ(Screen::mem_required(321, 201, 1024), 321L * 201 + 1024);
}

}  // namespace
