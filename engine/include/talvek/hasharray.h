#pragma once
// vqeCHashArray<T>: elements of type T named by text labels, found by label through an
// open-addressing hash table and by number through a dense element array. Built for many lookups
// and few insertions: it never removes single elements, grows in steps up to a fixed maximum
// (element addresses never change: the element array lives in a reserving block), and can
// report how well its hashing spread the labels.
#include <cstdint>
#include <cstring>
#include <new>

#include "talvek/core.h"
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

// Message texts for callers that report a refused Add or a failed lookup.
extern TALVEK_API const char vqeMsgHashDuplicateLabel[];
extern TALVEK_API const char vqeMsgHashLabelNotFound[];

// The smallest prime not below 2 * size + 1 (odd numbers only).
TALVEK_API DWORD vqeiHashTableSize(DWORD size);
// Writes the efficiency report of a named array to the log (only under a debugger).
TALVEK_API void vqeiHashArrayReport(const char* name, const DWORD counters[8], DWORD maxCount,
                                    DWORD limit);

// Label flags.
constexpr DWORD VQE_HASH_CASE_SENSITIVE = 1;  // otherwise A-Z equal a-z
constexpr DWORD VQE_HASH_OWN_LABELS = 2;      // Add stores a copy; Destroy frees every label

// A block of items with the index of its first item (always 0 here).
// |hash| modulo a fixed table size, by multiplication (Lemire's fast modulo) instead of division.
struct vqeiHashModulo {
  explicit vqeiHashModulo(DWORD divisor)
      : m_qwMagic(~0ull / divisor + 1), m_dwDivisor(divisor) {}
  DWORD operator()(LONG hash) const {
    DWORD magnitude = hash < 0 ? 0u - static_cast<DWORD>(hash) : static_cast<DWORD>(hash);
    uint64_t low = m_qwMagic * magnitude;
    return static_cast<DWORD>((static_cast<unsigned __int128>(low) * m_dwDivisor) >> 64);
  }
  uint64_t m_qwMagic;
  DWORD m_dwDivisor;
};

template <class U>
struct vqeCHashArrayItems {
  U* m_lpItems = nullptr;
  DWORD m_dwCount = 0;
  DWORD m_dwFirst = 0;
  U& operator[](DWORD index) { return m_lpItems[index - m_dwFirst]; }
  const U& operator[](DWORD index) const { return m_lpItems[index - m_dwFirst]; }
};

// The ring of element indices not in use, first in, first out.
struct vqeCHashFreeQueue {
  DWORD dwSize;
  DWORD dwCount;
  DWORD dwRead;
  DWORD dwWrite;
  DWORD adwEntries[1];

  static vqeCHashFreeQueue* Create(DWORD size) {
    DWORD bytes = static_cast<DWORD>(sizeof(vqeCHashFreeQueue) + sizeof(DWORD) * size);
    auto* queue = static_cast<vqeCHashFreeQueue*>(vqesidvqeMemAlloc(bytes));
    if (queue == nullptr) return nullptr;
    queue->dwSize = size;
    queue->dwCount = queue->dwRead = queue->dwWrite = 0;
    return queue;
  }
  void Put(DWORD index) {
    adwEntries[dwWrite] = index;
    dwWrite = dwWrite + 1 == dwSize ? 0 : dwWrite + 1;
    ++dwCount;
  }
  DWORD Take() {
    DWORD index = adwEntries[dwRead];
    dwRead = dwRead + 1 == dwSize ? 0 : dwRead + 1;
    --dwCount;
    return index;
  }
};

template <class T>
class vqeCHashArray {
 public:
  struct CSlot {
    const char* lpszLabel;  // null for a free slot
    DWORD dwElement;        // the element that carries the label
    LONG lHash;             // the label's hash value, kept so a rebuild never hashes again
  };
  struct CElement {
    DWORD dwSerial;  // raised each time the place is given a label
    DWORD dwSlot;    // the slot holding its label
    T Data;
  };

  static constexpr DWORD kNotFound = ALL_BITS;
  static constexpr int kCursorEnd = -2;
  static constexpr int kCursorBefore = -3;
  // Element indices live in the low 16 bits of a handle.
  static constexpr DWORD kMaxLimit = 0x10000;

