/*
 * Tests CellPool, a reserved address range split into one region of 0x200000 bytes per size class.
 * Class n holds cells of 32 × (n + 1) bytes, carved downward from 4 bytes before the region's end,
 * while the region's start holds a header and a free stack of cell addresses. A freed cell first
 * enters its class's cache of recently freed cells, then spills to the free stack. Each page keeps
 * a count of live cells, and a page whose count drops to zero stays committed in a bounded
 * retained set until it is evicted or flushed. Kept pairs of a cell and a class-0 companion sit
 * beside the caches. LiveCellBook counts live cells independently so the pool's page and class
 * counts can be compared with it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "../../../engine/core/memory_cell_pool.h"
#include "talvek/plat/vm.h"

namespace {

using talvek::memory::CellPool;

class CellPoolTest : public ::testing::Test {
 protected:
  // Every TEST_F starts from a freshly created pool with no class region touched.
  void SetUp() override { ASSERT_TRUE(pool.Create(CellPool::kSmallBlocks)); }
  void TearDown() override { pool.Destroy(); }

  // Cells are carved downward from 4 bytes before the region's end.
  BYTE* RegionEnd(int cls) const { return pool.Base() + (cls + 1) * 0x200000 - 4; }
  // A region's header and its free stack lie at its start, below the carved cells.
  BYTE* RegionStart(int cls) const { return pool.Base() + cls * 0x200000; }

  CellPool pool;
};

// The live cells a test expects on every page and of every cell size; ExpectExact compares
// them with what the pool counts.
class LiveCellBook {
 public:
  explicit LiveCellBook(const CellPool& pool) : pool_(pool) {}
  void Add(const BYTE* cell, DWORD size) { Count(cell, size, +1); }
  void Remove(const BYTE* cell, DWORD size) { Count(cell, size, -1); }
  // Only pages and sizes the test touched are checked, including those whose expected count is
  // back to zero.
  void ExpectExact() const {
    for (const auto& [page, cells] : pages_)
      EXPECT_EQ(pool_.PageCount(pool_.Base() + page * 4096), cells) << "page " << page;
    for (const auto& [size, cells] : sizes_) {
      CellPool::ClassUse use{};
      // size / 32 - 1 gives the class for an exact cell size: 96 gives 2 and 1024 gives 31.
      ASSERT_TRUE(pool_.Usage(static_cast<int>(size / 32 - 1), use));
      EXPECT_EQ(static_cast<int>(use.live), cells) << size;
    }
  }

 private:
  // A cell counts on every page it touches, from its first byte to its last; a 96-byte cell that
  // starts 36 bytes below a page boundary counts on both pages.
  void Count(const BYTE* cell, DWORD size, int delta) {
    size_t first = static_cast<size_t>(cell - pool_.Base()) / 4096;
    size_t last = static_cast<size_t>(cell + size - 1 - pool_.Base()) / 4096;
    for (size_t page = first; page <= last; ++page) pages_[page] += delta;
    sizes_[size] += delta;
  }

  const CellPool& pool_;
  std::map<size_t, int> pages_;  // page index -> live cells on it
  std::map<DWORD, int> sizes_;   // cell size -> live cells
};

struct CapacityCase {
  CellPool::Shape shape;
  int cls;
  DWORD capacity;
};

TEST(CellPoolShape, CapacityLeavesRoomForTheHeaderAndTheFreeStack) {
  const CapacityCase cases[] = {
      {CellPool::kSmallBlocks, 0, 57343},
      {CellPool::kSmallBlocks, 2, 20934},
      {CellPool::kSmallBlocks, 3, 15871},
      {CellPool::kSmallBlocks, 31, 2039},
      {CellPool::kReferencePointers, 0, 458751},
  };
  for (const CapacityCase& c : cases) {
    CellPool pool;
    ASSERT_TRUE(pool.Create(c.shape));
    EXPECT_EQ(pool.Capacity(c.cls), c.capacity) << "class " << c.cls;
    pool.Destroy();
  }
}

TEST_F(CellPoolTest, ByteCountChoosesTheClass) {
  const struct {
    DWORD bytes;
    int cls;
  } cases[] = {{0, 0}, {1, 0}, {32, 0}, {33, 1}, {64, 1}, {65, 2}, {1000, 31}, {1024, 31}};
  for (const auto& c : cases) {
    void* cell = pool.Alloc(c.bytes);
    ASSERT_NE(cell, nullptr) << c.bytes;
    EXPECT_EQ(pool.ClassOf(cell), c.cls) << c.bytes;
    EXPECT_TRUE(pool.Free(cell));
  }
  EXPECT_EQ(pool.Alloc(1025), nullptr);
}

TEST_F(CellPoolTest, CellsAreCarvedFromTheRegionEndDownward) {
  BYTE* first = static_cast<BYTE*>(pool.Alloc(100));
  BYTE* second = static_cast<BYTE*>(pool.Alloc(100));
  // A 100-byte request takes a 128-byte cell of class 3; the first is carved just below the
  // region's end and the second just below the first.
  EXPECT_EQ(first, RegionEnd(3) - 128);
  EXPECT_EQ(second, RegionEnd(3) - 256);
  CellPool::ClassUse use{};
  ASSERT_TRUE(pool.Usage(3, use));
  EXPECT_EQ(use.cellSize, 128u);
  EXPECT_EQ(use.carved, 2u);
  EXPECT_EQ(use.live, 2u);
  // Usage answers false for a class whose region has never been set up.
  EXPECT_FALSE(pool.Usage(4, use)) << "a class never used has no region";
}

TEST_F(CellPoolTest, FreeingTheOnlyCellOnAPageGivesItBackAndTheNextAllocationReusesTheCell) {
  // 1024 bytes is class 31, the only cell carved so far on its page.
  BYTE* cell = static_cast<BYTE*>(pool.Alloc(1024));
  ASSERT_NE(cell, nullptr);
  std::memset(cell, 0xAB, 1024);
  EXPECT_EQ(pool.PageCount(cell), 1);
  ASSERT_TRUE(pool.Free(cell));
  EXPECT_EQ(pool.PageCount(cell), 0) << "to the engine the page is free";
  // A freed cell goes to its class's cache before the free stack.
  EXPECT_EQ(pool.CachedCells(31), 1u) << "the cell waits in its class's cache";
  EXPECT_TRUE(pool.IsRetained(cell)) << "so its page stays backed for a while";

  // ceil(1000 / 32) = 32, so 1000 bytes is class 31 again and reuses the cached cell.
  BYTE* again = static_cast<BYTE*>(pool.Alloc(1000));
  EXPECT_EQ(again, cell) << "taken from the free stack";
  EXPECT_EQ(pool.PageCount(again), 1);
  EXPECT_FALSE(pool.IsRetained(again));
  EXPECT_EQ(again[0], 0xAB) << "the retained page came back without a system call";
}

TEST_F(CellPoolTest, AFlushReallyGivesTheFreedPagesBackAndTheyReturnAsZeros) {
  BYTE* cell = static_cast<BYTE*>(pool.Alloc(1024));
  std::memset(cell, 0xAB, 1024);
  pool.Free(cell);
  ASSERT_TRUE(pool.FlushRetainedPages());
  EXPECT_EQ(pool.RetainedPages(), 0u);
  // After the flush the page is decommitted, not merely marked free.
  EXPECT_FALSE(plat::vm::IsReadable(cell, 1)) << "the page went back to the system";

  BYTE* again = static_cast<BYTE*>(pool.Alloc(1000));
  ASSERT_EQ(again, cell);
  ASSERT_TRUE(plat::vm::IsReadable(again, 1024));
  // Callers can't rely on a reused cell's old contents surviving a flush.
  EXPECT_EQ(again[0], 0) << "a page committed again reads as zero";
  EXPECT_EQ(again[1023], 0);
}

TEST_F(CellPoolTest, TheRetainedPagesNeverPassTheBound) {
  // Every 1024-byte cell of its own page: four per page, so free all four of each page.
  const size_t bound = pool.RetainedBound();
  ASSERT_GT(bound, 0u);
  std::vector<void*> cells;
  // The number of cells is chosen to free well over bound pages, so the set has to evict.
  for (size_t i = 0; i < 4 * (bound + 10); ++i) cells.push_back(pool.Alloc(1024));
  for (void* cell : cells) {
    pool.Free(cell);
    // The bound holds after every single free, not just at the end.
    ASSERT_LE(pool.RetainedPages(), bound);
  }
  EXPECT_EQ(pool.RetainedPages(), bound);
  BYTE* firstFreed = static_cast<BYTE*>(cells.front());
  BYTE* lastFreed = static_cast<BYTE*>(cells.back());
  // The retained set evicts its oldest pages first.
  EXPECT_FALSE(pool.IsRetained(firstFreed)) << "the oldest pages went back first";
  EXPECT_FALSE(plat::vm::IsReadable(firstFreed, 1));
  EXPECT_TRUE(pool.IsRetained(lastFreed));
  pool.FlushRetainedPages();
  EXPECT_FALSE(plat::vm::IsReadable(lastFreed, 1));
}

TEST_F(CellPoolTest, APageStaysCommittedWhileAnyCellOnItLives) {
  BYTE* a = static_cast<BYTE*>(pool.Alloc(1024));
  BYTE* b = static_cast<BYTE*>(pool.Alloc(1024));  // four 1024-byte cells share a page
  // Both cells are counted on the same page, so it can't be given back while either one lives.
  EXPECT_EQ(pool.PageCount(a), 2);
  pool.Free(a);
  EXPECT_TRUE(plat::vm::IsReadable(b, 1024));
  EXPECT_TRUE(pool.IsReadable(a, 1024)) << "the freed cell's page is still b's";
  // The page still has a live cell, so it is not in the retained set.
  EXPECT_FALSE(pool.IsRetained(a));
  pool.Free(b);
  EXPECT_TRUE(pool.IsRetained(b));
  pool.FlushRetainedPages();
  EXPECT_FALSE(plat::vm::IsReadable(b, 1));
}

TEST_F(CellPoolTest, CellsAcrossAPageBoundaryCountBothPages) {
  // 96-byte cells do not divide 4092: the 43rd cell from the end straddles two pages.
  std::vector<BYTE*> cells;
  for (int i = 0; i < 43; ++i) cells.push_back(static_cast<BYTE*>(pool.Alloc(96)));
  BYTE* straddling = cells.back();
  // The last page holds 4092 carvable bytes, room for 42 cells of 96 (4032 bytes), so the 43rd
  // cell starts 36 bytes below that page and ends 60 bytes into it.
  ASSERT_EQ(straddling, RegionEnd(2) - 43 * 96);
  EXPECT_EQ(pool.PageCount(straddling), 1);
  // Alone on the lower page, the straddling cell shares the upper page with the 42 cells above it.
  EXPECT_EQ(pool.PageCount(straddling + 95), 43);
  for (int i = 0; i < 42; ++i) pool.Free(cells[i]);
  EXPECT_TRUE(pool.IsReadable(straddling, 96));
  EXPECT_EQ(pool.PageCount(straddling + 95), 1);
  pool.Free(straddling);
  // Freeing a straddling cell lowers the count on both of its pages.
  EXPECT_EQ(pool.PageCount(straddling), 0);
  EXPECT_EQ(pool.PageCount(straddling + 95), 0);
  EXPECT_TRUE(pool.IsRetained(straddling));
  EXPECT_TRUE(pool.IsRetained(straddling + 95));
  pool.FlushRetainedPages();
  EXPECT_FALSE(plat::vm::IsReadable(straddling, 1));
  EXPECT_FALSE(plat::vm::IsReadable(straddling + 95, 1));
}

TEST_F(CellPoolTest, TheFreeStackCountsThePagesItGrowsInto) {
  // Slot i of the stack lies at 112 + 4 * i: slot 996 starts the region's second page.
  std::vector<void*> cells;
  for (int i = 0; i < 1000; ++i) cells.push_back(pool.Alloc(32));
  // Slot 996 lies at 112 + 4 × 996 = 4096, the first byte of the second page.
  BYTE* secondPage = RegionStart(0) + 4096;
  // Cells are carved at the region's far end, and the stack is still empty, so nothing uses this
  // page yet.
  EXPECT_EQ(pool.PageCount(secondPage), 0);
  for (void* cell : cells) pool.Free(cell);
  ASSERT_GT(pool.CachedCells(0), 0u);
  pool.FlushRetainedPages();  // the cache spills into the stack
  EXPECT_EQ(pool.CachedCells(0), 0u);
  // The stack has grown past slot 996; its use of the page counts once, however many slots lie on
  // it.
  EXPECT_EQ(pool.PageCount(secondPage), 1);
  for (int i = 0; i < 4; ++i) pool.Alloc(32);  // pops slots 999 .. 996
  EXPECT_EQ(pool.PageCount(secondPage), 0);
  // Once the stack shrinks below the page, the page enters the retained set like any emptied cell
  // page.
  EXPECT_TRUE(pool.IsRetained(secondPage));
  pool.FlushRetainedPages();
  EXPECT_FALSE(plat::vm::IsReadable(secondPage, 1));
}

TEST(CellPoolShape, WithNoRetainedPagesAFreedPageGoesBackAtOnce) {
  CellPool::Shape eager = CellPool::kSmallBlocks;
  // With no retained pages allowed, a freed page is decommitted by the free itself.
  eager.retainedPages = 0;
  CellPool pool;
  ASSERT_TRUE(pool.Create(eager));
  void* cell = pool.Alloc(1024);
  pool.Free(cell);
  EXPECT_EQ(pool.RetainedPages(), 0u);
  EXPECT_FALSE(plat::vm::IsReadable(cell, 1));
  pool.Destroy();
}

TEST(CellPoolShape, DestroyingThePoolReleasesItsRetainedPages) {
  CellPool pool;
  ASSERT_TRUE(pool.Create(CellPool::kSmallBlocks));
  std::vector<void*> cells;
  for (int i = 0; i < 64; ++i) cells.push_back(pool.Alloc(1024));
  for (void* cell : cells) pool.Free(cell);
  ASSERT_GT(pool.RetainedPages(), 0u) << "the cache spilled, and its pages went to the set";
  ASSERT_TRUE(pool.IsRetained(cells.back())) << "a page held by the cache alone";
  pool.Destroy();
  EXPECT_EQ(pool.RetainedPages(), 0u);
  // Destroy also drops the bound, so a destroyed pool retains nothing.
  EXPECT_EQ(pool.RetainedBound(), 0u);
  EXPECT_FALSE(plat::vm::IsReadable(cells.front(), 1));
  EXPECT_FALSE(plat::vm::IsReadable(cells.back(), 1));
}

TEST_F(CellPoolTest, AFullClassGivesNoCellUntilOneIsFreed) {
  std::vector<void*> cells;
  // Fills class 31 to its capacity of 2039 cells.
  for (DWORD i = 0; i < pool.Capacity(31); ++i) {
    void* cell = pool.Alloc(1024);
    ASSERT_NE(cell, nullptr) << i;
    cells.push_back(cell);
  }
  EXPECT_EQ(pool.Alloc(1024), nullptr);
  // ceil(992 / 32) = 31 gives class 30, whose region is separate and still empty.
  EXPECT_NE(pool.Alloc(992), nullptr) << "the next class is not affected";
  pool.Free(cells[7]);
  // The freed cell is the only one free in the class, so the next allocation has to return it.
  EXPECT_EQ(pool.Alloc(1024), cells[7]);
}

TEST_F(CellPoolTest, CellsStartFourBytesPastAnEightByteBoundary) {
  for (DWORD bytes : {1u, 32u, 100u, 500u, 1024u}) {
    void* cell = pool.Alloc(bytes);
    // The 4-byte offset leaves room for the memory manager's word in front of an 8-byte-aligned
    // data pointer.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cell) % 8, 4u) << bytes;
  }
  CellPool references;
  ASSERT_TRUE(references.Create(CellPool::kReferencePointers));
  // The reference-pointer pool aligns its cells to 32 bytes instead.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(references.Alloc(32)) % 32, 0u);
  references.Destroy();
}

// Frees and allocations take a quick path while a page stays in use and the top of the free
// stack is at hand, the general one otherwise; the counts must not tell the difference.
TEST_F(CellPoolTest, EveryPathKeepsThePageCountsAndTheLiveCellsExact) {
  LiveCellBook book(pool);
  const DWORD sizes[] = {96, 128, 1024};  // 96-byte cells straddle pages now and then
  std::vector<std::pair<BYTE*, DWORD>> live;
  // A fixed seed replays the same sequence of allocations and frees on every run.
  unsigned random = 7;
  for (int step = 0; step < 20000; ++step) {
    random = random * 214013u + 2531011u;
    // Below 40 live cells the step always allocates and at 400 or more it always frees; in between
    // the choice is a coin flip.
    bool allocate = live.size() < 40 || (live.size() < 400 && (random >> 16) % 2 == 0);
    if (allocate) {
      DWORD size = sizes[(random >> 20) % 3];
      BYTE* cell = static_cast<BYTE*>(pool.Alloc(size));
      ASSERT_NE(cell, nullptr);
      live.emplace_back(cell, size);
      book.Add(cell, size);
    } else {
      size_t at = (random >> 18) % live.size();
      ASSERT_TRUE(pool.Free(live[at].first));
      book.Remove(live[at].first, live[at].second);
      // Swap with the last element and pop, so removing a cell stays constant time.
      live[at] = live.back();
      live.pop_back();
    }
  }
  book.ExpectExact();
}

// A freed cell waits in its class's cache, the last freed first out, until the cache is full:
// then its older half moves to the free stack and gives its pages up.
TEST_F(CellPoolTest, TheCacheHoldsTheCellsFreedLastAndSpillsItsOlderHalf) {
  std::vector<void*> cells;
  for (int i = 0; i < 64; ++i) cells.push_back(pool.Alloc(1024));
  // 8 × 1024 bytes gives the 8 KB cache of class 31.
  ASSERT_EQ(pool.CacheLimit(31), 8u) << "8 KB of the largest cells";
  for (int i = 0; i < 8; ++i) pool.Free(cells[i]);
  EXPECT_EQ(pool.CachedCells(31), 8u);
  EXPECT_EQ(pool.PageCount(cells[0]), 0);
  EXPECT_TRUE(pool.IsReadable(cells[0], 1024)) << "the cache keeps the page backed";
  pool.Free(cells[8]);
  // The ninth free overflows the cache: its four oldest cells spill to the stack and the new one
  // enters, so 8 - 4 + 1 = 5 remain.
  EXPECT_EQ(pool.CachedCells(31), 5u);
  EXPECT_TRUE(pool.IsRetained(cells[0])) << "spilled: its page went to the set";
  EXPECT_FALSE(pool.IsReadable(cells[0], 1));
  // The cache hands cells out last-freed first: cells[8], then cells[7].
  EXPECT_EQ(pool.Alloc(1024), cells[8]);
  EXPECT_EQ(pool.Alloc(1024), cells[7]);
  CellPool::ClassUse use{};
  ASSERT_TRUE(pool.Usage(31, use));
  // 64 carved, 9 freed and 2 taken again.
  EXPECT_EQ(use.live, 64u - 9u + 2u);
  pool.Free(pool.Alloc(32));
  // The class-0 limit only takes effect once the class has been used, which the line above makes
  // sure of.
  EXPECT_EQ(pool.CacheLimit(0), 128u) << "a whole burst of entries";
}

TEST_F(CellPoolTest, OnlyCarvedCellStartsAreCells) {
  BYTE* cell = static_cast<BYTE*>(pool.Alloc(64));
  EXPECT_TRUE(pool.IsCarvedCell(cell));
  EXPECT_FALSE(pool.IsCarvedCell(cell + 4));
  // In class 1 the 64-byte slot just below the newest cell is the next to carve, so it isn't a
  // cell yet.
  EXPECT_FALSE(pool.IsCarvedCell(cell - 64)) << "not carved yet";
  EXPECT_FALSE(pool.IsCarvedCell(RegionStart(1))) << "the region's header";
  EXPECT_FALSE(pool.IsCarvedCell(RegionEnd(5) - 32)) << "a class never used";
  int local = 0;
  EXPECT_FALSE(pool.IsCarvedCell(&local));
  EXPECT_EQ(pool.ClassOf(&local), -1);
  // 32 regions fill the classes, so this address is past every class.
  EXPECT_EQ(pool.ClassOf(pool.Base() + 32 * 0x200000), -1) << "the reservation's tail";
  // The 4 bytes at the region's end are never carved.
  EXPECT_FALSE(pool.IsCarvedCell(RegionEnd(2))) << "the gap at the region's end";
}

}  // namespace

namespace {

// A cell and its companion (a cell of the first class), freed together.
TEST_F(CellPoolTest, AKeptPairIsFreeToTheEngineComesBackWholeAndGoesOnAFlush) {
  BYTE* cell = static_cast<BYTE*>(pool.Alloc(1024));
  void* companion = pool.Alloc(32);
  std::memset(cell, 0xAB, 1024);
  ASSERT_TRUE(pool.CanKeepPair(cell));
  // A kept pair stays reserved as a unit; the companion is always a class-0 cell.
  pool.KeepPair(cell, companion);
  EXPECT_EQ(pool.KeptPairs(31), 1u);
  EXPECT_EQ(pool.PageCount(cell), 0) << "to the engine the cell is free";
  EXPECT_EQ(pool.PageCount(companion), 0) << "and so is its companion";
  CellPool::ClassUse use{};
  ASSERT_TRUE(pool.Usage(31, use));
  EXPECT_EQ(use.live, 0u);
  ASSERT_TRUE(pool.Usage(0, use));
  EXPECT_EQ(use.live, 0u);
  EXPECT_TRUE(pool.IsRetained(cell)) << "the pair keeps its pages backed";
  EXPECT_TRUE(pool.IsReadable(cell, 1024));

  ASSERT_TRUE(pool.CanTakePair(31));
  // Only class 31 has a pair kept.
  EXPECT_FALSE(pool.CanTakePair(30));
  CellPool::Pair pair = pool.TakePair(31);
  EXPECT_EQ(pair.cell, cell);
  EXPECT_EQ(pair.companion, companion);
  EXPECT_EQ(pool.PageCount(cell), 1);
  EXPECT_EQ(cell[0], 0xAB) << "the cell comes back as it was left";
  ASSERT_TRUE(pool.Usage(0, use));
  EXPECT_EQ(use.live, 1u);

  pool.KeepPair(cell, companion);
  // The flush drops all kept pairs, decommits their pages and returns both cells to their own
  // classes.
  ASSERT_TRUE(pool.FlushRetainedPages());
  EXPECT_EQ(pool.KeptPairs(31), 0u);
  EXPECT_FALSE(plat::vm::IsReadable(cell, 1)) << "the flush gave the pages back";
  EXPECT_FALSE(plat::vm::IsReadable(companion, 1));
  // The cells released by the flush are the first to be reused.
  EXPECT_EQ(pool.Alloc(1024), cell) << "the pair's cells went back to their classes";
  EXPECT_EQ(pool.Alloc(32), companion);
}

TEST_F(CellPoolTest, AClassKeepsNoMorePairsThanItsCacheHolds) {
  std::vector<void*> cells;
  for (int i = 0; i < 9; ++i) cells.push_back(pool.Alloc(1024));
  for (int i = 0; i < 8; ++i) {
    // A class keeps as many pairs as its cache limit: eight for class 31.
    ASSERT_TRUE(pool.CanKeepPair(cells[i]));
    pool.KeepPair(cells[i], pool.Alloc(32));
  }
  EXPECT_FALSE(pool.CanKeepPair(cells[8])) << "8 KB of the largest cells";
  // Pairs come out last-kept first.
  EXPECT_EQ(pool.TakePair(31).cell, cells[7]) << "the last kept comes out first";

  CellPool eager;
  CellPool::Shape shape = CellPool::kSmallBlocks;
  shape.retainedPages = 0;
  ASSERT_TRUE(eager.Create(shape));
  // A pool with no retained pages keeps no pairs, since a kept pair needs its pages to stay
  // committed.
  EXPECT_FALSE(eager.CanKeepPair(eager.Alloc(64))) << "a pool that gives pages back keeps none";
  eager.Destroy();
}

// Blocks (a cell and a companion) come and go through the pairs, the caches and the stacks;
// every page and every class must still count exactly its live cells.
TEST_F(CellPoolTest, KeptPairsKeepThePageCountsAndTheLiveCellsExact) {
  struct Block {
    BYTE* cell;
    DWORD size;
    BYTE* companion;
  };
  LiveCellBook book(pool);
  const DWORD sizes[] = {32, 96, 1024};
  std::vector<Block> live;
  unsigned random = 11;
  for (int step = 0; step < 20000; ++step) {
    random = random * 214013u + 2531011u;
    if (live.size() < 40 || (live.size() < 400 && (random >> 16) % 2 == 0)) {
      DWORD size = sizes[(random >> 20) % 3];
      // size / 32 - 1 maps 32, 96 and 1024 to classes 0, 2 and 31.
      DWORD cls = size / 32 - 1;
      Block block{};
      // A kept pair of the class is taken first; only otherwise are a cell and a companion
      // allocated separately.
      if (pool.CanTakePair(cls)) {
        CellPool::Pair pair = pool.TakePair(cls);
        block = Block{pair.cell, size, static_cast<BYTE*>(pair.companion)};
      } else {
        block = Block{static_cast<BYTE*>(pool.Alloc(size)), size, static_cast<BYTE*>(pool.Alloc(32))};
      }
      ASSERT_NE(block.cell, nullptr);
      ASSERT_NE(block.companion, nullptr);
      book.Add(block.cell, size);
      book.Add(block.companion, 32);
      live.push_back(block);
    } else {
      size_t at = (random >> 18) % live.size();
      const Block& block = live[at];
      // Keep the pair when the class has room; otherwise free both cells on their own.
      if (pool.CanKeepPair(block.cell)) {
        pool.KeepPair(block.cell, block.companion);
      } else {
        ASSERT_TRUE(pool.Free(block.cell));
        ASSERT_TRUE(pool.Free(block.companion));
      }
      // A kept pair is free in the counts, so it leaves the book just as freed cells do.
      book.Remove(block.cell, block.size);
      book.Remove(block.companion, 32);
      live[at] = live.back();
      live.pop_back();
    }
  }
  book.ExpectExact();
}

}  // namespace
