#pragma once
// String helpers of the engine: the tokenizer, bounded formatting, path assembly, wildcard
// matching, byte sizes, the recursive file finder and numbered file sequences. Every result that
// is allocated comes from the engine allocator and is freed with it.
#include <cstdarg>
#include <cstdint>

#include "talvek/plat/api.h"
#include "talvek/plat/find_data.h"
#include "talvek/plat/win32.h"

// Tokenizer flags.
constexpr DWORD VQE_TOK_DROP_EMPTY = 1;     // leave out tokens that are empty after trimming
constexpr DWORD VQE_TOK_KEEP_QUOTES = 2;    // keep the quote characters in the tokens
constexpr DWORD VQE_TOK_COMMENTS = 4;       // the quote set holds comment characters instead
constexpr DWORD VQE_TOK_REVERSE = 8;        // return the tokens in reverse order

// The trim argument with all bits set: trim spaces only.
inline const char* const VQE_TOK_TRIM_SPACES = reinterpret_cast<const char*>(~uintptr_t{0});

// Splits a text into a null-terminated array of tokens held, with their texts, in one engine
// block; a null pointer stands for an empty set. Never returns null: an empty result is a
// block holding only the null pointer. Free it with vqeStrTokFree (or vqeMemFree).
TALVEK_API const char** vqeStrTokAlloc(const char* lpszString, const char* lpszSeparators,
                                       const char* lpszSoftSeparators = nullptr,
                                       const char* lpszTrim = nullptr,
                                       const char* lpszIgnore = nullptr,
                                       const char* lpszQuotes = nullptr,
                                       const char* lpszTerminators = nullptr, DWORD dwFlags = 0);
// Frees a token array (or any engine block); returns null.
TALVEK_API const char** vqeStrTokFree(const char** tokens);

// printf into a caller's buffer: at most size - 1 characters, always terminated; size 0 leaves
// the buffer untouched. Returns the buffer. "%p" prints the pointer's hexadecimal digits in
// capitals, zero-filled to the pointer's width.
TALVEK_API char* vqeStrFormat(DWORD size, char* buffer, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
TALVEK_API char* vqeStrVFormat(DWORD size, char* buffer, const char* format, va_list args);
// An upper bound of the formatted length, plus one for the terminator.
TALVEK_API DWORD vqeiMaxStrLen(const char* format, va_list args);

// Builds a path from the drive of the first source, the folder of the second, the file name of
// the third and the extension of the fourth (each a full path, or null for an empty part).
// With a null out the result is a new engine block the caller frees with vqeMemFree; otherwise
// out (at least MAX_PATH bytes) receives it and is returned.
TALVEK_API char* vqeStrMakePath(char* out, const char* drivePath, const char* folderPath,
                                const char* namePath, const char* extPath);

// 1 when the text matches the wildcard pattern ("*", "?", "[set]", "[!set]", ranges). In path
// mode "*", "?" and sets do not match "\\" or "/"; "\\" and "/" always match each other.
TALVEK_API int vqeStrMatch(const char* pattern, const char* text, int caseSensitive, int pathMode);

// Writes a byte count as "9.999 KB", "0.977 MB", "0.977 GB" (three significant places); returns
// the buffer, which must hold at least 16 characters.
TALVEK_API char* vqeiMTOA(char* buffer, DWORD bytes);

// The files of one unbroken numbered sequence (part1.dat, part2.dat, ...) found under the roots
// by the file patterns, in number order, as a token array; an empty array when they do not form
// such a sequence. Free it with vqeNumFilesFree.
TALVEK_API const char** vqeNumFilesAlloc(const char* roots, const char* files);
TALVEK_API const char** vqeNumFilesFree(const char** files);

// A recursive file finder driven by wildcard lists: roots to walk, file patterns to return,
// folders to return, folders to enter, and extra paths (search patterns) walked after the roots.
// Each list is split with the tokenization method (default: separated by ";" or ","); an empty
// (not null) root list stands for ".". The walk is depth first, entries in sorted order, entered
// folders listed after their contents; results are root + "\\" + folder + "\\" + name, without a
// leading ".\\".
class TALVEK_API vqeCPathFinder {
 public:
  // One open folder level.
  struct CStackCell {
    void* hSearch;              // the directory search (null when the folder could not be read)
    DWORD dwFolderLength;       // length of the current folder text before this level
    BOOL bPending;              // FindData holds an entry not judged yet
    WIN32_FIND_DATAA FindData;  // the current entry of this level
  };

  vqeCPathFinder(const char* roots, const char* files, const char* returnFolders = nullptr,
                 const char* enterFolders = nullptr, const char* extraPaths = nullptr);
  ~vqeCPathFinder();
  vqeCPathFinder(const vqeCPathFinder&) = delete;
  vqeCPathFinder& operator=(const vqeCPathFinder&) = delete;

  // Replaces the tokenizer arguments used to split the five lists; only before the first
  // FindNext.
  void SetTokenizationMethod(const char* separators, const char* softSeparators,
                             const char* trim, const char* ignore, const char* quotes,
                             const char* terminators, DWORD flags);
  // The next result, or null when the search is over; valid until the next call.
  const char* FindNext();
  // The find record of the last result's entry (null before the first result).
  const WIN32_FIND_DATAA* GetFindData() const;
  int GetNumFound() const { return m_iNumFound; }
  CStackCell* CurrentCell() const;

 private:
  enum List { kRoots, kFiles, kReturnFolders, kEnterFolders, kExtraPaths, kLists };
  struct Method {
    const char* separators;
    const char* softSeparators;
    const char* trim;
    const char* ignore;
    const char* quotes;
    const char* terminators;
    DWORD flags;
  };

  void SplitLists();
  bool StartNextTop();
  bool EnterLevel(const char* subFolder);
  const char* LeaveLevel();
  const char* NextFromLevel();
  bool ReadEntry(CStackCell& cell);
  const char* MakeResult(const char* name);
  bool MatchesAny(List list, const char* name) const;
  bool Push(CStackCell cell);

  char* m_lpszLists[kLists] = {};
  const char** m_lpTokens[kLists] = {};
  DWORD m_dwPhase = 0;
  DWORD m_dwReserved = 0;
  BOOL m_bDone = FALSE;
  int m_iNumFound = 0;
  const char** m_lpCurrent = nullptr;
  const char* m_lpszTop = nullptr;  // the root or extra path being walked
  char m_szFolder[MAX_PATH] = {};
  char m_szResult[MAX_PATH] = {};
  Method m_Method;
  CStackCell* m_lpStack = nullptr;
  DWORD m_dwDepth = 0;
  DWORD m_dwCapacity = 0;
  bool m_bSplit = false;
};