  vqeCHashArray() = default;
  ~vqeCHashArray() { Destroy(); }
  vqeCHashArray(const vqeCHashArray&) = delete;
  vqeCHashArray& operator=(const vqeCHashArray&) = delete;

  // Destroys any previous content (with its report) and builds an empty array of `size`
  // places. False when memory runs out (the array is then empty).
  bool Create(DWORD size, DWORD flags, DWORD growBy, DWORD limit, const char* name = nullptr);
  // Writes the report of a named array and frees everything; the array can be created again.
  void Destroy();

  LONG HashLabel(const char* label) const;
  // The slot holding the label, or kNotFound. slotOut receives the last slot probed (where the
  // label would go); for an absent label the probe count goes into the statistics once per slot.
  DWORD FindSlot(LONG hash, const char* label, DWORD* slotOut = nullptr);
  DWORD FindSlot(const char* label) { return FindSlot(HashLabel(label), label); }
  // Adds a label that is not in the array; returns the new element's handle (index in the low
  // 16 bits, serial in the high 16), or kNotFound when the label is null or already present or
  // the array is full at its limit.
  DWORD Add(const char* label);
  // Raises the size by the growth step, up to the limit, and rebuilds the table.
  void Grow();

  // Iteration in table order: the cursor is a slot index, kCursorEnd past the last one.
  int First() { return Scan(0); }
  int Next() {
    if (m_iCursor == kCursorBefore) return First();
    return m_iCursor < 0 ? m_iCursor : Scan(m_iCursor + 1);
  }
  int GetCursor() const { return m_iCursor; }

  // Lookup conveniences: the element index of a label, or its payload (null when absent).
  DWORD Find(const char* label) {
    DWORD slot = FindSlot(label);
    return slot == kNotFound ? kNotFound : (*m_lpSlots)[slot].dwElement;
  }
  T* Lookup(const char* label) {
    DWORD index = Find(label);
    return index == kNotFound ? nullptr : &m_Elements[index].Data;
  }

  // Direct access by slot and by element index.
  CSlot& SlotAt(DWORD slot) { return (*m_lpSlots)[slot]; }
  CElement& ElementAt(DWORD index) { return m_Elements[index]; }
  T& BySlot(DWORD slot) { return m_Elements[SlotAt(slot).dwElement].Data; }
  T& operator[](DWORD index) { return m_Elements[index].Data; }
  const char* LabelOf(DWORD index) { return SlotAt(m_Elements[index].dwSlot).lpszLabel; }
  // The payload a handle names, or null when the handle's serial is stale.
  T* FromHandle(DWORD handle);

  DWORD GetCount() const { return m_dwCount; }
  DWORD GetMaxCount() const { return m_dwMaxCount; }
  DWORD GetSize() const { return m_dwSize; }
  DWORD GetTableSize() const { return m_dwTableSize; }
  DWORD GetLimit() const { return m_dwLimit; }
  DWORD GetFlags() const { return m_dwFlags; }
  DWORD GetProbeCounter(int k) const { return m_Probes.m_lpItems ? m_Probes[k] : 0; }
  const char* GetName() const { return m_lpszName; }

