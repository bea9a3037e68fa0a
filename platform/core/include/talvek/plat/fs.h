#pragma once
// Files and folders with the old platform's semantics on a Linux file system.
//
// Paths: every function takes "\" and "/" alike and hands "/" to the OS. Names are CP1250 text
// (converted to UTF-8 at the OS edge, and back for names that come from the OS). A leading
// drive letter ("C:") never reaches the OS: the call fails with ERROR_PATH_NOT_FOUND. A name
// that exists is found whatever its case (Resolve).
//
// Errors: a failing call returns false (or the documented failure value) and sets the thread's
// last error (plat::err::GetLastError) in the old numbering. Every create, write, delete, rename
// and attribute change is first checked with plat::env::WriteAllowed (error 5 when refused).
//
// Fault points (TALVEK_FAIL): "open-read", "open-write" (ERROR_ACCESS_DENIED), "write"
// (ERROR_DISK_FULL), "mkdir" (ERROR_ACCESS_DENIED).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::fs {

// ---- Paths -------------------------------------------------------------------------------

// True for "\..." and "/..." (and for a drive form "X:...", which is absolute to the old
// platform even though it cannot be opened here).
TALVEK_API bool IsAbsolute(std::string_view path);
// True when the path starts with a drive letter and a colon.
TALVEK_API bool HasDriveLetter(std::string_view path);
TALVEK_API bool IsSeparator(char ch);

// The path with "/" separators in which every existing component has the spelling it has on
// disk. A component that does not exist exactly is matched without regard to case (CP1250
// folding); of several matches the one first in byte order wins, so the answer never depends on
// the directory's order. From the first missing component on, the given spelling is kept, so a
// new file is created as named. "." and ".." are kept as they are. Relative paths stay relative.
// Empty string (error 3) for an empty path or a drive letter.
TALVEK_API std::string Resolve(std::string_view path);

// The absolute form of the path, lexically: made absolute against the current folder, "." and
// ".." collapsed, separators unified to "/", a trailing separator kept; symbolic links are not
// followed and nothing needs to exist. Empty string with ERROR_FILENAME_EXCED_RANGE (206) when
// the result does not fit a MAX_PATH buffer (259 characters and the terminator), and with
// ERROR_PATH_NOT_FOUND for a drive letter.
TALVEK_API std::string FullPath(std::string_view path);

// The short form of an existing path: the resolved path itself (there are no short names).
// Empty string and the error when the path does not exist.
TALVEK_API std::string ShortPath(std::string_view path);

// Whether a path names a ".." component.
TALVEK_API bool HasParentComponent(std::string_view path);
// Whether `path` is `folder` itself or lies below it, both as written (no ".." in `path`) and
// on disk: every existing folder on the way is followed through symbolic links and must stay
// inside the folder's real place. The last component itself is not followed, so a symbolic link
// there is judged (and removed) as the link.
TALVEK_API bool IsInsideFolder(const std::string& folder, const std::string& path);
TALVEK_API bool IsStrictlyInsideFolder(const std::string& folder, const std::string& path);

// ---- Times -------------------------------------------------------------------------------

// FILETIME counts 100 ns intervals since 1601-01-01 UTC.
TALVEK_API FILETIME ToFileTime(int64_t unixSeconds, uint32_t nanoseconds = 0);
TALVEK_API int64_t UnixSeconds(const FILETIME& time);
TALVEK_API uint32_t Nanoseconds(const FILETIME& time);
TALVEK_API uint64_t FileTimeValue(const FILETIME& time);
TALVEK_API FILETIME FileTimeFromValue(uint64_t value);
// UTC <-> local time of the TZ in force, with the offset in force at that instant.
TALVEK_API FILETIME FileTimeToLocal(const FILETIME& utc);
TALVEK_API FILETIME LocalToFileTime(const FILETIME& local);

struct FileTimes {
  FILETIME creation{};  // the birth time where the file system records one, else last write
  FILETIME lastAccess{};
  FILETIME lastWrite{};
};

TALVEK_API bool GetFileTimes(std::string_view path, FileTimes& times);
// Null leaves that time unchanged. The creation time cannot be set on Linux and is ignored.
TALVEK_API bool SetFileTimes(std::string_view path, const FILETIME* creation,
                             const FILETIME* lastAccess, const FILETIME* lastWrite);

