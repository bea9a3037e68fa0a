/*
 * Tests reference-pointer cells. vqeRfpCreate hands out a cell holding the target pointer, a count
 * of 1, the release routine and a dwOne of 1. vqeiRfpRelease lowers the count and calls the
 * routine with the pointer and its own argument once the count reaches zero. Cells come from a
 * fixed pool: a full pool gives null, and a released cell is handed out again. Releasing a forged
 * cell, a released cell or null is refused and logged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "memory_test_log.h"
#include "talvek/memory.h"

namespace {

struct ReleaseCall {
  void* pointer;
  DWORD argument;
};
std::vector<ReleaseCall> g_released;
void RecordRelease(void* pointer, DWORD argument) { g_released.push_back({pointer, argument}); }

TEST(ReferencePointers, TheLastReleaseCallsTheRoutine) {
  g_released.clear();
  int target = 0;
  vqeCRefPtr* reference = vqeRfpCreate(&target, RecordRelease);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->lpPointer, &target);
  EXPECT_EQ(reference->dwRefCount, 1u);
  EXPECT_EQ(reference->dwOne, 1u);
  // The count is raised by hand to 2, so the first release only lowers it and the second one calls
  // the routine with argument 2.
  reference->dwRefCount++;
  vqeiRfpRelease(reference, 1);
  EXPECT_TRUE(g_released.empty());
  vqeiRfpRelease(reference, 2);
  ASSERT_EQ(g_released.size(), 1u);
  EXPECT_EQ(g_released[0].pointer, &target);
  EXPECT_EQ(g_released[0].argument, 2u);
}

TEST(ReferencePointers, ReleasingSomethingElseIsRefused) {
  g_released.clear();
  // A stack copy with the same field values as a live cell, which must still be refused.
  vqeCRefPtr forged{nullptr, 1, RecordRelease, 1};
  vqeCRefPtr* released = vqeRfpCreate(nullptr, RecordRelease);
  vqeiRfpRelease(released, 0);
  memory_test::LogMark mark;
  vqeiRfpRelease(&forged, 0);
  vqeiRfpRelease(released, 0);
  vqeiRfpRelease(nullptr, 0);
  EXPECT_EQ(g_released.size(), 1u);
  EXPECT_NE(mark.Since().find("vqeiRfpRelease: 0x"), std::string::npos);
}

TEST(ReferencePointers, AFullPoolGivesNull) {
  std::vector<vqeCRefPtr*> references;
  for (;;) {
    vqeCRefPtr* reference = vqeRfpCreate(nullptr, nullptr);
    if (!reference) break;
    references.push_back(reference);
    // The cap stops the loop if the pool never runs out.
    ASSERT_LE(references.size(), 458751u);
  }
  EXPECT_GT(references.size(), 458000u);
  vqeiRfpRelease(references.back(), 0);
  vqeCRefPtr* again = vqeRfpCreate(nullptr, nullptr);
  EXPECT_EQ(again, references.back()) << "the released cell is the next one handed out";
  references.back() = again;
  for (vqeCRefPtr* reference : references) vqeiRfpRelease(reference, 0);
}

}  // namespace