 private:
  bool CaseSensitive() const { return (m_dwFlags & VQE_HASH_CASE_SENSITIVE) != 0; }
  static char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; }
  bool SameLabel(const char* a, const char* b) const;
  static DWORD FirstSlot(LONG hash, DWORD tableSize) {
    DWORD magnitude = hash < 0 ? 0u - static_cast<DWORD>(hash) : static_cast<DWORD>(hash);
    return magnitude % tableSize;
  }
  // Follows the probe sequence from the hash; stops at a free slot or (when label is given) at
  // the slot holding it. Returns the slot and the number of probes.
  DWORD Probe(const vqeCHashArrayItems<CSlot>& slots, DWORD tableSize, LONG hash,
              const char* label, DWORD& probes) const;
  DWORD ProbeFrom(const vqeCHashArrayItems<CSlot>& slots, DWORD tableSize, DWORD firstSlot,
                  LONG hash, const char* label, DWORD& probes) const;
  void MoveSlots(const vqeCHashArrayItems<CSlot>& oldSlots, DWORD oldTableSize);
  void RecordProbes(DWORD slot, DWORD probes);
  bool AllocateTable(DWORD tableSize);
  static vqeCHashArrayItems<CSlot>* AllocateSlots(DWORD tableSize);
  void ConstructElements(DWORD from, DWORD to);
  void Report() const;
  int Scan(int from);
  void FreeLabels();
  char* CopyLabel(const char* label);

  vqeCHashArrayItems<CSlot>* m_lpSlots = nullptr;
  vqeCHashArrayItems<CElement> m_Elements;
  vqeCHashFreeQueue* m_lpFreeQueue = nullptr;
  vqeCHashArrayItems<DWORD> m_Probes;
  BYTE* m_lpSeen = nullptr;
  DWORD m_dwFlags = 0;
  DWORD m_dwLimit = 0;
  DWORD m_dwGrowBy = 0;
  DWORD m_dwSize = 0;
  DWORD m_dwTableSize = 0;
  DWORD m_dwCount = 0;
  DWORD m_dwMaxCount = 0;
  char* m_lpszName = nullptr;
  int m_iCursor = kCursorBefore;
};

// ---------------------------------------------------------------------------------------------

template <class T>
bool vqeCHashArray<T>::Create(DWORD size, DWORD flags, DWORD growBy, DWORD limit,
                              const char* name) {
  Destroy();
  if (limit > kMaxLimit) limit = kMaxLimit;
  if (size > limit) size = limit;
  m_dwFlags = flags;
  m_dwLimit = limit;
  m_dwGrowBy = growBy;
  size_t elementBytes = sizeof(CElement) * (size ? size : 1);
  size_t reserveBytes = sizeof(CElement) * (limit ? limit : 1);
  m_Elements.m_lpItems = static_cast<CElement*>(vqesidvqeMemAlloc(
      static_cast<DWORD>(elementBytes), VQE_MEM_RESERVING, static_cast<UINT>(reserveBytes)));
  m_lpFreeQueue = vqeCHashFreeQueue::Create(size ? size : 1);
  m_Probes.m_lpItems = static_cast<DWORD*>(vqesidvqeMemAlloc(8 * sizeof(DWORD)));
  if (m_Elements.m_lpItems == nullptr || m_lpFreeQueue == nullptr ||
      m_Probes.m_lpItems == nullptr || !AllocateTable(vqeiHashTableSize(size))) {
    Destroy();
    return false;
  }
  std::memset(m_Probes.m_lpItems, 0, 8 * sizeof(DWORD));
  m_Probes.m_dwCount = 8;
  std::memset(static_cast<void*>(m_Elements.m_lpItems), 0, elementBytes);
  ConstructElements(0, size);
  for (DWORD i = 0; i < size; ++i) m_lpFreeQueue->Put(i);
  m_dwSize = size;
  m_dwCount = m_dwMaxCount = 0;
  m_lpszName = name ? CopyLabel(name) : nullptr;
  m_iCursor = kCursorBefore;
  return true;
}

template <class T>
void vqeCHashArray<T>::Destroy() {
  if (m_lpSlots == nullptr && m_Elements.m_lpItems == nullptr && m_lpFreeQueue == nullptr &&
      m_Probes.m_lpItems == nullptr)
    return;
  Report();
  m_Probes.m_lpItems = static_cast<DWORD*>(vqeMemFree(m_Probes.m_lpItems));
  m_Probes.m_dwCount = 0;
  m_lpSeen = static_cast<BYTE*>(vqeMemFree(m_lpSeen));
  if (m_Elements.m_lpItems != nullptr) {
    for (DWORD i = 0; i < m_dwSize; ++i) m_Elements[i].Data.~T();
    m_Elements.m_lpItems = static_cast<CElement*>(vqeMemFree(m_Elements.m_lpItems));
  }
  m_Elements.m_dwCount = 0;
  FreeLabels();
  m_lpSlots = static_cast<vqeCHashArrayItems<CSlot>*>(vqeMemFree(m_lpSlots));
  m_lpFreeQueue = static_cast<vqeCHashFreeQueue*>(vqeMemFree(m_lpFreeQueue));
  m_dwSize = m_dwTableSize = m_dwCount = m_dwMaxCount = 0;
  m_lpszName = static_cast<char*>(vqeMemFree(m_lpszName));
  m_iCursor = kCursorBefore;
}