// ---- Attributes --------------------------------------------------------------------------

// FILE_ATTRIBUTE_* bits: read-only from the owner's write permission, hidden and system from
// the extended attribute "user.talvek.dosattr", directory from the file type, archive for every
// regular file, NORMAL when no other bit applies. INVALID_FILE_ATTRIBUTES on failure.
TALVEK_API DWORD GetAttributes(std::string_view path);
// Read-only set clears every write permission, cleared gives the owner write permission back;
// hidden and system go to the extended attribute (dropped silently where the file system has
// none). Directory, archive and normal carry no state of their own.
TALVEK_API bool SetAttributes(std::string_view path, DWORD attributes);

// Lets everyone who may read the file also run it. Files copied out of volumes keep no
// permissions, so the installer gives them to the programs it copies.
TALVEK_API bool MakeExecutable(std::string_view path);

// ---- Information and enumeration ----------------------------------------------------------

struct FileInfo {
  DWORD attributes = 0;
  FILETIME creation{};
  FILETIME lastAccess{};
  FILETIME lastWrite{};
  uint64_t size = 0;
  std::string name;  // the name on disk (last component), CP1250

  DWORD SizeHigh() const { return static_cast<DWORD>(size >> 32); }
  DWORD SizeLow() const { return static_cast<DWORD>(size); }
  bool IsDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// Attributes, times and size of one existing file or folder.
TALVEK_API bool GetFileInfo(std::string_view path, FileInfo& info);

// Whether `name` matches `pattern` by the old platform's wildcard rules: "*" any run of
// characters, "?" one character, compared without regard to case. As there: "*.*" matches every
// name (with or without a dot); a "?" meets a dot or the end of the name by matching nothing;
// a "." before "*", "?" or the end of the pattern also matches the end of a dotless name ("x.*"
// and "x." match "x"); a "*" before a "." stops at the name's last dot ("*." matches only
// dotless names).
TALVEK_API bool WildcardMatch(std::string_view pattern, std::string_view name);
TALVEK_API bool HasWildcards(std::string_view text);

// The entries of folder `dir` whose names match `pattern`, sorted by their case-folded names
// (then by bytes), so the order never depends on the file system. "." and ".." come first, as
// the old platform reports them for every folder but the root; callers that walk trees skip
// them. A pattern without wildcards names one entry and is resolved as Resolve does.
// False with ERROR_PATH_NOT_FOUND when `dir` is not a folder; an empty, successful result when
// nothing matches.
TALVEK_API bool Find(std::string_view dir, std::string_view pattern, std::vector<FileInfo>& found);

// FindFirstFile / FindNextFile in one object: First(path with pattern in its last component)
// fails with ERROR_FILE_NOT_FOUND when nothing matches; Next fails with ERROR_NO_MORE_FILES.
class TALVEK_API Finder {
 public:
  bool First(std::string_view pathPattern, FileInfo& info);
  bool Next(FileInfo& info);
  void Close();

