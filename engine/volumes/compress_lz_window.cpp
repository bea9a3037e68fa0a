#include "compress_lz_window.h"

#include <cstring>

namespace talvek::compress {

LzWindow::LzWindow(int longestMatch, MatchTieBreak tieBreak)
    : m_t(std::make_unique<Tables>()), m_longestMatch(longestMatch), m_tieBreak(tieBreak) {
  std::memset(m_t->text, ' ', kWindowSize - longestMatch);
  for (int i = kWindowSize + 1; i <= kWindowSize + 256; i++) m_t->right[i] = kNil;
  for (int i = 0; i < kWindowSize; i++) m_t->parent[i] = kNil;
}

LzWindow::~LzWindow() = default;

// Keeps the longest match of at least kShortestMatch bytes; among equally long ones the first
// found, or the one nearest to r.
void LzWindow::ConsiderMatch(int r, int p, int length) {
  if (length < kShortestMatch) return;
  if (length > m_matchLength) {
    m_matchPosition = p;
    m_matchLength = length;
  } else if (length == m_matchLength && m_tieBreak == MatchTieBreak::Nearest &&
             Distance(r, p) < Distance(r, m_matchPosition)) {
    m_matchPosition = p;
  }
}

// Inserts the string at r into the tree of its first byte, finding the longest match on the
// way down. A node whose string equals the new one for the whole longest match is replaced by
// r, since r is the newer copy.
void LzWindow::InsertNode(int r) {
  Tables& t = *m_t;
  const BYTE* key = &t.text[r];
  int p = kWindowSize + 1 + key[0];
  int cmp = 1;
  t.right[r] = t.left[r] = kNil;
  m_matchLength = 0;
  for (;;) {
    int* next = cmp >= 0 ? &t.right[p] : &t.left[p];
    if (*next == kNil) {
      *next = r;
      t.parent[r] = p;
      return;
    }
    p = *next;
    int i = 1;
    for (; i < m_longestMatch; i++) {
      cmp = key[i] - t.text[p + i];
      if (cmp != 0) break;
    }
    ConsiderMatch(r, p, i);
    if (m_matchLength >= m_longestMatch) break;
  }
  ReplaceNode(p, r);
}

void LzWindow::ReplaceNode(int p, int r) {
  Tables& t = *m_t;
  t.parent[r] = t.parent[p];
  t.left[r] = t.left[p];
  t.right[r] = t.right[p];
  t.parent[t.left[p]] = r;
  t.parent[t.right[p]] = r;
  // Tree roots have only right children, so a root never reaches the left branch.
  if (t.right[t.parent[p]] == p) {
    t.right[t.parent[p]] = r;
  } else {
    t.left[t.parent[p]] = r;
  }
  t.parent[p] = kNil;
}

void LzWindow::DeleteNode(int p) {
  Tables& t = *m_t;
  if (t.parent[p] == kNil) return;
  int q;
  if (t.right[p] == kNil) {
    q = t.left[p];
  } else if (t.left[p] == kNil) {
    q = t.right[p];
  } else {
    // Both children: the rightmost node of the left subtree takes p's place.
    q = t.left[p];
    if (t.right[q] != kNil) {
      do q = t.right[q];
      while (t.right[q] != kNil);
      t.right[t.parent[q]] = t.left[q];
      t.parent[t.left[q]] = t.parent[q];
      t.left[q] = t.left[p];
      t.parent[t.left[p]] = q;
    }
    t.right[q] = t.right[p];
    t.parent[t.right[p]] = q;
  }
  t.parent[q] = t.parent[p];
  if (t.right[t.parent[p]] == p) {
    t.right[t.parent[p]] = q;
  } else {
    t.left[t.parent[p]] = q;
  }
  t.parent[p] = kNil;
}

}  // namespace talvek::compress