template <class T>
LONG vqeCHashArray<T>::HashLabel(const char* label) const {
  DWORD hash = 0;
  DWORD length = 0;
  if (label == nullptr) label = "";
  bool fold = !CaseSensitive();
  for (const char* p = label; *p; ++p, ++length) {
    signed char ch = static_cast<signed char>(fold ? Lower(*p) : *p);
    hash = ((hash << 5) | (hash >> 27)) + static_cast<DWORD>(static_cast<LONG>(ch));
  }
  return static_cast<LONG>(hash - (length + 1));
}

template <class T>
bool vqeCHashArray<T>::SameLabel(const char* a, const char* b) const {
  if (CaseSensitive()) return std::strcmp(a, b) == 0;
  for (;; ++a, ++b) {
    if (Lower(*a) != Lower(*b)) return false;
    if (*a == '\0') return true;
  }
}

template <class T>
DWORD vqeCHashArray<T>::Probe(const vqeCHashArrayItems<CSlot>& slots, DWORD tableSize, LONG hash,
                              const char* label, DWORD& probes) const {
  return ProbeFrom(slots, tableSize, FirstSlot(hash, tableSize), hash, label, probes);
}

template <class T>
DWORD vqeCHashArray<T>::ProbeFrom(const vqeCHashArrayItems<CSlot>& slots, DWORD tableSize,
                                  DWORD slot, LONG hash, const char* label, DWORD& probes) const {
  DWORD step = 3;
  for (probes = 1;; ++probes) {
    const CSlot& candidate = slots[slot];
    if (candidate.lpszLabel == nullptr) return slot;
    if (label != nullptr && candidate.lHash == hash && SameLabel(candidate.lpszLabel, label))
      return slot;
    if (probes > tableSize) return slot;  // every slot seen: the table holds no free one
    if (2 * step + 1 < tableSize) step = 2 * step + 1;
    // Both are below the table size, so one subtraction takes the sum modulo the size.
    slot += step;
    if (slot >= tableSize) slot -= tableSize;
  }
}

// Inline: every placement of a growth records its probes.
template <class T>
[[gnu::always_inline]] inline void vqeCHashArray<T>::RecordProbes(DWORD slot, DWORD probes) {
  BYTE bit = static_cast<BYTE>(1u << (slot & 7));
  if (m_lpSeen[slot >> 3] & bit) return;
  m_lpSeen[slot >> 3] |= bit;
  ++m_Probes[probes <= 7 ? probes : 0];
}

template <class T>
DWORD vqeCHashArray<T>::FindSlot(LONG hash, const char* label, DWORD* slotOut) {
  if (m_lpSlots == nullptr || label == nullptr) return kNotFound;
  DWORD probes = 0;
  DWORD slot = Probe(*m_lpSlots, m_dwTableSize, hash, label, probes);
  // Probing stops at an occupied slot only for the label itself, or when it saw every slot.
  bool found = (*m_lpSlots)[slot].lpszLabel != nullptr && probes <= m_dwTableSize;
  if (slotOut != nullptr) {
    *slotOut = slot;
    if (!found) RecordProbes(slot, probes);
  }
  return found ? slot : kNotFound;
}

template <class T>
DWORD vqeCHashArray<T>::Add(const char* label) {
  if (m_lpSlots == nullptr || label == nullptr) return kNotFound;
  if (m_dwCount >= m_dwSize) Grow();
  if (m_dwCount >= m_dwSize || m_lpFreeQueue->dwCount == 0) return kNotFound;  // full
  LONG hash = HashLabel(label);
  DWORD probes = 0;
  DWORD slot = Probe(*m_lpSlots, m_dwTableSize, hash, label, probes);
  CSlot& target = (*m_lpSlots)[slot];
  if (target.lpszLabel != nullptr) return kNotFound;  // already present
  const char* stored = (m_dwFlags & VQE_HASH_OWN_LABELS) ? CopyLabel(label) : label;
  if (stored == nullptr) return kNotFound;
  RecordProbes(slot, probes);
  DWORD index = m_lpFreeQueue->Take();
  target.lpszLabel = stored;
  target.dwElement = index;
  target.lHash = hash;
  CElement& element = m_Elements[index];
  element.dwSlot = slot;
  ++element.dwSerial;
  if (++m_dwCount > m_dwMaxCount) m_dwMaxCount = m_dwCount;
  return index | ((element.dwSerial & 0xFFFF) << 16);
}

