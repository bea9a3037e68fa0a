/*
 * Exercises the engine memory manager through its block calls. The size and kind of each request
 * choose an allocator, and each block is tracked by an entry that records the request and the
 * reference and lock counts. A 4-byte word sits in front of the caller's data, so the entry's
 * lpBlock and the small-block cell both start 4 bytes below the returned pointer. The tests also
 * check that anything but a live block's exact data pointer is refused with a log line, that
 * per-allocator statistics follow allocations and frees, and how freed small-block pages are
 * retained until a flush. Several tests read g_manager's internals directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "../../../engine/core/memory_manager.h"
#include "memory_test_log.h"
#include "talvek/memory.h"
#include "talvek/plat/vm.h"

namespace {

using talvek::memory::AllocatorStats;
using talvek::memory::g_manager;

int SmallBlockClassOf(const void* block) {
  // The cell starts at the 4-byte word before the caller's data; ClassOf answers -1 for addresses
  // outside the pool.
  return g_manager.smallBlocks.ClassOf(static_cast<const BYTE*>(block) - 4);
}

struct PlacementCase {
  DWORD size;
  DWORD flags;
  UINT aux;
  WORD allocator;
  int smallBlockClass;  // -1 outside the small-block pool
};

TEST(MemoryBlocks, SizeAndKindChooseTheAllocator) {
  // A small block's cell holds the request plus the 4-byte word, in 32-byte classes: 28 + 4 = 32
  // is class 0, 29 + 4 = 33 is class 1, and 500 + 4 = 504 rounds up to 512, class 15. 1021 + 4 =
  // 1025 exceeds the largest cell, so it goes to the system heap.
  const PlacementCase cases[] = {
      {0, ALL_BITS, ALL_BITS, VQE_MEM_SMARTMEM, 0},
      {28, ALL_BITS, ALL_BITS, VQE_MEM_SMARTMEM, 0},
      {29, ALL_BITS, ALL_BITS, VQE_MEM_SMARTMEM, 1},
      {1020, ALL_BITS, ALL_BITS, VQE_MEM_SMARTMEM, 31},  // 1024 with the identifying word
      {1021, ALL_BITS, ALL_BITS, VQE_MEM_SYSTEMHEAP, -1},
      {500, VQE_MEM_LOCKABLE, ALL_BITS, VQE_MEM_SMARTMEM, 15},
      {5000, VQE_MEM_LOCKABLE, ALL_BITS, VQE_MEM_SYSTEMHEAP, -1},
      {100, VQE_MEM_RESERVING, 0, VQE_MEM_SMARTMEM, 3},  // no reserve: an ordinary block
      {100, VQE_MEM_RESERVING, ALL_BITS, VQE_MEM_VIRTUALALLOC, -1},
      {100, VQE_MEM_DISCARDABLE, ALL_BITS, VQE_MEM_VIRTUALALLOC, -1},
  };
  for (const PlacementCase& c : cases) {
    void* block = vqesidvqeMemAlloc(c.size, c.flags, c.aux, -1);
    ASSERT_NE(block, nullptr) << c.size;
    DWORD flags = vqeMemFlags(block);
    EXPECT_EQ(flags & VQE_MEM_FLAG_ALLOCATOR, c.allocator) << c.size << " flags " << c.flags;
    EXPECT_EQ(SmallBlockClassOf(block), c.smallBlockClass) << c.size;
    // The recorded size is the request, not the cell: a 29-byte block in a 64-byte cell still
    // reports 29.
    EXPECT_EQ(vqeMemSize(block), c.size);
    EXPECT_EQ(vqeMemFree(block), nullptr);
  }
}

TEST(MemoryBlocks, TheCallersDataIsEightByteAligned) {
  const struct {
    DWORD size;
    DWORD flags;
  } cases[] = {{1, ALL_BITS},      {28, ALL_BITS},           {500, ALL_BITS},
               {1020, ALL_BITS},   {1021, ALL_BITS},         {100, VQE_MEM_RESERVING},
               {100, VQE_MEM_LOCKABLE}, {9000, VQE_MEM_DISCARDABLE}};
  for (const auto& c : cases) {
    void* block = vqesidvqeMemAlloc(c.size, c.flags, ALL_BITS, -1);
    ASSERT_NE(block, nullptr);
    // Small-block cells start 4 bytes past an 8-byte boundary, so the 4-byte word in front brings
    // the caller's data onto the boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << c.size << " flags " << c.flags;
    vqeMemFree(block);
  }
}

TEST(MemoryBlocks, TheEntryRecordsTheRequest) {
  void* ordinary = vqesidvqeMemAlloc(5000, ALL_BITS, 77, 5);
  void* reserving = vqesidvqeMemAlloc(100, VQE_MEM_RESERVING, ALL_BITS, -1);
  void* smallReserve = vqesidvqeMemAlloc(9000, VQE_MEM_RESERVING, 10, -1);
  const vqeCMemEntry* entry = vqeMemIsValid(ordinary);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->lpBlock, static_cast<BYTE*>(ordinary) - 4);
  EXPECT_EQ(entry->dwAux, 77u);
  EXPECT_EQ(entry->lUser, 5);
  // Pages count the 4-byte word too: (5000 + 4 + 4095) / 4096 = 2.
  EXPECT_EQ(entry->wPages, (5000 + 4 + 4095) / 4096);
  EXPECT_EQ(entry->wRefCount, 1);
  EXPECT_EQ(entry->wLockCount, 0);
  EXPECT_EQ(entry->wFlags & VQE_MEM_FLAG_KIND, VQE_MEM_ORDINARY);
  // This flag marks an entry taken from the entry pool; it says nothing about where the block's
  // memory came from.
  EXPECT_NE(entry->wFlags & VQE_MEM_FLAG_FROM_POOL, 0);

  entry = vqeMemIsValid(reserving);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->dwAux, 0xFFFFCu) << "the default reserve";
  // 0xFFFFC + 4 = 0x100000 bytes, which is 256 pages of 4096.
  EXPECT_EQ(entry->wPages, 256);
  EXPECT_EQ(entry->wFlags & VQE_MEM_FLAG_KIND, VQE_MEM_RESERVING);

  entry = vqeMemIsValid(smallReserve);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->dwAux, 9000u) << "a reserve below the size grows to the size";
  // The reserve is raised to 9000, and 9000 + 4 bytes need 3 pages, all readable from the start.
  EXPECT_EQ(entry->wPages, 3);
  EXPECT_TRUE(plat::vm::IsReadable(smallReserve, 9000));

  vqeMemFree(ordinary);
  vqeMemFree(reserving);
  vqeMemFree(smallReserve);
}

TEST(MemoryBlocks, FreeAlwaysAnswersNull) {
  void* live = vqesidvqeMemAlloc(40);
  void* freed = vqesidvqeMemAlloc(40);
  vqeMemFree(freed);
  int local = 0;
  void* inputs[] = {nullptr, live, freed, &local};
  // The answer is null whatever the input: null, a live block, a block already freed or a stack
  // address.
  for (void* input : inputs) EXPECT_EQ(vqeMemFree(input), nullptr);
  // The loop freed the live block, whose reference count was 1, so it is gone.
  EXPECT_EQ(vqeMemIsValid(live), nullptr);
}

TEST(MemoryBlocks, AnAddedReferenceSurvivesOneFree) {
  void* block = vqesidvqeMemAlloc(64);
  std::memset(block, 0x5A, 64);
  EXPECT_EQ(vqeMemAddRef(block), block);
  EXPECT_EQ(vqeMemIsValid(block)->wRefCount, 2);
  vqeMemFree(block);
  // Two references need two frees: after the first the block is still valid and its bytes are
  // untouched.
  ASSERT_NE(vqeMemIsValid(block), nullptr);
  EXPECT_EQ(static_cast<BYTE*>(block)[63], 0x5A);
  vqeMemFree(block);
  EXPECT_EQ(vqeMemIsValid(block), nullptr);
}

TEST(MemoryBlocks, IsValidAnswersNullForAnythingButALiveBlock) {
  void* live = vqesidvqeMemAlloc(200);
  void* freed = vqesidvqeMemAlloc(200);
  vqeMemFree(freed);
  void* bigFreed = vqesidvqeMemAlloc(3000);
  vqeMemFree(bigFreed);
  void* unmapped = plat::vm::Reserve(65536);
  void* foreign = std::malloc(64);
  int local = 0;
  // Addresses 4 and 8 past a live block are refused, so only the exact data pointer counts. The
  // unmapped address is reserved but not committed, so this check passes only if vqeMemIsValid
  // returns null there without faulting.
  const void* inputs[] = {
      nullptr,
      reinterpret_cast<void*>(0x10),
      &local,
      foreign,
      static_cast<BYTE*>(unmapped) + 4096,
      freed,
      bigFreed,
      static_cast<BYTE*>(live) + 8,
      static_cast<BYTE*>(live) + 4,
      g_manager.smallBlocks.Base() + 0x200000 * 20 + 64,  // a class never touched
  };
  for (const void* input : inputs) EXPECT_EQ(vqeMemIsValid(input), nullptr) << input;
  EXPECT_NE(vqeMemIsValid(live), nullptr);
  plat::vm::Release(unmapped, 65536);
  std::free(foreign);
  vqeMemFree(live);
}

TEST(MemoryBlocks, IsValidChecksTheAllocatorNumberAndTheKind) {
  void* block = vqesidvqeMemAlloc(50);
  // The entry is made writable to forge its flags in place, and it is restored before the free so
  // that the free still recognises the block.
  auto* entry = const_cast<vqeCMemEntry*>(vqeMemIsValid(block));
  ASSERT_NE(entry, nullptr);
  const WORD original = entry->wFlags;
  // Allocator numbers 3 and 7, a zero kind and kinds 0x50 and 0xF0 must each make the entry
  // unrecognised.
  const WORD forged[] = {
      static_cast<WORD>((original & ~VQE_MEM_FLAG_ALLOCATOR) | 3),
      static_cast<WORD>((original & ~VQE_MEM_FLAG_ALLOCATOR) | 7),
      static_cast<WORD>(original & ~VQE_MEM_FLAG_KIND),
      static_cast<WORD>((original & ~VQE_MEM_FLAG_KIND) | 0x50),
      static_cast<WORD>((original & ~VQE_MEM_FLAG_KIND) | 0xF0),
  };
  for (WORD flags : forged) {
    entry->wFlags = flags;
    EXPECT_EQ(vqeMemIsValid(block), nullptr) << std::hex << flags;
  }
  entry->wFlags = original;
  EXPECT_EQ(vqeMemIsValid(block), entry);
  vqeMemFree(block);
}

TEST(MemoryBlocks, ForeignPointersAreRefusedWithALogLine) {
  int local = 0;
  memory_test::LogMark mark;
  EXPECT_EQ(vqeMemFree(&local), nullptr);
  EXPECT_EQ(vqeMemAddRef(&local), nullptr);
  EXPECT_EQ(vqeMemLock(&local), nullptr);
  vqeMemUnlock(&local);
  EXPECT_EQ(vqeMemDiscard(&local), 0u);
  EXPECT_EQ(vqeMemResize(&local, 10), nullptr);
  EXPECT_EQ(vqeMemSize(&local), 0u);
  EXPECT_EQ(vqeMemFlags(&local), 0u);
  // None of the calls may write through the pointer they were given.
  EXPECT_EQ(local, 0) << "nothing was written";
  std::string log = mark.Since();
  for (const char* operation : {"vqeMemFree", "vqeMemAddRef", "vqeMemLock", "vqeMemUnlock",
                                "vqeMemDiscard", "vqeMemResize", "vqeMemSize", "vqeMemFlags"})
    EXPECT_NE(log.find(std::string(operation) + ": 0x"), std::string::npos) << operation;
  EXPECT_NE(log.find("is not a block of the memory manager"), std::string::npos);
}

TEST(MemoryBlocks, UnknownKindsAndHugeBlocksAreRefused) {
  memory_test::LogMark mark;
  EXPECT_EQ(vqesidvqeMemAlloc(10, 0x50, ALL_BITS, -1), nullptr);
  EXPECT_EQ(vqesidvqeMemAlloc(10, 0x00, ALL_BITS, -1), nullptr);
  // A request this close to the 32-bit limit is refused, with the "more than one block can hold"
  // line checked below.
  EXPECT_EQ(vqesidvqeMemAlloc(0xFFFFFFF0u), nullptr);
  // For a discardable block the aux value names a reload routine, so an unknown number refuses the
  // request.
  EXPECT_EQ(vqesidvqeMemAlloc(16, VQE_MEM_DISCARDABLE, 999u, -1), nullptr)
      << "no reload routine has that number";
  std::string log = mark.Since();
  EXPECT_NE(log.find("vqesidvqeMemAlloc: unknown block kind 0x50"), std::string::npos) << log;
  EXPECT_NE(log.find("more than one block can hold"), std::string::npos) << log;
  EXPECT_NE(log.find("no reload routine number 999"), std::string::npos) << log;
}

TEST(MemoryBlocks, EntriesComeFromTheHeapWhenThePoolIsFull) {
  std::vector<void*> blocks;
  void* heapEntryBlock = nullptr;
  // Blocks are allocated until one gets its entry from the heap instead of the full entry pool;
  // 70000 bounds the loop.
  for (int i = 0; i < 70000 && !heapEntryBlock; ++i) {
    void* block = vqesidvqeMemAlloc(100);
    ASSERT_NE(block, nullptr);
    blocks.push_back(block);
    if ((vqeMemFlags(block) & VQE_MEM_FLAG_FROM_POOL) == 0) heapEntryBlock = block;
  }
  ASSERT_NE(heapEntryBlock, nullptr);
  std::memset(heapEntryBlock, 1, 100);
  EXPECT_EQ(vqeMemSize(heapEntryBlock), 100u);
  EXPECT_NE(vqeMemIsValid(heapEntryBlock), nullptr);
  for (void* block : blocks) vqeMemFree(block);
  // A heap entry dies with its block, just as a pool entry does.
  EXPECT_EQ(vqeMemIsValid(heapEntryBlock), nullptr);
  void* after = vqesidvqeMemAlloc(100);
  EXPECT_NE(vqeMemFlags(after) & VQE_MEM_FLAG_FROM_POOL, 0) << "the pool has room again";
  vqeMemFree(after);
}

TEST(MemoryBlocks, StatisticsFollowAllocationAndRelease) {
  // 6000 bytes exceeds the largest small-block cell, so this block goes to the system heap and its
  // statistics.
  auto& stats = g_manager.allocators[VQE_MEM_SYSTEMHEAP]->stats;
  const uint64_t current = stats.currentBytes;
  const DWORD count = stats.allocations;
  const uint64_t total = stats.totalBytes;
  void* block = vqesidvqeMemAlloc(6000);
  EXPECT_EQ(stats.currentBytes, current + 6000);
  EXPECT_EQ(stats.allocations, count + 1);
  EXPECT_EQ(stats.totalBytes, total + 6000);
  EXPECT_GE(stats.maxBytes, current + 6000);
  vqeMemFree(block);
  EXPECT_EQ(stats.currentBytes, current);
  // totalBytes counts every allocation ever made and doesn't drop on a free; currentBytes goes
  // back.
  EXPECT_EQ(stats.totalBytes, total + 6000);
}

// Small blocks have a path of their own; its figures are the same as every other path's, and
// the time statistic grows only while calls are timed.
TEST(MemoryBlocks, SmallBlockStatisticsFollowEveryAllocationAndRelease) {
  auto& stats = g_manager.allocators[VQE_MEM_SMARTMEM]->stats;
  // The timing setting is global, so it is saved here and restored at the end.
  const bool wasTimed = g_manager.timing;
  for (bool timed : {false, true}) {
    talvek::memory::SetCallTiming(timed);
    const AllocatorStats before = stats;
    std::vector<void*> blocks;
    uint64_t bytes = 0;
    // Sizes 1, 8, 15 and so on up to 1017 give 146 requests, all of which fit a small-block cell.
    for (DWORD size = 1; size <= 1020; size += 7) {
      // Odd sizes are ordinary and even sizes are lockable, so both small-block paths add to the
      // same statistics.
      blocks.push_back(vqesidvqeMemAlloc(size, size % 2 ? ALL_BITS : VQE_MEM_LOCKABLE, ALL_BITS, -1));
      bytes += size;
    }
    EXPECT_EQ(stats.allocations, before.allocations + blocks.size());
    EXPECT_EQ(stats.totalBytes, before.totalBytes + bytes);
    EXPECT_EQ(stats.currentBytes, before.currentBytes + bytes);
    EXPECT_GE(stats.maxBytes, before.currentBytes + bytes);
    for (void* block : blocks) {
      ASSERT_EQ(vqeMemFlags(block) & VQE_MEM_FLAG_ALLOCATOR, VQE_MEM_SMARTMEM);
      vqeMemFree(block);
    }
    EXPECT_EQ(stats.currentBytes, before.currentBytes);
    // Time may only grow on the pass with timing on.
    EXPECT_EQ(stats.time > before.time, timed) << (timed ? "timed" : "untimed");
  }
  talvek::memory::SetCallTiming(wasTimed);
}

}  // namespace

namespace {

TEST(MemoryBlocks, AFreedBlocksPageStaysBackedUntilTheFlush) {
  // A 1020-byte block fills a cell of class 31 on a page no other block of this test uses.
  std::vector<void*> blocks;
  // Eight 1020-byte requests each fill a 1024-byte cell of class 31.
  for (int i = 0; i < 8; ++i) blocks.push_back(vqesidvqeMemAlloc(1020));
  // Back from the data pointer to the cell, which is what the pool's page calls take.
  BYTE* last = static_cast<BYTE*>(blocks.back()) - 4;
  for (void* block : blocks) vqeMemFree(block);
  EXPECT_EQ(vqeMemIsValid(blocks.back(), 0), nullptr) << "the engine sees the block gone";
  // No live cell is left on the page, but its memory is still committed.
  EXPECT_EQ(g_manager.smallBlocks.PageCount(last), 0);
  EXPECT_TRUE(g_manager.smallBlocks.IsRetained(last));
  // RetainedBound caps how many empty pages the pool keeps committed.
  EXPECT_LE(g_manager.smallBlocks.RetainedPages(), g_manager.smallBlocks.RetainedBound());

  // The flush empties both pools' retained sets: the small-block pool and the one behind
  // referencePointers.
  ASSERT_TRUE(talvek::memory::FlushRetainedPages());
  EXPECT_EQ(g_manager.smallBlocks.RetainedPages(), 0u);
  EXPECT_EQ(g_manager.referencePointers.RetainedPages(), 0u);
  EXPECT_FALSE(plat::vm::IsReadable(last, 1)) << "the page went back to the system";
  EXPECT_EQ(vqeMemIsValid(blocks.back(), 0), nullptr);
}

}  // namespace

namespace {

// A freed small block keeps its cell and entry together for the next block of its class; the
// freed pointer itself is refused from then on, and a second free changes nothing.
TEST(MemoryBlocks, AFreedSmallBlocksCellAndEntryServeTheNextBlockOfItsClass) {
  auto& stats = g_manager.allocators[VQE_MEM_SMARTMEM]->stats;
  // 100 + 4 = 104 bytes rounds up to a 128-byte cell: class 3.
  void* freed = vqesidvqeMemAlloc(100, VQE_MEM_LOCKABLE, 7, 8);  // 104 bytes: class 3
  const vqeCMemEntry* entry = vqeMemIsValid(freed);
  ASSERT_NE(entry, nullptr);
  vqeMemFree(freed);
  EXPECT_EQ(vqeMemIsValid(freed), nullptr);
  const AllocatorStats afterFree = stats;
  memory_test::LogMark mark;
  // The second free of the same pointer is refused and logged, and the statistics below stay the
  // same.
  vqeMemFree(freed);
  EXPECT_NE(mark.Since().find("is not a block of the memory manager"), std::string::npos);
  EXPECT_EQ(stats.currentBytes, afterFree.currentBytes) << "the second free changed nothing";

  // 120 + 4 = 124 also rounds up to 128, so the freed cell is the first candidate.
  void* next = vqesidvqeMemAlloc(120);  // 124 bytes: class 3 again
  ASSERT_EQ(next, freed);
  EXPECT_EQ(vqeMemIsValid(next), entry) << "the same entry, for the new request";
  EXPECT_EQ(entry->dwSize, 120u);
  // The one-argument call rewrites the old request's aux value, user value and kind with its own
  // defaults.
  EXPECT_EQ(entry->dwAux, ALL_BITS);
  EXPECT_EQ(entry->lUser, -1);
  EXPECT_EQ(entry->wFlags & VQE_MEM_FLAG_KIND, VQE_MEM_ORDINARY);
  EXPECT_EQ(entry->wRefCount, 1);
  // The capacity is the request plus the 4-byte word, 120 + 4, not the 128-byte cell.
  EXPECT_EQ(entry->dwCapacity, 124u);
  EXPECT_EQ(stats.currentBytes, afterFree.currentBytes + 120);
  vqeMemFree(next);
}

}  // namespace
