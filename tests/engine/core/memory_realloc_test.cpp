/*
 * Tests vqesidvqeMemReAlloc, which may move a block, and vqeMemResize, which never does. Fill
 * writes a byte pattern and Holds checks it, so the tests can see which bytes survive a move. A
 * reserving block grows in place while the new size fits its committed reserve, and moves
 * otherwise. Other blocks are reallocated into whichever allocator fits the new size. The user
 * value, and the aux value unless one is given, go with the block.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../../../engine/core/memory_manager.h"
#include "memory_test_log.h"
#include "talvek/memory.h"
#include "talvek/plat/vm.h"

namespace {

using talvek::memory::g_manager;

// Byte i gets i*7 cut to 8 bits; for example, byte 40 holds 280 & 0xFF = 24.
void Fill(void* block, DWORD bytes) {
  for (DWORD i = 0; i < bytes; ++i) static_cast<BYTE*>(block)[i] = static_cast<BYTE>(i * 7);
}

bool Holds(const void* block, DWORD bytes) {
  for (DWORD i = 0; i < bytes; ++i)
    if (static_cast<const BYTE*>(block)[i] != static_cast<BYTE>(i * 7)) return false;
  return true;
}

// One reserving case: the starting size and reserve, the new size, whether the address should stay
// the same, and the reserve expected after a move.
struct ReserveCase {
  DWORD size;
  DWORD reserve;
  DWORD newSize;
  bool inPlace;
  DWORD newReserve;  // when moved
};

// A 8000-byte reserve plus 4 bytes rounds up to two pages, 8192 bytes, so 8188 fits in place and
// 8189 moves. The expected reserves after a move are the old page span plus 0x40000, or the new
// size when that is larger: 4096 + 0x40000 is below 0x90000.
TEST(MemoryReAlloc, AReservingBlockGrowsInPlaceWithinItsPages) {
  const ReserveCase cases[] = {
      {100, 8000, 8188, true, 0},  // 8188 + 4 fills the two pages exactly
      {100, 8000, 8189, false, 8192 + 0x40000},
      {100, 8000, 50, true, 0},
      {20000, 0x40000, 0x40FFC, true, 0},  // the reserve's 0x40004 bytes round up to 0x41000
      {20000, 0x40000, 0x40FFD, false, 0x41000 + 0x40000},
      {100, 4000, 0x90000, false, 0x90000},  // the new reserve is at least the size
  };
  for (const ReserveCase& c : cases) {
    void* block = vqesidvqeMemAlloc(c.size, VQE_MEM_RESERVING, c.reserve, 9);
    ASSERT_NE(block, nullptr);
    // Only the smaller of the old and new sizes has to survive.
    DWORD kept = c.size < c.newSize ? c.size : c.newSize;
    Fill(block, kept);
    // Even with -1 passed for the user value, the entry must still hold 9 afterwards.
    void* after = vqesidvqeMemReAlloc(block, c.newSize, VQE_MEM_RESERVING, ALL_BITS, -1);
    ASSERT_NE(after, nullptr) << c.newSize;
    EXPECT_EQ(after == block, c.inPlace) << c.size << " -> " << c.newSize;
    EXPECT_EQ(vqeMemSize(after), c.newSize);
    EXPECT_TRUE(Holds(after, kept));
    EXPECT_TRUE(plat::vm::IsReadable(after, c.newSize)) << "every byte of the block is committed";
    const vqeCMemEntry* entry = vqeMemIsValid(after);
    EXPECT_EQ(entry->lUser, 9) << "the user value goes with the block";
    if (!c.inPlace) {
      EXPECT_EQ(entry->dwAux, c.newReserve);
      EXPECT_EQ(vqeMemIsValid(block), nullptr) << "the old block was freed";
    }
    vqeMemFree(after);
  }
}

// A null block makes a new allocation; a size of 0 frees the block and returns null.
TEST(MemoryReAlloc, NullAllocatesAndZeroFrees) {
  void* block = vqesidvqeMemReAlloc(nullptr, 300, ALL_BITS, ALL_BITS, -1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(vqeMemSize(block), 300u);
  EXPECT_EQ(vqesidvqeMemReAlloc(block, 0, ALL_BITS, ALL_BITS, -1), nullptr);
  EXPECT_EQ(vqeMemIsValid(block), nullptr);
}

// Each block is allocated with aux 33 and user 4. The allocator expected afterwards depends on the
// new size: 900, 100 and 1000 bytes go to SmartMem, and 4000 bytes to SystemHeap.
TEST(MemoryReAlloc, OtherBlocksMoveAndKeepWhatFits) {
  const struct {
    DWORD size;
    DWORD newSize;
    WORD allocator;
  } cases[] = {
      {100, 900, VQE_MEM_SMARTMEM},
      {900, 100, VQE_MEM_SMARTMEM},
      {100, 4000, VQE_MEM_SYSTEMHEAP},
      {4000, 1000, VQE_MEM_SMARTMEM},
  };
  for (const auto& c : cases) {
    void* block = vqesidvqeMemAlloc(c.size, ALL_BITS, 33, 4);
    Fill(block, c.size);
    void* after = vqesidvqeMemReAlloc(block, c.newSize, ALL_BITS, ALL_BITS, -1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(vqeMemFlags(after) & VQE_MEM_FLAG_ALLOCATOR, c.allocator);
    EXPECT_TRUE(Holds(after, c.size < c.newSize ? c.size : c.newSize));
    EXPECT_EQ(vqeMemIsValid(after)->dwAux, 33u) << "aux defaults to the block's own";
    EXPECT_EQ(vqeMemIsValid(after)->lUser, 4);
    vqeMemFree(after);
  }
}

// A plain 64-byte block becomes a reserving block with a 0x10000 reserve, and its bytes are kept.
TEST(MemoryReAlloc, TheRequestedKindReplacesTheBlocksKind) {
  void* block = vqesidvqeMemAlloc(64);
  Fill(block, 64);
  void* reserving = vqesidvqeMemReAlloc(block, 128, VQE_MEM_RESERVING, 0x10000, -1);
  ASSERT_NE(reserving, nullptr);
  EXPECT_EQ(vqeMemFlags(reserving) & VQE_MEM_FLAG_KIND, VQE_MEM_RESERVING);
  EXPECT_EQ(vqeMemIsValid(reserving)->dwAux, 0x10000u);
  EXPECT_TRUE(Holds(reserving, 64));
  vqeMemFree(reserving);
}

// A stack address is no block: the call returns null and logs the function name with a hex
// address.
TEST(MemoryReAlloc, AForeignPointerIsRefused) {
  int local = 0;
  memory_test::LogMark mark;
  EXPECT_EQ(vqesidvqeMemReAlloc(&local, 10, ALL_BITS, ALL_BITS, -1), nullptr);
  EXPECT_NE(mark.Since().find("vqesidvqeMemReAlloc: 0x"), std::string::npos);
}

struct ResizeCase {
  DWORD size;
  DWORD flags;
  DWORD reserve;
  DWORD newSize;
  bool accepted;
};

// A resize returns the same pointer or null, and a refused resize leaves the size as it was. A
// 20-byte block sits in a 32-byte cell, which holds 28 bytes. A heap block cannot grow past its
// first size. A 0x10000 reserve plus 4 bytes rounds up to 0x11000, so 0x10FFC is the largest size.
TEST(MemoryResize, BlocksResizeOnlyWithinWhatTheyHold) {
  const ResizeCase cases[] = {
      {20, ALL_BITS, ALL_BITS, 28, true},    // the 32-byte cell holds 28 bytes
      {20, ALL_BITS, ALL_BITS, 29, false},
      {20, ALL_BITS, ALL_BITS, 1, true},
      {2000, ALL_BITS, ALL_BITS, 1500, true},  // heap blocks keep the size they were given
      {2000, ALL_BITS, ALL_BITS, 2000, true},
      {2000, ALL_BITS, ALL_BITS, 2001, false},
      {100, VQE_MEM_RESERVING, 0x10000, 20000, true},
      {100, VQE_MEM_RESERVING, 0x10000, 0x10FFC, true},  // up to the end of the reserved pages
      {100, VQE_MEM_RESERVING, 0x10000, 0x10FFD, false},
  };
  for (const ResizeCase& c : cases) {
    void* block = vqesidvqeMemAlloc(c.size, c.flags, c.reserve, -1);
    ASSERT_NE(block, nullptr);
    void* result = vqeMemResize(block, c.newSize);
    EXPECT_EQ(result, c.accepted ? block : nullptr) << c.size << " -> " << c.newSize;
    EXPECT_EQ(vqeMemSize(block), c.accepted ? c.newSize : c.size);
    if (c.accepted) {
      EXPECT_TRUE(plat::vm::IsReadable(block, c.newSize));
    }
    vqeMemFree(block);
  }
}

TEST(MemoryResize, AReservingBlockGivesBackThePagesItNoLongerNeeds) {
  BYTE* block = static_cast<BYTE*>(vqesidvqeMemAlloc(30000, VQE_MEM_RESERVING, 0x10000, -1));
  ASSERT_TRUE(plat::vm::IsReadable(block, 30000));
  ASSERT_EQ(vqeMemResize(block, 100), block);
  EXPECT_TRUE(plat::vm::IsReadable(block, 100));
  // After shrinking to 100 bytes, the page at offset 8192 is no longer committed.
  EXPECT_FALSE(plat::vm::IsReadable(block + 8192, 1));
  vqeMemFree(block);
}

// currentBytes moves with the size: 1000 to 9000 adds 8000, then 9000 to 10 leaves it 990 below
// the starting figure, and freeing takes away the last 10 bytes.
TEST(MemoryResize, StatisticsFollowTheSize) {
  auto& stats = g_manager.allocators[VQE_MEM_VIRTUALALLOC]->stats;
  void* block = vqesidvqeMemAlloc(1000, VQE_MEM_RESERVING, 0x20000, -1);
  const uint64_t current = stats.currentBytes;
  vqeMemResize(block, 9000);
  EXPECT_EQ(stats.currentBytes, current + 8000);
  EXPECT_GE(stats.maxBytes, current + 8000);
  vqeMemResize(block, 10);
  EXPECT_EQ(stats.currentBytes, current - 990);
  vqeMemFree(block);
  EXPECT_EQ(stats.currentBytes, current - 1000);
}

}  // namespace
