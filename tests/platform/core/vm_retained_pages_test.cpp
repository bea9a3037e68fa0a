/*
 * Exercises RetainedPages, which keeps a bounded set of decommitted pages still backed, so that
 * recommitting one needs no system call. Each test reserves 16 pages in SetUp, covers the whole
 * reservation with some bound, then commits, fills and decommits pages. mincore and IsReadable
 * then tell a page still held from one truly released. Past the bound the oldest held page is
 * released first, Flush and Uncover release every held page, and TearDown uncovers before it
 * releases the reservation.
 */
#include "talvek/plat/vm_retained_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>

namespace {

using plat::vm::kPage;
using plat::vm::RetainedPages;

// A reservation of 16 pages; the tests commit, write and give back pages of it.
class RetainedPagesTest : public ::testing::Test {
 protected:
  static constexpr size_t kPages = 16;
  // A failed reservation ends the test in SetUp, so no test body runs with a null base.
  void SetUp() override { ASSERT_NE(base = static_cast<unsigned char*>(plat::vm::Reserve(kPages * kPage)), nullptr); }
  void TearDown() override {
    // Uncover runs first so held pages are given up before the whole reservation is released.
    retained.Uncover();
    plat::vm::Release(base, kPages * kPage);
  }

  unsigned char* Page(size_t n) const { return base + n * kPage; }
  void CommitAndFill(size_t n, unsigned char value) {
    ASSERT_TRUE(retained.Commit(Page(n)));
    std::memset(Page(n), value, kPage);
  }
  // Backed by memory the process holds (not merely reserved).
  bool IsResident(size_t n) const {
    unsigned char in = 0;
    // mincore writes one status byte for the single page, and bit 0 set means resident. A failed
    // call counts as not resident.
    return mincore(Page(n), kPage, &in) == 0 && (in & 1) != 0;
  }
  // Really given back: neither readable nor holding memory.
  bool IsReleased(size_t n) const { return !plat::vm::IsReadable(Page(n), 1) && !IsResident(n); }

  unsigned char* base = nullptr;
  RetainedPages retained;
};

TEST_F(RetainedPagesTest, APageGivenBackStaysBackedAndComesBackWithoutLosingItsContent) {
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 4));
  CommitAndFill(3, 0xAB);
  ASSERT_TRUE(retained.Decommit(Page(3)));
  // Decommit keeps the page in the set, and it stays resident.
  EXPECT_TRUE(retained.Holds(Page(3)));
  EXPECT_EQ(retained.Count(), 1u);
  EXPECT_TRUE(IsResident(3));

  ASSERT_TRUE(retained.Commit(Page(3)));
  EXPECT_FALSE(retained.Holds(Page(3)));
  EXPECT_EQ(retained.Count(), 0u);
  EXPECT_EQ(Page(3)[0], 0xAB) << "the same memory: no system call was made";
  EXPECT_EQ(Page(3)[kPage - 1], 0xAB);
}

TEST_F(RetainedPagesTest, TheSetNeverPassesItsBoundAndTheOldestPageGoesFirst) {
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 4));
  // Eight pages are given back against a bound of 4. Each one past the fourth pushes out the
  // oldest, so pages 0 to 3 end released and 4 to 7 end held.
  for (size_t n = 0; n < 8; ++n) CommitAndFill(n, 0x11);
  for (size_t n = 0; n < 8; ++n) {
    ASSERT_TRUE(retained.Decommit(Page(n)));
    EXPECT_LE(retained.Count(), 4u) << "after giving back page " << n;
  }
  for (size_t n = 0; n < 4; ++n) EXPECT_TRUE(IsReleased(n)) << "page " << n;
  for (size_t n = 4; n < 8; ++n) {
    EXPECT_TRUE(retained.Holds(Page(n))) << "page " << n;
    EXPECT_TRUE(IsResident(n)) << "page " << n;
  }
}

TEST_F(RetainedPagesTest, APageTakenBackIsNoLongerTheOldest) {
  // Pages 0, 1, 2 given back; 0 taken again and given back last: page 1 is now the oldest.
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 3));
  for (size_t n = 0; n < 4; ++n) CommitAndFill(n, 0x22);
  for (size_t n = 0; n < 3; ++n) ASSERT_TRUE(retained.Decommit(Page(n)));
  ASSERT_TRUE(retained.Commit(Page(0)));
  ASSERT_TRUE(retained.Decommit(Page(0)));
  // Page 3 overflows the bound of 3. Recommitting page 0 took it out of the order, so page 1 is
  // now the oldest and is released.
  ASSERT_TRUE(retained.Decommit(Page(3)));
  EXPECT_TRUE(IsReleased(1));
  for (size_t n : {0u, 2u, 3u}) EXPECT_TRUE(retained.Holds(Page(n))) << "page " << n;
  EXPECT_EQ(retained.Count(), 3u);
}

TEST_F(RetainedPagesTest, FlushReleasesEveryPageAndTheyComeBackAsZeros) {
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 8));
  const size_t given[] = {2, 3, 4, 9, 15};  // a run of three, and two alone
  for (size_t n : given) CommitAndFill(n, 0x5A);
  for (size_t n : given) ASSERT_TRUE(retained.Decommit(Page(n)));
  ASSERT_EQ(retained.Count(), 5u);

  ASSERT_TRUE(retained.Flush());
  EXPECT_EQ(retained.Count(), 0u);
  for (size_t n : given) {
    EXPECT_FALSE(retained.Holds(Page(n)));
    EXPECT_TRUE(IsReleased(n)) << "page " << n;
  }
  ASSERT_TRUE(retained.Commit(Page(3)));
  EXPECT_EQ(Page(3)[0], 0) << "a page committed from the system reads as zero";
}

TEST_F(RetainedPagesTest, BoundZeroGivesEveryPageBackAtOnce) {
  // A bound of 0 holds nothing, so Decommit releases the page at once.
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 0));
  CommitAndFill(5, 0x33);
  ASSERT_TRUE(retained.Decommit(Page(5)));
  EXPECT_EQ(retained.Count(), 0u);
  EXPECT_TRUE(IsReleased(5));
}

TEST_F(RetainedPagesTest, UncoveringReleasesTheSet) {
  ASSERT_TRUE(retained.Cover(base, kPages * kPage, 4));
  CommitAndFill(7, 0x44);
  ASSERT_TRUE(retained.Decommit(Page(7)));
  retained.Uncover();
  EXPECT_EQ(retained.Count(), 0u);
  // Uncover also resets the bound to zero.
  EXPECT_EQ(retained.Bound(), 0u);
  EXPECT_TRUE(IsReleased(7));
}

}  // namespace
