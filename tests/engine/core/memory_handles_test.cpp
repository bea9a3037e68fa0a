/*
 * Tests HandleTable directly and the engine's exported vqeHnd functions. A handle keeps its record
 * index in the low 16 bits and a serial in the high 16 bits; Index and Serial split the two apart.
 * Each test starts a table on its own PageAllocator and stops it afterwards. Record 0 is reserved,
 * so vqedwHUsed starts at 1 and handles begin at index 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../../engine/core/memory_handles.h"
#include "memory_test_log.h"

namespace {

using talvek::memory::HandleTable;
using talvek::memory::PageAllocator;

// For example, 0x00010002 splits into index 2 and serial 1.
DWORD Index(DWORD handle) { return handle & 0xFFFF; }
DWORD Serial(DWORD handle) { return handle >> 16; }

class HandleTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(table.Start(pages)); }
  void TearDown() override { table.Stop(); }

  PageAllocator pages;
  HandleTable table;
};

struct ReleaseCall {
  DWORD user;
  DWORD argument;
};
std::vector<ReleaseCall> g_released;
// Release routine that records the user value given at creation and the argument given to Release.
void RecordRelease(DWORD user, DWORD argument) { g_released.push_back({user, argument}); }

TEST_F(HandleTableTest, TheFirstHandleHasIndexOne) {
  EXPECT_EQ(table.vqedwHUsed, 1u);
  EXPECT_EQ(table.vqelpHMemory[0].wSerial, HandleTable::kRecordZeroSerial);
  DWORD first = table.Create(10, nullptr);
  EXPECT_EQ(Index(first), 1u);
  EXPECT_EQ(Serial(first), 0u);
  EXPECT_EQ(table.IsValid(first), 1u);
  // The second handle gets index 2 and serial 1, which makes 0x00010002.
  EXPECT_EQ(table.Create(11, nullptr), (1u << 16) | 2u);
  EXPECT_EQ(table.IsValid(0x12340000), 0u) << "record 0 is never handed out";
}

TEST_F(HandleTableTest, AReleasedIndexIsReusedWithAnotherSerial) {
  DWORD first = table.Create(1, nullptr);
  DWORD second = table.Create(2, nullptr);
  table.Release(first, 0);
  EXPECT_EQ(table.IsValid(first), 0u);
  EXPECT_EQ(table.IsValid(second), 1u);
  DWORD reused = table.Create(3, nullptr);
  EXPECT_EQ(Index(reused), Index(first));
  EXPECT_NE(Serial(reused), Serial(first));
  // The reused index carries a new serial, so a handle kept from before the release no longer
  // matches.
  EXPECT_EQ(table.IsValid(first), 0u) << "the stale handle stays invalid";
  EXPECT_EQ(table.IsValid(reused), 1u);
}

TEST_F(HandleTableTest, ReleaseCallsTheRoutineOnce) {
  g_released.clear();
  DWORD handle = table.Create(0xBEEF, RecordRelease);
  table.Release(handle, 5);
  ASSERT_EQ(g_released.size(), 1u);
  EXPECT_EQ(g_released[0].user, 0xBEEFu);
  EXPECT_EQ(g_released[0].argument, 5u);
  memory_test::LogMark mark;
  table.Release(handle, 6);
  EXPECT_EQ(g_released.size(), 1u) << "a stale handle releases nothing";
  // 0x00000001 is the first handle: index 1, serial 0.
  EXPECT_NE(mark.Since().find("vqeHndRelease: 0x00000001 is not a live handle"), std::string::npos);
}

// Indices 1 through 65535 fill the table, so the next Create returns 0 and logs. Freeing the last
// one lets its index come back with serial 65535; one more release and create takes the serial to
// 0.
TEST_F(HandleTableTest, SixtyFiveThousandFiveHundredThirtyFiveLiveHandlesAreTheLimit) {
  DWORD last = 0;
  for (DWORD i = 1; i <= 65535; ++i) {
    last = table.Create(i, nullptr);
    ASSERT_NE(last, 0u) << i;
  }
  EXPECT_EQ(Index(last), 65535u);
  memory_test::LogMark mark;
  EXPECT_EQ(table.Create(0, nullptr), 0u);
  EXPECT_NE(mark.Since().find("all 65535 handles are in use"), std::string::npos);
  table.Release(last, 0);
  DWORD again = table.Create(0, nullptr);
  EXPECT_EQ(Index(again), 65535u);
  EXPECT_EQ(Serial(again), 65535u);
  table.Release(again, 0);
  EXPECT_EQ(Serial(table.Create(0, nullptr)), 0u) << "the serial wraps from 65535 to 0";
}

TEST(Handles, TheEngineTableAnswersThroughTheExportedFunctions) {
  g_released.clear();
  DWORD handle = vqeHndCreate(77, RecordRelease);
  ASSERT_NE(handle, 0u);
  EXPECT_NE(Index(handle), 0u);
  EXPECT_EQ(vqeHndIsValid(handle), 1u);
  // vqeHndRelease returns null both for a live handle and for handle 0.
  EXPECT_EQ(vqeHndRelease(handle, 3), nullptr);
  EXPECT_EQ(vqeHndIsValid(handle), 0u);
  ASSERT_EQ(g_released.size(), 1u);
  EXPECT_EQ(g_released[0].user, 77u);
  EXPECT_EQ(vqeHndRelease(0, 0), nullptr);
}

}  // namespace
