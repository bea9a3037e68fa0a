// The tokenizer: one pass of a five-state machine over the text, all tokens returned in one
// engine block (the pointer array followed by the token texts).
#include <cstring>

#include "talvek/core.h"
#include "talvek/exception.h"
#include "talvek/strings.h"

namespace {

enum class State { Start, Token, Separated, Quoted, Comment };

// Character classes; when a character is in several sets the first class listed wins.
enum Class : unsigned char { kOther, kIgnored, kEnd, kSeparator, kQuote, kComment };

// One byte per character: its class, and whether it is a soft or a hard separator.
constexpr unsigned char kClassMask = 0x0F;
constexpr unsigned char kSoftBit = 0x10;
constexpr unsigned char kHardBit = 0x20;

struct ClassTable {
  unsigned char of[256];
  Class ClassOf(unsigned char ch) const { return static_cast<Class>(of[ch] & kClassMask); }
  bool Soft(unsigned char ch) const { return (of[ch] & kSoftBit) != 0; }
  bool Hard(unsigned char ch) const { return (of[ch] & kHardBit) != 0; }
};

template <class Apply>
void ForEachChar(const char* set, Apply apply) {
  if (set == nullptr) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(set); *p; ++p) apply(*p);
}

void Mark(ClassTable& table, const char* set, Class cls) {
  ForEachChar(set, [&](unsigned char ch) {
    if ((table.of[ch] & kClassMask) == kOther) table.of[ch] |= cls;
  });
}

ClassTable BuildTable(const char* hard, const char* soft, const char* ignore,
                      const char* quotes, const char* terminators, DWORD flags) {
  ClassTable table;
  std::memset(&table, 0, sizeof table);
  Mark(table, ignore, kIgnored);
  Mark(table, terminators, kEnd);
  Mark(table, hard, kSeparator);
  Mark(table, soft, kSeparator);
  Mark(table, quotes, (flags & VQE_TOK_COMMENTS) ? kComment : kQuote);
  ForEachChar(soft, [&](unsigned char ch) { table.of[ch] |= kSoftBit; });
  ForEachChar(hard, [&](unsigned char ch) { table.of[ch] |= kHardBit; });
  table.of[0] = (table.of[0] & ~kClassMask) | kEnd;
  return table;
}

// An engine block; when there is no memory, `held` is released and the engine's memory error
// is raised.
void* AllocOrThrow(size_t bytes, void* held = nullptr) {
  void* block = bytes <= ALL_BITS ? vqesidvqeMemAlloc(static_cast<DWORD>(bytes)) : nullptr;
  if (block == nullptr) {
    vqeMemFree(held);
    vqeThrowException(VQE_ERR_MEMORY, "vqeStrTokAlloc: out of memory");
  }
  return block;
}

// Runs the machine over the text. Its output is the token texts one after the other, each
// terminated, and the offsets at which they start; both work areas are sized from the text
// length so the pass never grows them. A line of a definition text is split many times a
// second, so a short text is worked on in the splitter's own room instead of engine blocks.
class Splitter {
 public:
  static constexpr size_t kShortText = 256;

  Splitter(const char* text, size_t length, const ClassTable& table, DWORD flags)
      : text_(reinterpret_cast<const unsigned char*>(text)),
        table_(table),
        keepQuotes_((flags & VQE_TOK_KEEP_QUOTES) != 0),
        ownBlocks_(length > kShortText) {
    if (!ownBlocks_) {
      starts_ = shortStarts_;
      out_ = shortOut_;
      return;
    }
    starts_ = static_cast<DWORD*>(AllocOrThrow(4 * length + 4));
    out_ = static_cast<char*>(AllocOrThrow(2 * length + 2, starts_));
  }
  ~Splitter() {
    if (!ownBlocks_) return;
    vqeMemFree(starts_);
    vqeMemFree(out_);
  }
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  void Run();
  DWORD Count() const { return count_; }
  const char* Token(DWORD index) const { return out_ + starts_[index]; }

 private:
  bool Step(unsigned char ch, Class cls, bool doubled);
  void OnEnd();
  void OnSeparator(unsigned char ch, bool soft);
  void OnQuote(bool doubled, unsigned char ch);
  void OnComment(unsigned char ch);
  void OnOther(unsigned char ch);

  void Begin() { starts_[count_++] = used_; }
  void Copy(unsigned char ch) { out_[used_++] = static_cast<char>(ch); }
  void Close() { out_[used_++] = '\0'; }
  void Empty() {
    Begin();
    Close();
  }
  // A separator counts as soft when it is in the soft set, otherwise as hard.
  bool PreviousSoft() const { return table_.Soft(previous_); }
  bool PreviousHard() const { return table_.Hard(previous_) && !table_.Soft(previous_); }

  const unsigned char* text_;
  const ClassTable& table_;
  bool keepQuotes_;
  bool ownBlocks_;
  DWORD* starts_ = nullptr;
  char* out_ = nullptr;
  DWORD shortStarts_[kShortText + 1];
  char shortOut_[2 * kShortText + 2];
  DWORD count_ = 0;
  DWORD used_ = 0;
  State state_ = State::Start;
  unsigned char previous_ = 0;  // the last character read that was not dropped
  bool drop_ = false;
  int advance_ = 1;
};

void Splitter::Run() {
  for (size_t i = 0;; i += advance_) {
    unsigned char ch = text_[i];
    Class cls = table_.ClassOf(ch);
    drop_ = false;
    advance_ = 1;
    if (!Step(ch, cls, cls == kQuote && text_[i + 1] == ch)) return;
    if (!drop_) previous_ = ch;
  }
}

