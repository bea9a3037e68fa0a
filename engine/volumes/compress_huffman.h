#pragma once
// The coding side of LZHUF (Okumura and Yoshizaki 1988): an adaptive Huffman tree over the 256
// bytes and the match lengths 3..60, rebuilt with halved counts when the root's count reaches
// 0x8000, and fixed codes for the upper 6 bits of a match position (the lower 6 go plainly).
#include "compress_buffers.h"
#include "compress_lz_window.h"

namespace talvek::compress {

constexpr int kHuffmanLeaves = 256 - (kShortestMatch - 1) + kLongestLzariMatch;  // 314
constexpr int kHuffmanNodes = 2 * kHuffmanLeaves - 1;
constexpr int kHuffmanRoot = kHuffmanNodes - 1;
constexpr unsigned kHuffmanRebuildAt = 0x8000;

// Nodes are kept in order of rising count (the sibling property); the two children of an inner
// node sit side by side. A child index of kHuffmanNodes or more names a leaf.
class AdaptiveHuffman {
 public:
  AdaptiveHuffman();

  void Encode(int character, BitWriter& bits);
  // Any bit sequence leads to some leaf: damaged data cannot leave the tree.
  int Decode(BitReader& bits);
  // The length of the character's current code.
  int CodeLength(int character) const;

 private:
  void Update(int character);
  void Rebuild();

  unsigned m_count[kHuffmanNodes + 1];           // one more: a sentinel above every real count
  int m_parent[kHuffmanNodes + kHuffmanLeaves];  // behind the nodes: the node of each leaf
  int m_child[kHuffmanNodes];
};

// A match position 0..4095 (distance - 1).
void EncodeHuffmanPosition(int position, BitWriter& bits);
int DecodeHuffmanPosition(BitReader& bits);

}  // namespace talvek::compress