template <class T>
void vqeCHashArray<T>::Grow() {
  if (m_lpSlots == nullptr) return;
  DWORD newSize = m_dwSize + m_dwGrowBy > m_dwLimit ? m_dwLimit : m_dwSize + m_dwGrowBy;
  if (newSize <= m_dwSize) return;
  DWORD newTableSize = vqeiHashTableSize(newSize);
  auto* newSlots = AllocateSlots(newTableSize);
  auto* newSeen = static_cast<BYTE*>(vqesidvqeMemAlloc(newTableSize / 8 + 1));
  vqeCHashFreeQueue* newQueue = vqeCHashFreeQueue::Create(newSize);
  void* resized = vqeMemResize(m_Elements.m_lpItems, static_cast<DWORD>(sizeof(CElement) * newSize));
  if (newSlots == nullptr || newSeen == nullptr || newQueue == nullptr ||
      resized != m_Elements.m_lpItems) {
    vqeMemFree(newSlots);
    vqeMemFree(newSeen);
    vqeMemFree(newQueue);
    return;
  }
  // Seen bits and counters start again for the new table.
  vqeMemFree(m_lpSeen);
  m_lpSeen = newSeen;
  std::memset(m_lpSeen, 0, newTableSize / 8 + 1);
  std::memset(m_Probes.m_lpItems, 0, 8 * sizeof(DWORD));
  // Waiting indices keep their order; the new places follow.
  while (m_lpFreeQueue->dwCount) newQueue->Put(m_lpFreeQueue->Take());
  for (DWORD i = m_dwSize; i < newSize; ++i) newQueue->Put(i);
  vqeMemFree(m_lpFreeQueue);
  m_lpFreeQueue = newQueue;
  std::memset(static_cast<void*>(&m_Elements[m_dwSize]), 0,
              sizeof(CElement) * (newSize - m_dwSize));
  ConstructElements(m_dwSize, newSize);
  // Every label moves to the new table by its stored hash.
  vqeCHashArrayItems<CSlot>* oldSlots = m_lpSlots;
  DWORD oldTableSize = m_dwTableSize;
  m_lpSlots = newSlots;
  m_dwTableSize = newTableSize;
  MoveSlots(*oldSlots, oldTableSize);
  vqeMemFree(oldSlots);
  m_dwSize = newSize;
  m_Elements.m_dwCount = newSize;
  m_iCursor = kCursorBefore;
}

// Every label moves in old slot order, a batch at a time. A batch is gathered first: the old
// slots are read in order without a branch on whether they are free (each one is written to
// the batch, and only a label moves the batch on), and each label's first slot in the new table
// (taken modulo the table size by a multiplication, the divisor being the same for the whole
// move) and its element are fetched into the cache. Then the batch is placed. Each placement
// records its probe count; its seen bit is left alone, since a slot filled here is never free
// again and only a free slot's bit is ever read. (Item arrays start at index 0 here, so plain
// pointers serve.)
template <class T>
void vqeCHashArray<T>::MoveSlots(const vqeCHashArrayItems<CSlot>& oldSlots, DWORD oldTableSize) {
  constexpr DWORD kBatch = 64;
  const vqeiHashModulo modulo(m_dwTableSize);
  const DWORD tableSize = m_dwTableSize;
  const CSlot* const old = oldSlots.m_lpItems;
  CSlot* const slots = m_lpSlots->m_lpItems;
  CElement* const elements = m_Elements.m_lpItems;
  DWORD* const counters = m_Probes.m_lpItems;
  struct Pending {
    const CSlot* moving;
    DWORD first;
  } batch[kBatch];
  for (DWORD scan = 0; scan < oldTableSize;) {
    DWORD gathered = 0;
    for (; scan < oldTableSize && gathered < kBatch; ++scan) {
      batch[gathered] = Pending{&old[scan], modulo(old[scan].lHash)};
      gathered += old[scan].lpszLabel != nullptr;
    }
    for (DWORD i = 0; i < gathered; ++i) {
      __builtin_prefetch(&slots[batch[i].first], 1);
      __builtin_prefetch(&elements[batch[i].moving->dwElement], 1);
    }
    for (DWORD i = 0; i < gathered; ++i) {
      DWORD slot = batch[i].first;
      DWORD probes = 1;
      for (DWORD step = 3; slots[slot].lpszLabel != nullptr; ++probes) {
        if (2 * step + 1 < tableSize) step = 2 * step + 1;
        slot += step;
        if (slot >= tableSize) slot -= tableSize;
      }
      ++counters[probes <= 7 ? probes : 0];
      slots[slot] = *batch[i].moving;
      elements[batch[i].moving->dwElement].dwSlot = slot;
    }
  }
}