// False after a stop action.
bool Splitter::Step(unsigned char ch, Class cls, bool doubled) {
  switch (cls) {
    case kIgnored:
      drop_ = true;
      return true;
    case kEnd:
      OnEnd();
      return false;
    case kSeparator:
      OnSeparator(ch, table_.Soft(ch));
      return true;
    case kQuote:
      OnQuote(doubled, ch);
      return true;
    case kComment:
      OnComment(ch);
      return true;
    case kOther:
      OnOther(ch);
      return true;
  }
  return true;
}

void Splitter::OnEnd() {
  switch (state_) {
    case State::Token:
    case State::Quoted:
      Close();
      break;
    case State::Separated:
      if (!PreviousSoft()) Empty();
      break;
    case State::Start:
    case State::Comment:
      break;
  }
}

void Splitter::OnSeparator(unsigned char ch, bool soft) {
  switch (state_) {
    case State::Start:
      if (!soft) {
        Empty();
        state_ = State::Separated;
      }
      break;
    case State::Token:
      Close();
      state_ = State::Separated;
      break;
    case State::Separated:
      if (soft)
        drop_ = true;
      else if (PreviousHard())
        Empty();
      break;
    case State::Quoted:
      Copy(ch);
      break;
    case State::Comment:
      if (!soft) state_ = State::Separated;
      break;
  }
}

void Splitter::OnQuote(bool doubled, unsigned char ch) {
  bool opensToken = state_ == State::Start || state_ == State::Separated;
  if (state_ == State::Comment) return;
  if (doubled) {
    if (opensToken) Begin();
    Copy(ch);
    advance_ = 2;
    if (opensToken) state_ = State::Token;
    return;
  }
  if (opensToken) Begin();
  if (keepQuotes_) Copy(ch);
  state_ = state_ == State::Quoted ? State::Token : State::Quoted;
}

void Splitter::OnComment(unsigned char ch) {
  switch (state_) {
    case State::Start:
      state_ = State::Comment;
      break;
    case State::Token:
      Close();
      state_ = State::Comment;
      break;
    case State::Separated:
      if (!PreviousSoft()) Empty();
      state_ = State::Comment;
      break;
    case State::Quoted:
      Copy(ch);
      break;
    case State::Comment:
      break;
  }
}

void Splitter::OnOther(unsigned char ch) {
  switch (state_) {
    case State::Start:
    case State::Separated:
      Begin();
      Copy(ch);
      state_ = State::Token;
      break;
    case State::Token:
    case State::Quoted:
      Copy(ch);
      break;
    case State::Comment:
      break;
  }
}

}  // namespace

namespace {

struct Span {
  const char* text;
  size_t length;
};

class Trimmer {
 public:
  explicit Trimmer(const char* trim) {
    if (trim == nullptr || (trim != VQE_TOK_TRIM_SPACES && *trim == '\0')) return;
    std::memset(trims_, 0, sizeof trims_);
    if (trim == VQE_TOK_TRIM_SPACES) {
      trims_[' '] = active_ = true;
      return;
    }
    ForEachChar(trim, [&](unsigned char ch) { trims_[ch] = active_ = true; });
  }

  Span operator()(const char* token) const {
    Span span{token, std::strlen(token)};
    if (!active_ || span.length == 0) return span;
    while (span.length > 0 && Trims(span.text[0])) {
      ++span.text;
      --span.length;
    }
    while (span.length > 0 && Trims(span.text[span.length - 1])) --span.length;
    return span;
  }

 private:
  bool Trims(char ch) const { return trims_[static_cast<unsigned char>(ch)]; }
  bool trims_[256];  // filled only when there is something to trim
  bool active_ = false;
};

// Visits the kept tokens in result order with their trimmed extent.
template <class Visit>
void ForEachKept(const Splitter& splitter, const Trimmer& trim, DWORD flags, Visit visit) {
  DWORD count = splitter.Count();
  for (DWORD k = 0; k < count; ++k) {
    DWORD index = (flags & VQE_TOK_REVERSE) ? count - 1 - k : k;
    Span span = trim(splitter.Token(index));
    if (span.length == 0 && (flags & VQE_TOK_DROP_EMPTY)) continue;
    visit(span);
  }
}

const char** EmptyArray() {
  const char** tokens = static_cast<const char**>(AllocOrThrow(sizeof(char*)));
  tokens[0] = nullptr;
  return tokens;
}

}  // namespace

const char** vqeStrTokAlloc(const char* lpszString, const char* lpszSeparators,
                            const char* lpszSoftSeparators, const char* lpszTrim,
                            const char* lpszIgnore, const char* lpszQuotes,
                            const char* lpszTerminators, DWORD dwFlags) {
  if (lpszString == nullptr || *lpszString == '\0') return EmptyArray();
  ClassTable table = BuildTable(lpszSeparators, lpszSoftSeparators, lpszIgnore, lpszQuotes,
                                lpszTerminators, dwFlags);
  Splitter splitter(lpszString, std::strlen(lpszString), table, dwFlags);
  splitter.Run();

  Trimmer trim(lpszTrim);
  size_t kept = 0, characters = 0;
  ForEachKept(splitter, trim, dwFlags, [&](Span span) {
    ++kept;
    characters += span.length + 1;
  });
  size_t pointerBytes = (kept + 1) * sizeof(char*);
  const char** tokens = static_cast<const char**>(AllocOrThrow(pointerBytes + characters));
  char* text = reinterpret_cast<char*>(tokens) + pointerBytes;
  size_t next = 0;
  ForEachKept(splitter, trim, dwFlags, [&](Span span) {
    std::memcpy(text, span.text, span.length);
    text[span.length] = '\0';
    tokens[next++] = text;
    text += span.length + 1;
  });
  tokens[next] = nullptr;
  return tokens;
}

const char** vqeStrTokFree(const char** tokens) {
  vqeMemFree(const_cast<char**>(tokens));
  return nullptr;
}
