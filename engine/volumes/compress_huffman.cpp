#include "compress_huffman.h"

#include <array>
#include <cstring>

namespace talvek::compress {

namespace {

constexpr int kLeafBase = kHuffmanNodes;  // child values from here on name leaves

// Codes of the upper 6 position bits, left-aligned in a byte, and their lengths.
constexpr BYTE kPositionCodeLength[64] = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
};
constexpr BYTE kPositionCode[64] = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// For decoding, the code and its length read off the next 8 bits.
struct PositionDecodeTable {
  std::array<BYTE, 256> code{};
  std::array<BYTE, 256> length{};
};

constexpr PositionDecodeTable MakePositionDecodeTable() {
  PositionDecodeTable table;
  for (int upper = 0; upper < 64; upper++) {
    const int spare = 8 - kPositionCodeLength[upper];
    for (int tail = 0; tail < (1 << spare); tail++) {
      table.code[kPositionCode[upper] | tail] = static_cast<BYTE>(upper);
      table.length[kPositionCode[upper] | tail] = kPositionCodeLength[upper];
    }
  }
  return table;
}

constexpr PositionDecodeTable kPositionDecode = MakePositionDecodeTable();

// The codes are prefix-free and cover every byte exactly once.
constexpr bool PositionCodesComplete() {
  unsigned kraft = 0;  // in units of 2^-8
  for (BYTE length : kPositionCodeLength) kraft += 1u << (8 - length);
  for (BYTE length : kPositionDecode.length) {
    if (length == 0) return false;
  }
  return kraft == 256;
}
static_assert(PositionCodesComplete(), "position codes form a complete prefix code");

}  // namespace

AdaptiveHuffman::AdaptiveHuffman() {
  for (int i = 0; i < kHuffmanLeaves; i++) {
    m_count[i] = 1;
    m_child[i] = i + kLeafBase;
    m_parent[i + kLeafBase] = i;
  }
  for (int i = 0, j = kHuffmanLeaves; j <= kHuffmanRoot; i += 2, j++) {
    m_count[j] = m_count[i] + m_count[i + 1];
    m_child[j] = i;
    m_parent[i] = m_parent[i + 1] = j;
  }
  m_count[kHuffmanNodes] = 0xFFFF;
  m_parent[kHuffmanRoot] = 0;
}

int AdaptiveHuffman::CodeLength(int character) const {
  int length = 0;
  for (int node = m_parent[character + kLeafBase]; node != kHuffmanRoot; node = m_parent[node]) {
    length++;
  }
  return length;
}

// The code is the path from the root: a 1 for every node that is the second of its pair. The
// path is collected from the leaf up and sent from the root down; codes may be longer than 16
// bits when the counts are very uneven.
void AdaptiveHuffman::Encode(int character, BitWriter& bits) {
  BYTE path[kHuffmanNodes];
  int depth = 0;
  int node = m_parent[character + kLeafBase];
  do {
    path[depth++] = static_cast<BYTE>(node & 1);
    node = m_parent[node];
  } while (node != kHuffmanRoot);
  while (depth > 0) bits.PutBit(path[--depth]);
  Update(character);
}

int AdaptiveHuffman::Decode(BitReader& bits) {
  int node = m_child[kHuffmanRoot];
  while (node < kLeafBase) node = m_child[node + static_cast<int>(bits.GetBit())];
  const int character = node - kLeafBase;
  Update(character);
  return character;
}

// Counts one more occurrence on the path from the leaf to the root. A node whose count
// overtakes the nodes after it trades places with the last of them, so counts stay sorted.
void AdaptiveHuffman::Update(int character) {
  if (m_count[kHuffmanRoot] == kHuffmanRebuildAt) Rebuild();
  int c = m_parent[character + kLeafBase];
  do {
    const unsigned k = ++m_count[c];
    int l = c + 1;
    if (k > m_count[l]) {
      while (k > m_count[++l]) {
      }
      l--;
      m_count[c] = m_count[l];
      m_count[l] = k;

      const int i = m_child[c];
      m_parent[i] = l;
      if (i < kLeafBase) m_parent[i + 1] = l;
      const int j = m_child[l];
      m_child[l] = i;
      m_parent[j] = c;
      if (j < kLeafBase) m_parent[j + 1] = c;
      m_child[c] = j;
      c = l;
    }
    c = m_parent[c];
  } while (c != 0);  // only the root has parent 0
}

// Halves every leaf count and builds the tree afresh from the leaves.
void AdaptiveHuffman::Rebuild() {
  int leaves = 0;
  for (int i = 0; i < kHuffmanNodes; i++) {
    if (m_child[i] >= kLeafBase) {
      m_count[leaves] = (m_count[i] + 1) / 2;
      m_child[leaves] = m_child[i];
      leaves++;
    }
  }
  for (int i = 0, j = kHuffmanLeaves; j < kHuffmanNodes; i += 2, j++) {
    const unsigned sum = m_count[i] + m_count[i + 1];
    int k = j - 1;
    while (sum < m_count[k]) k--;
    k++;
    const size_t moved = static_cast<size_t>(j - k);
    std::memmove(&m_count[k + 1], &m_count[k], moved * sizeof m_count[0]);
    m_count[k] = sum;
    std::memmove(&m_child[k + 1], &m_child[k], moved * sizeof m_child[0]);
    m_child[k] = i;
  }
  for (int i = 0; i < kHuffmanNodes; i++) {
    const int k = m_child[i];
    m_parent[k] = i;
    if (k < kLeafBase) m_parent[k + 1] = i;
  }
}

void EncodeHuffmanPosition(int position, BitWriter& bits) {
  const int upper = position >> 6;
  const int length = kPositionCodeLength[upper];
  bits.PutBits(length, kPositionCode[upper] >> (8 - length));
  bits.PutBits(6, static_cast<uint32_t>(position & 0x3F));
}

int DecodeHuffmanPosition(BitReader& bits) {
  uint32_t head = bits.GetBits(8);
  const int upper = kPositionDecode.code[head];
  // The 8 bits read hold the code and the first bits of the lower 6; read the rest.
  for (int more = kPositionDecode.length[head] - 2; more > 0; more--) {
    head = (head << 1) | bits.GetBit();
  }
  return (upper << 6) | static_cast<int>(head & 0x3F);
}

}  // namespace talvek::compress