 private:
  std::vector<FileInfo> entries_;
  size_t next_ = 0;
};

// A file or folder of that name exists. One trailing separator is ignored; with wildcards in
// the last component, true when Find gives at least one entry. Empty: false.
TALVEK_API bool Exists(std::string_view path);
TALVEK_API bool IsDirectory(std::string_view path);

// ---- Folders -----------------------------------------------------------------------------

// mkdir 0755; ERROR_ALREADY_EXISTS (183) when the name exists.
TALVEK_API bool CreateDirectory(std::string_view path);
// Creates every missing folder of the path and calls `created` with the path of each one it
// made, outermost first. An existing path creates nothing and succeeds. The current folder is
// never changed.
TALVEK_API bool CreateDirectoryTree(std::string_view path,
                                    const std::function<void(const std::string&)>& created = {});
// Removes an empty folder; ERROR_DIR_NOT_EMPTY (145) otherwise.
TALVEK_API bool RemoveDirectory(std::string_view path);
TALVEK_API bool SetCurrentDirectory(std::string_view path);
// The current folder (CP1250); empty string when it cannot be read.
TALVEK_API std::string GetCurrentDirectory();

// The "Windows" folder (<state>/windows) and its "system" folder, created on first use.
TALVEK_API std::string WindowsDirectory();
TALVEK_API std::string SystemDirectory();

// ---- Whole files -------------------------------------------------------------------------

// Copies atomically: the data goes to a temporary file in the destination folder, which then
// replaces the destination in one rename, so a half-copied file never replaces a good one. The
// copy keeps the source's permissions, last-write and last-access times and hidden/system bits.
// `failIfExists` fails with ERROR_FILE_EXISTS (80) when the destination exists. A read-only
// destination fails with 5; a source or destination locked by another open fails with 32.
TALVEK_API bool CopyFile(std::string_view source, std::string_view destination, bool failIfExists);
// Renames a file or folder; ERROR_ALREADY_EXISTS (183) when the destination exists unless
// `replaceExisting`; ERROR_NOT_SAME_DEVICE (17) across file systems.
TALVEK_API bool MoveFile(std::string_view source, std::string_view destination,
                         bool replaceExisting = false);
// Deletes a file. A folder or a read-only file fails with 5; a file locked by another open
// (any share mode but "deny none") fails with 32.
TALVEK_API bool DeleteFile(std::string_view path);

// GetTempFileName: with unique = 0, creates a new empty file "<dir>/<prefix><XXXX>.TMP" (the
// first three characters of the prefix, four hex digits) and returns the number used; with a
// non-zero unique, only builds the name. 0 on failure. `name` receives the path.
TALVEK_API UINT TempFileName(std::string_view dir, std::string_view prefix, UINT unique,
                             std::string& name);

// Bytes available to this user on the file system holding the existing path, saturated at
// 0xFFFFFFFF; TALVEK_DISKFREE_BYTES=<n> answers n instead (saturated too). 0 on failure.
TALVEK_API DWORD DiskFree(std::string_view path);

// ---- Open files --------------------------------------------------------------------------

// What an open lets others do, kept among our own programs with advisory flock locks: a reading
// open that denies writing takes a shared lock; an open that writes and denies writing, or that
// denies reading, takes an exclusive lock; deny-none takes none. An open whose lock conflicts
// with another open's lock fails with ERROR_SHARING_VIOLATION (32): readers that deny writing
// share the file, while a writer that denies writing or an exclusive open excludes every other
// locked open. Opens without a lock (and programs that are not ours) are not seen.
enum class Share {
  DenyNone,   // no lock at all
  DenyWrite,  // shared lock for reading, exclusive for writing
  DenyRead,   // exclusive lock
  Exclusive,  // exclusive lock
};

enum class Disposition {
  OpenExisting,      // fails when missing
  CreateNew,         // fails with ERROR_FILE_EXISTS when present
  CreateAlways,      // creates or empties
  OpenAlways,        // opens or creates
  TruncateExisting,  // empties; fails when missing
};

struct OpenMode {
  bool read = true;
  bool write = false;
  bool append = false;    // every write goes to the end of the file
  bool noFollow = false;  // refuse a symbolic link as the last component
  Disposition disposition = Disposition::OpenExisting;
  Share share = Share::DenyNone;
  uint32_t permissions = 0644;  // of a file this open creates (the umask applies)
};

enum class Origin { Begin, Current, End };

// An open file. All reads and writes go through pread/pwrite at the object's own position, so a
// duplicate moves independently of the original while sharing its lock.
class TALVEK_API File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opening a folder fails with 5, a read-only file for writing fails with 5. On success the
  // last error is 0, or ERROR_ALREADY_EXISTS when CreateAlways/OpenAlways found the file.
  bool Open(std::string_view path, const OpenMode& mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // The resolved path the file was opened by (CP1250).
  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_; }

  // Reads up to `bytes`; `done` < `bytes` only at the end of the file.
  bool Read(void* buffer, DWORD bytes, DWORD& done);
  bool Write(const void* data, DWORD bytes, DWORD& done);
  // Moves the position; a position before the start fails with ERROR_NEGATIVE_SEEK (131).
  bool Seek(int64_t distance, Origin origin, uint64_t* position = nullptr);
  uint64_t Position() const { return position_; }
  bool Length(uint64_t& length) const;
  // Cuts (or extends with zeros) the file at the current position.
  bool SetEndOfFile();
  bool Flush();
  // A second handle to the same open file, starting at this one's position.
  bool Duplicate(File& copy) const;

  bool GetTimes(FileTimes& times) const;
  bool SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

 private:
  int fd_ = -1;
  uint64_t position_ = 0;
  bool append_ = false;
  std::string path_;
};

}  // namespace plat::fs