template <class T>
T* vqeCHashArray<T>::FromHandle(DWORD handle) {
  DWORD index = handle & 0xFFFF;
  if (m_Elements.m_lpItems == nullptr || index >= m_dwSize) return nullptr;
  CElement& element = m_Elements[index];
  if ((element.dwSerial & 0xFFFF) != (handle >> 16)) return nullptr;
  return &element.Data;
}

template <class T>
int vqeCHashArray<T>::Scan(int from) {
  for (DWORD slot = static_cast<DWORD>(from); m_lpSlots && slot < m_dwTableSize; ++slot)
    if ((*m_lpSlots)[slot].lpszLabel != nullptr) return m_iCursor = static_cast<int>(slot);
  return m_iCursor = kCursorEnd;
}

template <class T>
bool vqeCHashArray<T>::AllocateTable(DWORD tableSize) {
  m_lpSlots = AllocateSlots(tableSize);
  m_lpSeen = static_cast<BYTE*>(vqesidvqeMemAlloc(tableSize / 8 + 1));
  if (m_lpSlots == nullptr || m_lpSeen == nullptr) return false;
  std::memset(m_lpSeen, 0, tableSize / 8 + 1);
  m_dwTableSize = tableSize;
  return true;
}

template <class T>
vqeCHashArrayItems<typename vqeCHashArray<T>::CSlot>* vqeCHashArray<T>::AllocateSlots(
    DWORD tableSize) {
  using Items = vqeCHashArrayItems<CSlot>;
  size_t bytes = sizeof(Items) + sizeof(CSlot) * tableSize;
  auto* block = static_cast<Items*>(vqesidvqeMemAlloc(static_cast<DWORD>(bytes)));
  if (block == nullptr) return nullptr;
  std::memset(static_cast<void*>(block), 0, bytes);
  block->m_lpItems = reinterpret_cast<CSlot*>(block + 1);
  block->m_dwCount = tableSize;
  return block;
}

template <class T>
void vqeCHashArray<T>::ConstructElements(DWORD from, DWORD to) {
  for (DWORD i = from; i < to; ++i) new (&m_Elements[i].Data) T();
  m_Elements.m_dwCount = to;
}

template <class T>
void vqeCHashArray<T>::Report() const {
  if (m_lpszName == nullptr || m_Probes.m_lpItems == nullptr) return;
  vqeiHashArrayReport(m_lpszName, m_Probes.m_lpItems, m_dwMaxCount, m_dwLimit);
}

template <class T>
void vqeCHashArray<T>::FreeLabels() {
  if (m_lpSlots == nullptr || !(m_dwFlags & VQE_HASH_OWN_LABELS)) return;
  for (DWORD s = 0; s < m_dwTableSize; ++s) {
    CSlot& slot = (*m_lpSlots)[s];
    if (slot.lpszLabel) slot.lpszLabel = static_cast<const char*>(
                            vqeMemFree(const_cast<char*>(slot.lpszLabel)));
  }
}

template <class T>
char* vqeCHashArray<T>::CopyLabel(const char* label) {
  size_t length = std::strlen(label) + 1;
  char* copy = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(length)));
  if (copy != nullptr) std::memcpy(copy, label, length);
  return copy;
}
