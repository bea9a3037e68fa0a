#pragma once
// The LZ77 side shared by LZSS, LZARI and LZHUF: a 4096-byte ring buffer that starts out full of
// spaces, binary search trees over the window for the longest match, and the parse loop that
// turns the input into literals and (position, length) matches.
#include <cstddef>
#include <memory>

#include "compress_buffers.h"

namespace talvek::compress {

constexpr int kWindowSize = 4096;  // ring buffer size
constexpr int kWindowMask = kWindowSize - 1;
constexpr int kShortestMatch = 3;  // shorter repeats go out as literals
constexpr int kLongestLzssMatch = 18;
constexpr int kLongestLzariMatch = 60;  // LZARI and LZHUF
constexpr int kMaxLookahead = kLongestLzariMatch;

// Which of several equally long matches is kept.
enum class MatchTieBreak { FirstFound, Nearest };

class LzWindow {
 public:
  LzWindow(int longestMatch, MatchTieBreak tieBreak);
  ~LzWindow();

  // Feeds the input through the window. For every item the sink's
  //   bool Literal(BYTE value)
  //   bool Match(int ringPosition, int distance, int length)
  // is called (distance: how far behind the current position the match starts, 1..4095);
  // a false answer stops the parse, and Parse returns false.
  template <class Sink>
  bool Parse(const BYTE* in, size_t inSize, Sink& sink);

 private:
  static constexpr int kNil = kWindowSize;  // "no node"
  // Working tables of one call. The text has room behind the ring for the longest match, so
  // that comparisons never wrap; the first bytes of the ring are mirrored there.
  struct Tables {
    BYTE text[kWindowSize + kMaxLookahead - 1];
    int left[kWindowSize + 1];
    int right[kWindowSize + 257];  // 256 tree roots behind the nodes, one per first byte
    int parent[kWindowSize + 1];
  };

  void InsertNode(int r);
  void DeleteNode(int p);
  void ReplaceNode(int p, int r);
  void ConsiderMatch(int r, int p, int length);
  int Distance(int from, int to) const { return (from - to) & kWindowMask; }
  BYTE LookAt(int position) const { return m_t->text[position]; }
  void Store(int position, BYTE value) {
    m_t->text[position] = value;
    if (position < m_longestMatch - 1) m_t->text[position + kWindowSize] = value;
  }

  std::unique_ptr<Tables> m_t;
  int m_longestMatch;
  MatchTieBreak m_tieBreak;
  int m_matchPosition = 0;
  int m_matchLength = 0;
};

template <class Sink>
bool LzWindow::Parse(const BYTE* in, size_t inSize, Sink& sink) {
  const int first = kWindowSize - m_longestMatch;  // coding starts here, after the spaces
  int s = 0;
  int r = first;
  size_t taken = 0;
  int len = 0;
  while (len < m_longestMatch && taken < inSize) Store(r + len++, in[taken++]);
  if (len == 0) return true;
  for (int i = 1; i <= m_longestMatch; i++) InsertNode(r - i);
  InsertNode(r);
  do {
    if (m_matchLength > len) m_matchLength = len;
    if (m_matchLength < kShortestMatch) {
      m_matchLength = 1;
      if (!sink.Literal(LookAt(r))) return false;
    } else if (!sink.Match(m_matchPosition, Distance(r, m_matchPosition), m_matchLength)) {
      return false;
    }
    const int coded = m_matchLength;
    int i = 0;
    for (; i < coded && taken < inSize; i++) {
      DeleteNode(s);
      Store(s, in[taken++]);
      s = (s + 1) & kWindowMask;
      r = (r + 1) & kWindowMask;
      InsertNode(r);
    }
    for (; i < coded; i++) {  // the input has ended: only slide the window on
      DeleteNode(s);
      s = (s + 1) & kWindowMask;
      r = (r + 1) & kWindowMask;
      if (--len) InsertNode(r);
    }
  } while (len > 0);
  return true;
}

}  // namespace talvek::compress
