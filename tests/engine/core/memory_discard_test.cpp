/*
 * Tests discardable memory blocks. A discardable block that has a reload routine starts discarded
 * with only its first page committed. Its first lock calls the routine to fill it. Once unlocked,
 * vqeMemDiscard can give back every page but the first. The shared g_reloads vector records each
 * call to the routine so tests can count reloads; the fixture clears it before each test and frees
 * the block after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory_test_log.h"
#include "talvek/memory.h"
#include "talvek/plat/vm.h"

namespace {

// One call to the reload routine: the block it was given and the user value passed at allocation.
struct ReloadCall {
  void* block;
  LONG user;
};
std::vector<ReloadCall> g_reloads;

// The reload routine handed to the allocator. It records the call and fills the whole block with
// 0x77, so a test can tell reloaded bytes from zero-filled ones.
void RecordReload(void* block, LONG user) {
  g_reloads.push_back({block, user});
  std::memset(block, 0x77, vqeMemSize(block));
}

class DiscardableBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reloads.clear();
    // User value 42 must come back to RecordReload, which TheFirstLockReloadsIt checks.
    block = static_cast<BYTE*>(vqesidvqeMemAlloc(10000, VQE_MEM_DISCARDABLE, RecordReload, 42));
    ASSERT_NE(block, nullptr);
  }
  void TearDown() override { vqeMemFree(block); }

  bool Discarded() const { return (vqeMemFlags(block) & VQE_MEM_FLAG_DISCARDED) != 0; }

  BYTE* block = nullptr;
};

TEST_F(DiscardableBlock, StartsDiscardedWithOnlyItsFirstPageCommitted) {
  EXPECT_TRUE(Discarded());
  EXPECT_EQ(vqeMemFlags(block) & VQE_MEM_FLAG_ALLOCATOR, VQE_MEM_VIRTUALALLOC);
  // The four bytes before the block lie on the committed first page; byte 5000 lies on a later
  // page, which is not committed yet.
  EXPECT_TRUE(plat::vm::IsReadable(block - 4, 4));
  EXPECT_FALSE(plat::vm::IsReadable(block + 5000, 1));
  EXPECT_TRUE(g_reloads.empty());
}

TEST_F(DiscardableBlock, TheFirstLockReloadsIt) {
  EXPECT_EQ(vqeMemLock(block), block);
  ASSERT_EQ(g_reloads.size(), 1u);
  EXPECT_EQ(g_reloads[0].block, block);
  EXPECT_EQ(g_reloads[0].user, 42);
  EXPECT_FALSE(Discarded());
  EXPECT_EQ(block[9999], 0x77);
  // A second lock returns the same pointer without a reload and raises the lock count to 2, so two
  // unlocks are needed.
  EXPECT_EQ(vqeMemLock(block), block);
  EXPECT_EQ(g_reloads.size(), 1u) << "a block that is not discarded is not reloaded";
  EXPECT_EQ(vqeMemIsValid(block)->wLockCount, 2);
  vqeMemUnlock(block);
  vqeMemUnlock(block);
}

TEST_F(DiscardableBlock, ALockedBlockIsNotDiscarded) {
  vqeMemLock(block);
  // While the block is locked, a discard gives back 0 bytes and leaves the block undiscarded.
  EXPECT_EQ(vqeMemDiscard(block), 0u);
  EXPECT_FALSE(Discarded());
  vqeMemUnlock(block);
  // 10,004 bytes take three pages; all but the first go back.
  EXPECT_EQ(vqeMemDiscard(block), 8192u);
  EXPECT_TRUE(Discarded());
  EXPECT_FALSE(plat::vm::IsReadable(block + 5000, 1));
  EXPECT_EQ(vqeMemDiscard(block), 0u) << "already discarded";
  vqeMemLock(block);
  EXPECT_EQ(g_reloads.size(), 2u);
  EXPECT_EQ(block[9999], 0x77);
  vqeMemUnlock(block);
}

TEST_F(DiscardableBlock, ReallocatingADiscardedBlockKeepsOnlyItsFirstPage) {
  vqeMemLock(block);
  vqeMemUnlock(block);
  vqeMemDiscard(block);
  // The block was reloaded once and then discarded. Moving it keeps the 0x77 on its first page,
  // and the remaining bytes read 0 because no second reload takes place.
  void* moved = vqesidvqeMemReAlloc(block, 10000, VQE_MEM_RESERVING, 0x10000, -1);
  ASSERT_NE(moved, nullptr);
  block = static_cast<BYTE*>(moved);
  EXPECT_EQ(block[0], 0x77) << "the first page survived the discard";
  EXPECT_EQ(block[5000], 0) << "nothing was read from the pages given back";
  EXPECT_EQ(g_reloads.size(), 1u);
}

// Each of these returns 0 from vqeMemDiscard and stays undiscarded: an ordinary block, a 100-byte
// discardable block even after a lock and unlock, and a reserving block.
TEST(MemoryDiscard, BlocksThatCannotBeDiscarded) {
  void* ordinary = vqesidvqeMemAlloc(10000);
  void* smallDiscardable = vqesidvqeMemAlloc(100, VQE_MEM_DISCARDABLE, ALL_BITS, -1);
  void* reserving = vqesidvqeMemAlloc(10000, VQE_MEM_RESERVING, ALL_BITS, -1);
  vqeMemLock(smallDiscardable);
  vqeMemUnlock(smallDiscardable);
  for (void* block : {ordinary, smallDiscardable, reserving}) {
    EXPECT_EQ(vqeMemDiscard(block), 0u);
    EXPECT_EQ(vqeMemFlags(block) & VQE_MEM_FLAG_DISCARDED, 0u);
    vqeMemFree(block);
  }
}

// With no reload routine, locking commits all 9000 bytes, and they read as zero.
TEST(MemoryDiscard, ADiscardableBlockWithoutRoutineIsCommittedOnLock) {
  BYTE* block = static_cast<BYTE*>(vqesidvqeMemAlloc(9000, VQE_MEM_DISCARDABLE, ALL_BITS, -1));
  EXPECT_EQ(vqeMemLock(block), block);
  EXPECT_TRUE(plat::vm::IsReadable(block, 9000));
  EXPECT_EQ(block[8999], 0);
  vqeMemUnlock(block);
  vqeMemFree(block);
}

// Unlocking at a count of 0 is refused: the count stays 0 and the log gets "is not locked".
TEST(MemoryLock, LockCountsAndUnlockBelowZeroIsRefused) {
  void* block = vqesidvqeMemAlloc(100, VQE_MEM_LOCKABLE, ALL_BITS, -1);
  EXPECT_EQ(vqeMemLock(block), block);
  EXPECT_EQ(vqeMemIsValid(block)->wLockCount, 1);
  vqeMemUnlock(block);
  memory_test::LogMark mark;
  vqeMemUnlock(block);
  EXPECT_EQ(vqeMemIsValid(block)->wLockCount, 0);
  EXPECT_NE(mark.Since().find("is not locked"), std::string::npos);
  vqeMemFree(block);
}

}  // namespace
