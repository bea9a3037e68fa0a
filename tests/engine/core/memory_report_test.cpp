/*
 * Tests the memory report. FormatAllocatorLine and FormatClassLine write fixed-width lines into a
 * caller's buffer and return it. WriteReport writes a table of the cell classes in use, then one
 * line per allocator, then one "Unfreed blocks" line per class that still holds cells. The report
 * tests check the exact log text after a LogMark.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../../engine/core/memory_report.h"
#include "memory_test_log.h"
#include "talvek/memory.h"

namespace {

using talvek::memory::Allocator;
using talvek::memory::AllocatorStats;
using talvek::memory::CellPool;
using talvek::memory::HeapAllocator;
using talvek::memory::PageAllocator;
using talvek::memory::SmallBlockAllocator;

AllocatorStats Stats(uint64_t time, DWORD allocations, uint64_t maxBytes) {
  AllocatorStats stats;
  stats.time = time;
  stats.allocations = allocations;
  stats.maxBytes = maxBytes;
  return stats;
}

// For Stats(123456, 100, 2048): 2048 bytes give 2.000 KB, 123456/1000 gives 123, 123456/100 =
// 1234.56 rounds to 1235, and 123456/2 KB gives 61728. CPUC/Alloc shows n/a with fewer than 2
// allocations, and CPUC/KB shows n/a below 1024 bytes.
TEST(MemoryReport, AllocatorLinesShowNotApplicableForTooFewFigures) {
  const struct {
    const char* name;
    AllocatorStats stats;
    const char* line;
  } cases[] = {
      {"SmartMem", Stats(123456, 100, 2048),
       "    SmartMem     2.000 KB          100          123         1235        61728"},
      {"SystemHeap", Stats(999, 1, 1000),
       "  SystemHeap     0.977 KB            1            0          n/a          n/a"},
      {"VirtualAlloc", Stats(0, 0, 0),
       "VirtualAlloc     0.000 KB            0            0          n/a          n/a"},
      {"SystemHeap", Stats(5000, 2, 1023),
       "  SystemHeap     0.999 KB            2            5         2500          n/a"},
      {"SystemHeap", Stats(5000, 1, 1024),
       "  SystemHeap     1.000 KB            1            5          n/a         5000"},
  };
  for (const auto& c : cases) {
    char line[128];
    EXPECT_EQ(std::string(talvek::memory::FormatAllocatorLine(line, c.name, c.stats)), c.line);
  }
}

// The size is entries times cell size: 1020 × 1024 bytes is 0.996 MB. The percentage is rounded:
// 1020/2039 gives 50%, 3/57343 gives 0%, and 20933/20934 gives 100%.
TEST(MemoryReport, ClassLinesShowTheCarvedShareOfTheCapacity) {
  const struct {
    CellPool::ClassUse use;
    const char* line;
  } cases[] = {
      {{32, 3, 57343, 2}, "          32     0.094 KB            3           0%"},
      {{1024, 1020, 2039, 1020}, "        1024     0.996 MB         1020          50%"},
      {{1024, 2039, 2039, 0}, "        1024     1.991 MB         2039         100%"},
      {{96, 20933, 20934, 1}, "          96     1.916 MB        20933         100%"},
  };
  for (const auto& c : cases) {
    char line[128];
    EXPECT_EQ(std::string(talvek::memory::FormatClassLine(line, c.use)), c.line);
  }
}

TEST(MemoryReport, TheReportListsUsedClassesAllocatorsAndUnfreedClasses) {
  CellPool smallBlocks, references;
  ASSERT_TRUE(smallBlocks.Create(CellPool::kSmallBlocks));
  ASSERT_TRUE(references.Create(CellPool::kReferencePointers));
  void* first = smallBlocks.Alloc(32);
  smallBlocks.Alloc(32);
  smallBlocks.Alloc(32);
  smallBlocks.Free(first);
  // The 32-byte class peaks at 3 entries and the 1024-byte class at 1020, matching the class lines
  // above. Two cells stay live in the 32-byte class, 1020 in the 1024-byte class, and one in the
  // references pool.
  for (int i = 0; i < 1020; ++i) smallBlocks.Alloc(1024);
  references.Alloc(32);
  SmallBlockAllocator smartMem(smallBlocks);
  HeapAllocator heap;
  PageAllocator pages;
  smartMem.stats = Stats(123456, 100, 2048);
  heap.stats = Stats(999, 1, 1000);
  // The allocators are listed in this order; pages keeps zero statistics.
  Allocator* const allocators[3] = {&smartMem, &heap, &pages};

  memory_test::LogMark mark;
  talvek::memory::WriteReport(smallBlocks, references, allocators);
  // Only the two classes that were used appear. Three classes still hold cells, which gives three
  // unfreed lines.
  EXPECT_EQ(mark.Since(),
            "    PageSize MaxAllocated   MaxEntries      MaxUsed\n"
            "          32     0.094 KB            3           0%\n"
            "        1024     0.996 MB         1020          50%\n"
            "             MaxAllocated   AllocCount    CPUC/1000   CPUC/Alloc      CPUC/KB\n"
            "    SmartMem     2.000 KB          100          123         1235        61728\n"
            "  SystemHeap     0.977 KB            1            0          n/a          n/a\n"
            "VirtualAlloc     0.000 KB            0            0          n/a          n/a\n"
            "Unfreed blocks in SmartMem\n"
            "Unfreed blocks in SmartMem\n"
            "Unfreed blocks in SmartMem\n");
  smallBlocks.Destroy();
  references.Destroy();
}

TEST(MemoryReport, TheUnloadReportIsWrittenUnderADebugger) {
  // The test needs the debugger flag set in its environment, or the report is not written.
  ASSERT_EQ(vqeIsDebuggerPresent(), 1) << "the tests run with TALVEK_DEBUGGER=1";
  // A 1020-byte block lands in the 1024-byte class and is still live when the report is written.
  void* block = vqesidvqeMemAlloc(1020);
  memory_test::LogMark mark;
  talvek::memory::WriteUnloadReport();
  std::string log = mark.Since();
  EXPECT_EQ(log.find("    PageSize MaxAllocated   MaxEntries      MaxUsed\n"), 0u) << log;
  EXPECT_NE(log.find("\n        1024 "), std::string::npos) << "class 31 was used";
  EXPECT_NE(log.find("\n             MaxAllocated   AllocCount    CPUC/1000   CPUC/Alloc      "
                     "CPUC/KB\n    SmartMem "),
            std::string::npos);
  EXPECT_NE(log.find("\n  SystemHeap "), std::string::npos);
  EXPECT_NE(log.find("\nVirtualAlloc "), std::string::npos);
  EXPECT_NE(log.find("\nUnfreed blocks in SmartMem\n"), std::string::npos);
  vqeMemFree(block);
}

}  // namespace
