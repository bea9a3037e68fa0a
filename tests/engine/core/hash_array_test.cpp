/*
 * Tests vqeCHashArray<int>, a label-keyed array that places labels in an open-addressed table.
 * Handles combine a serial in the high word with the element index in the low word. The tests
 * cover the table-size rule, the hash, case folding, growth, address stability, owned labels,
 * serial checking, cursor iteration, probe statistics and the log report at Destroy. ModelTable
 * then rebuilds the table with plain arithmetic, to check slot placement and probe counts after
 * many growths.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek.h"

namespace {

using Array = vqeCHashArray<int>;

// The table size is the next prime above twice the size. For example, 2*1024 = 2048 gives 2053,
// and 2*1 = 2 gives 3.
TEST(HashArraySize, TableIsTheNextPrimeAboveTwiceTheSize) {
  EXPECT_EQ(vqeiHashTableSize(1024), 2053u);
  EXPECT_EQ(vqeiHashTableSize(512), 1031u);
  EXPECT_EQ(vqeiHashTableSize(256), 521u);
  EXPECT_EQ(vqeiHashTableSize(2048), 4099u);
  EXPECT_EQ(vqeiHashTableSize(1), 3u);
}

// Grow takes the size from 1024 to 2048 and rebuilds a table of 4099 slots.
TEST(HashArraySize, GrowthRebuildsTheTable) {
  Array array;
  ASSERT_TRUE(array.Create(1024, 0, 1024, 65535));
  EXPECT_EQ(array.GetTableSize(), 2053u);
  array.Grow();
  EXPECT_EQ(array.GetSize(), 2048u);
  EXPECT_EQ(array.GetTableSize(), 4099u);
}

// From the expected values: "a" hashes to 97-2, and "ab" to (97<<5)+98-3 = 3199, so the length
// plus one is subtracted. The empty label gives -1. Bit 0 of the flags decides whether case is
// folded before hashing.
TEST(HashArrayHash, FollowsTheRotateAndAddRule) {
  Array folded, exact;
  folded.Create(4, 0, 4, 16);
  exact.Create(4, VQE_HASH_CASE_SENSITIVE, 4, 16);
  EXPECT_EQ(folded.HashLabel(""), -1);
  EXPECT_EQ(folded.HashLabel("a"), 97 - 2);
  EXPECT_EQ(folded.HashLabel("ab"), (97 << 5) + 98 - 3);
  EXPECT_EQ(folded.HashLabel("\xE9"), -23 - 2);  // bytes above 127 count as negative
  EXPECT_EQ(folded.HashLabel("ABC"), folded.HashLabel("abc"));
  EXPECT_NE(exact.HashLabel("ABC"), exact.HashLabel("abc"));
}

// With case folding, "aBc" counts as a duplicate of "ABC", so Add returns kNotFound.
TEST(HashArrayLabels, CaseFoldingDependsOnFlagBitZero) {
  Array folded;
  folded.Create(8, 0, 8, 64);
  ASSERT_NE(folded.Add("ABC"), Array::kNotFound);
  EXPECT_NE(folded.FindSlot("abc"), Array::kNotFound);
  EXPECT_EQ(folded.Add("aBc"), Array::kNotFound);  // the same label

  Array exact;
  exact.Create(8, VQE_HASH_CASE_SENSITIVE, 8, 64);
  ASSERT_NE(exact.Add("ABC"), Array::kNotFound);
  EXPECT_EQ(exact.FindSlot("abc"), Array::kNotFound);
  EXPECT_NE(exact.Add("abc"), Array::kNotFound);
  EXPECT_EQ(exact.GetCount(), 2u);
}

// 0x10000 is serial 1 with element index 0.
TEST(HashArrayLabels, FirstHandleIsElementZeroWithSerialOne) {
  Array array;
  array.Create(1024, 0, 1024, 65535);
  EXPECT_EQ(array.Add("first"), 0x10000u);
  EXPECT_EQ(array.Add("second"), 0x10001u);
}

// Element indices run on from 0 to 9 while the size grows in steps of 4, from 4 to 12. Find
// returns the element index, and lookups ignore case.
TEST(HashArrayLabels, ElementIndicesContinueAfterGrowth) {
  Array array;
  array.Create(4, VQE_HASH_OWN_LABELS, 4, 100);  // the labels below are temporaries
  std::vector<DWORD> indices;
  for (int i = 0; i < 10; ++i)
    indices.push_back(array.Add(("label" + std::to_string(i)).c_str()) & 0xFFFF);
  EXPECT_EQ(indices, (std::vector<DWORD>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(array.GetSize(), 12u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(array.Find(("LABEL" + std::to_string(i)).c_str()), static_cast<DWORD>(i));
}

// The element reached through "stay" keeps its address and its value while 500 more labels force
// growth.
TEST(HashArrayLabels, ElementsKeepTheirAddressAcrossGrowth) {
  vqeCHashArray<std::string> array;
  array.Create(2, VQE_HASH_OWN_LABELS, 2, 1000);
  array.Add("stay");
  std::string* before = array.Lookup("stay");
  ASSERT_NE(before, nullptr);
  *before = "payload";
  for (int i = 0; i < 500; ++i) array.Add(std::to_string(i).c_str());
  EXPECT_EQ(array.Lookup("stay"), before);
  EXPECT_EQ(*array.Lookup("stay"), "payload");
  EXPECT_EQ(array.GetCount(), 501u);
}

// The fourth Add exceeds the maximum of 3 and is refused. The refused label is then not findable.
TEST(HashArrayLabels, FullArrayRefusesTheLabel) {
  Array array;
  array.Create(2, 0, 1, 3);
  EXPECT_NE(array.Add("a"), Array::kNotFound);
  EXPECT_NE(array.Add("b"), Array::kNotFound);
  EXPECT_NE(array.Add("c"), Array::kNotFound);
  EXPECT_EQ(array.Add("d"), Array::kNotFound);
  EXPECT_EQ(array.GetCount(), 3u);
  EXPECT_EQ(array.FindSlot("d"), Array::kNotFound);
  EXPECT_NE(array.FindSlot("c"), Array::kNotFound);
}

// An owning array copies the label, so changing the caller's buffer afterwards does not stop
// "name" from being found. A borrowing array keeps the caller's pointer.
TEST(HashArrayLabels, OwnedLabelsAreCopies) {
  char label[] = "name";
  Array owned, borrowed;
  owned.Create(4, VQE_HASH_OWN_LABELS, 4, 16);
  borrowed.Create(4, 0, 4, 16);
  DWORD ownedIndex = owned.Add(label) & 0xFFFF;
  DWORD borrowedIndex = borrowed.Add(label) & 0xFFFF;
  EXPECT_NE(owned.LabelOf(ownedIndex), label);
  EXPECT_EQ(borrowed.LabelOf(borrowedIndex), label);
  label[0] = 'g';
  EXPECT_NE(owned.FindSlot("name"), Array::kNotFound);
}

// FromHandle also checks the serial, so the same index with serial 2 gives null. A new Create
// restarts the serial at 1, so "y" gets the handle that "x" had.
TEST(HashArrayLabels, HandlesCarryTheSerial) {
  Array array;
  array.Create(4, 0, 4, 16);
  DWORD handle = array.Add("x");
  ASSERT_NE(array.FromHandle(handle), nullptr);
  *array.FromHandle(handle) = 42;
  EXPECT_EQ(array[handle & 0xFFFF], 42);
  EXPECT_EQ(array.FromHandle(handle + 0x10000), nullptr);
  array.Create(4, 0, 4, 16);  // a new content gives the place serial 1 again
  EXPECT_EQ(array.Add("y"), handle);
}

// Before and after Create, First on an empty array returns kCursorEnd (-2) and leaves the cursor
// there. Next keeps returning it.
TEST(HashArrayIteration, EmptyArrayEndsAtOnce) {
  Array array;
  EXPECT_EQ(array.First(), Array::kCursorEnd);
  array.Create(16, 0, 16, 64);
  EXPECT_EQ(array.GetCursor(), Array::kCursorBefore);
  EXPECT_EQ(array.First(), Array::kCursorEnd);
  EXPECT_EQ(array.GetCursor(), -2);
  EXPECT_EQ(array.Next(), -2);
}

// The slots come back in increasing order and each label is seen once. Afterwards the cursor rests
// at kCursorEnd.
TEST(HashArrayIteration, VisitsEveryLabelOnceInTableOrder) {
  Array array;
  array.Create(8, VQE_HASH_OWN_LABELS, 8, 256);
  std::set<std::string> added;
  for (int i = 0; i < 40; ++i) {
    std::string label = "file" + std::to_string(i * 7) + ".dat";
    array.Add(label.c_str());
    added.insert(label);
  }
  std::set<std::string> seen;
  int previous = -1;
  for (int slot = array.First(); slot >= 0; slot = array.Next()) {
    EXPECT_GT(slot, previous);
    previous = slot;
    seen.insert(array.SlotAt(slot).lpszLabel);
  }
  EXPECT_EQ(seen, added);
  EXPECT_EQ(array.GetCursor(), Array::kCursorEnd);
}

// Counter k counts placements that took k probes, with counter 0 taking those needing more than 7.
// So the eight counters sum to the 50 labels.
TEST(HashArrayStatistics, EveryPlacementIsCountedOnce) {
  Array array;
  array.Create(64, VQE_HASH_OWN_LABELS, 64, 1024);
  for (int i = 0; i < 50; ++i) array.Add(("n" + std::to_string(i)).c_str());
  DWORD total = 0;
  for (int k = 0; k < 8; ++k) total += array.GetProbeCounter(k);
  EXPECT_EQ(total, 50u);
  EXPECT_GE(array.GetProbeCounter(1), 25u);  // most labels land in their first slot
  EXPECT_EQ(array.GetMaxCount(), 50u);
}

// A failed lookup reports the free slot it ended on and counts it once. A repeat lookup of the
// same slot is not counted again.
TEST(HashArrayStatistics, AbsentLookupRecordsItsSlotOnce) {
  Array array;
  array.Create(16, 0, 16, 64);
  LONG hash = array.HashLabel("missing");
  DWORD slot = 0;
  EXPECT_EQ(array.FindSlot(hash, "missing", &slot), Array::kNotFound);
  EXPECT_LT(slot, array.GetTableSize());
  EXPECT_EQ(array.GetProbeCounter(1), 1u);
  array.FindSlot(hash, "missing", &slot);
  EXPECT_EQ(array.GetProbeCounter(1), 1u);
  EXPECT_EQ(array.FindSlot(hash, "missing"), Array::kNotFound);
}

// One label in a maximum of 4000 gives a usage of 0.025%, printed as "00.03". Every placement took
// one probe, so the first efficiency column is 100.00.
TEST(HashArrayReport, NamedArrayReportsAtDestroy) {
  Array array;
  array.Create(4, 0, 4, 4000, "probe table");
  array.Add("one");
  array.Destroy();
  std::vector<std::string> lines = testing_support::Lines(testing_support::ReadFile(vqeGetLogName()));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "vqeCHashArray 'probe table' efficiency: 100.00 00.00 00.00 00.00 00.00 00.00 00.00"
            " .. 00.00 %");
  EXPECT_EQ(lines.back(), "vqeCHashArray 'probe table' avg. shoot number: 01.00, max usage: 00.03%");
}

// An unnamed array destroyed at the end of its scope writes nothing, so the marker stays the last
// log line.
TEST(HashArrayReport, UnnamedArrayWritesNothing) {
  vqeiReleaseWriteToLog("marker before");
  {
    Array array;
    array.Create(4, 0, 4, 16);
    array.Add("one");
  }
  std::vector<std::string> lines = testing_support::Lines(testing_support::ReadFile(vqeGetLogName()));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "marker before");
}

TEST(HashArrayMessages, TextsAreExported) {
  EXPECT_STREQ(vqeMsgHashDuplicateLabel, "Cannot add duplicate labels to vqeCHashArray");
  EXPECT_STREQ(vqeMsgHashLabelNotFound, "Label not found");
}

}  // namespace

namespace {

// The table as the rules build it, step by step with plain division: the array's faster
// arithmetic must put every label in the same slot and count the same probes.
struct ModelTable {
  // `hashes` keeps each slot's hash so Grow can re-place labels without rehashing.
  std::vector<std::string> slots;
  std::vector<LONG> hashes;
  DWORD counters[8] = {};
  // Marks slots already counted, so a slot is counted at most once, as the array does for repeated
  // lookups.
  std::vector<bool> seen;

  explicit ModelTable(DWORD size) { Reset(vqeiHashTableSize(size)); }
  void Reset(DWORD tableSize) {
    slots.assign(tableSize, "");
    hashes.assign(tableSize, 0);
    seen.assign(tableSize, false);
    for (DWORD& c : counters) c = 0;
  }
  // The slot is the hash's magnitude modulo the table size. Each collision grows the step to
  // 2*step+1 while that stays below the size. With 37 slots the steps run 7, 15, 31, 31, and so
  // on.
  void Place(const std::string& label, LONG hash) {
    DWORD size = static_cast<DWORD>(slots.size());
    // Negating in DWORD takes the magnitude without overflowing LONG at its lowest value.
    DWORD magnitude = hash < 0 ? 0u - static_cast<DWORD>(hash) : static_cast<DWORD>(hash);
    DWORD slot = magnitude % size, step = 3, probes = 1;
    for (; !slots[slot].empty(); ++probes) {
      if (2 * step + 1 < size) step = 2 * step + 1;
      // Adding in 64 bits keeps slot + step from wrapping before the modulo.
      slot = static_cast<DWORD>((static_cast<uint64_t>(slot) + step) % size);
    }
    if (!seen[slot]) ++counters[probes <= 7 ? probes : 0];
    seen[slot] = true;
    slots[slot] = label;
    hashes[slot] = hash;
  }
  // Rebuilds a table for the new size with cleared counters, re-placing labels in the order of
  // their old slots.
  void Grow(DWORD newSize) {
    std::vector<std::string> oldSlots = slots;
    std::vector<LONG> oldHashes = hashes;
    Reset(vqeiHashTableSize(newSize));
    for (size_t s = 0; s < oldSlots.size(); ++s)
      if (!oldSlots[s].empty()) Place(oldSlots[s], oldHashes[s]);
  }
};

// The model grows by 16 whenever the array is full. The final table-size check confirms that the
// array grew the same way.
TEST(HashArrayGrowth, EveryGrowthPlacesTheLabelsAsTheProbeRulesDo) {
  Array array;
  ASSERT_TRUE(array.Create(16, VQE_HASH_OWN_LABELS, 16, 4096));
  ModelTable model(16);
  DWORD size = 16;
  for (int i = 0; i < 900; ++i) {
    std::string label = "levels\\level" + std::to_string(i % 13) + "\\spr" + std::to_string(i * 31);
    // Growth happens before the label that would exceed the size is placed, as in the array.
    if (array.GetCount() == size) model.Grow(size += 16);
    model.Place(label, array.HashLabel(label.c_str()));
    ASSERT_NE(array.Add(label.c_str()), Array::kNotFound) << label;
  }
  ASSERT_EQ(array.GetTableSize(), model.slots.size());
  for (DWORD slot = 0; slot < array.GetTableSize(); ++slot) {
    const char* label = array.SlotAt(slot).lpszLabel;
    EXPECT_EQ(label ? std::string(label) : std::string(), model.slots[slot]) << "slot " << slot;
  }
  for (int k = 0; k < 8; ++k) EXPECT_EQ(array.GetProbeCounter(k), model.counters[k]) << k;
}

}  // namespace
