/*
 * Checks how the platform layer maps Unix file metadata onto the old Windows-style calls. FILETIME
 * values are 100-nanosecond counts converted to and from seconds plus nanoseconds, and local-time
 * conversion follows TZ at the given instant. Times are set by path or through an open File, and
 * read back with GetFileTimes or File::GetTimes. Attributes come from the file type and the write
 * permission, while the hidden and system bits live in a user extended attribute when the file
 * system takes one. Paths are found case-insensitively, and GetFileInfo reports the name as
 * stored.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace {

using fs_test::ScratchDir;
using fs_test::ScopedEnv;
namespace fs = plat::fs;
using plat::err::GetLastError;

// Compares through FileTimeValue so that both 32-bit halves count.
bool SameTime(const FILETIME& a, const FILETIME& b) {
  return fs::FileTimeValue(a) == fs::FileTimeValue(b);
}

TEST(FsTimes, FileTimeCountsHundredNanosecondsSince1601) {
  struct Case {
    int64_t seconds;
    uint32_t nanoseconds;
    uint64_t value;
  } cases[] = {
      {0, 0, 116444736000000000ull},             // 1970-01-01
      {946684800, 0, 125911584000000000ull},     // 2000-01-01
      {946684800, 1234567, 125911584000012345ull},  // below 100 ns is dropped
      {-11644473600LL, 0, 0},                    // 1601-01-01
      {-11644473601LL, 0, 0},                    // earlier: the earliest FILETIME
  };
  // Worked case: 1234567 ns is 12345 hundreds plus 67 ns, so the 67 are dropped and the value ends
  // in 12345. Instants before the epoch of the count clamp to 0. The halves must be the low and
  // high 32 bits of the value.
  for (const Case& c : cases) {
    FILETIME ft = fs::ToFileTime(c.seconds, c.nanoseconds);
    EXPECT_EQ(fs::FileTimeValue(ft), c.value) << c.seconds;
    EXPECT_EQ(ft.dwLowDateTime, static_cast<DWORD>(c.value));
    EXPECT_EQ(ft.dwHighDateTime, static_cast<DWORD>(c.value >> 32));
  }
  // 123456700 ns is a whole number of 100 ns units, so seconds and nanoseconds come back
  // unchanged.
  FILETIME ft = fs::ToFileTime(946684800, 123456700);
  EXPECT_EQ(fs::UnixSeconds(ft), 946684800);
  EXPECT_EQ(fs::Nanoseconds(ft), 123456700u);
}

TEST(FsTimes, LocalTimeFollowsTheZoneAtThatInstant) {
  // The POSIX TZ rule gives one hour east of UTC in winter and two in summer, matching the +3600
  // and +7200 expected below. ScopedEnv limits it to this test.
  ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const FILETIME winter = fs::ToFileTime(946684800);  // 2000-01-01 00:00 UTC
  const FILETIME summer = fs::ToFileTime(962409600);  // 2000-07-01 00:00 UTC
  EXPECT_EQ(fs::UnixSeconds(fs::FileTimeToLocal(winter)), 946684800 + 3600);
  EXPECT_EQ(fs::UnixSeconds(fs::FileTimeToLocal(summer)), 962409600 + 7200);
  // Converting to local and back returns the same instant on both sides of the daylight-saving
  // change.
  for (const FILETIME& t : {winter, summer})
    EXPECT_TRUE(SameTime(fs::LocalToFileTime(fs::FileTimeToLocal(t)), t));
}

TEST(FsTimes, AccessAndWriteTimesRoundTripExactly) {
  ScratchDir dir;
  dir.Write("Copied.dat", "x");
  const FILETIME access = fs::ToFileTime(981173106, 123456700);  // 2001-02-03 04:05:06.1234567
  const FILETIME write = fs::ToFileTime(920365507, 500000000);   // 1999-03-02 09:05:07.5
  const FILETIME creation = fs::ToFileTime(0);
  // The upper- and lower-case paths both reach the file written as Copied.dat.
  ASSERT_TRUE(fs::SetFileTimes(dir.Path("COPIED.DAT"), &creation, &access, &write));
  fs::FileTimes times;
  ASSERT_TRUE(fs::GetFileTimes(dir.Path("copied.dat"), times));
  EXPECT_TRUE(SameTime(times.lastAccess, access));
  EXPECT_TRUE(SameTime(times.lastWrite, write));
  EXPECT_EQ(fs::UnixSeconds(times.lastWrite), 920365507);  // what the uninstaller compares
  EXPECT_FALSE(SameTime(times.creation, creation));       // creation cannot be set here

  const FILETIME later = fs::ToFileTime(1000000000);
  // Null pointers leave those times as they were; only the write time moves.
  ASSERT_TRUE(fs::SetFileTimes(dir.Path("copied.dat"), nullptr, nullptr, &later));
  ASSERT_TRUE(fs::GetFileTimes(dir.Path("copied.dat"), times));
  EXPECT_TRUE(SameTime(times.lastAccess, access));  // null left it alone
  EXPECT_TRUE(SameTime(times.lastWrite, later));
}

TEST(FsTimes, OpenFilesSetAndReadTheirTimes) {
  ScratchDir dir;
  fs::File file;
  ASSERT_TRUE(file.Open(dir.Path("v.vol"), {.write = true, .disposition = fs::Disposition::CreateNew}));
  const FILETIME header = fs::ToFileTime(915148800);  // 1999-01-01
  // Times set through the open handle, with creation passed as null, read back through the same
  // handle.
  ASSERT_TRUE(file.SetTimes(nullptr, &header, &header));
  fs::FileTimes times;
  ASSERT_TRUE(file.GetTimes(times));
  EXPECT_TRUE(SameTime(times.lastWrite, header));
  file.Close();
  EXPECT_FALSE(fs::GetFileTimes(dir.Path("none"), times));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Probes with a throwaway user attribute. False means this file system takes no extended
// attributes, and the test then expects hidden and system to be lost.
bool ExtendedAttributesWork(const std::string& path) {
  return setxattr(path.c_str(), "user.talvek.probe", "1", 1, 0) == 0;
}

TEST(FsAttributes, ReportTheOldBitsFromModeAndType) {
  ScratchDir dir;
  dir.Write("file.txt", "x");
  dir.Write(".hidden-looking", "x");
  dir.MakeDir("folder");
  ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0644), 0);
  // Every regular file reports the archive bit, and a leading dot does not make a file hidden.
  EXPECT_EQ(fs::GetAttributes(dir.Path("FILE.TXT")), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(fs::GetAttributes(dir.Path(".hidden-looking")), FILE_ATTRIBUTE_ARCHIVE);  // not hidden
  EXPECT_EQ(fs::GetAttributes(dir.Path("folder")), FILE_ATTRIBUTE_DIRECTORY);
  // A FIFO is neither a file nor a folder, so the result falls back to the normal bit.
  EXPECT_EQ(fs::GetAttributes(dir.Path("pipe")), FILE_ATTRIBUTE_NORMAL);  // no other bit applies
  EXPECT_EQ(fs::GetAttributes(dir.Path("missing")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FsAttributes, ReadOnlyIsTheWritePermission) {
  ScratchDir dir;
  dir.Write("game.exe", "x");
  // Worked numbers: read-only clears every write bit, 0775 & ~0222 = 0555. Clearing it later
  // restores only the owner's write bit, giving 0755 rather than the first 0775.
  chmod(dir.Path("game.exe").c_str(), 0775);
  ASSERT_TRUE(fs::SetAttributes(dir.Path("GAME.EXE"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("game.exe").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0555u);
  EXPECT_EQ(fs::GetAttributes(dir.Path("game.exe")), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_TRUE(fs::SetAttributes(dir.Path("game.exe"), FILE_ATTRIBUTE_NORMAL));
  ASSERT_EQ(stat(dir.Path("game.exe").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(fs::GetAttributes(dir.Path("game.exe")), FILE_ATTRIBUTE_ARCHIVE);
}

TEST(FsAttributes, HiddenAndSystemLiveInAnExtendedAttribute) {
  ScratchDir dir;
  dir.Write("shared.dll", "x");
  const bool supported = ExtendedAttributesWork(dir.Path("shared.dll"));
  ASSERT_TRUE(fs::SetAttributes(dir.Path("shared.dll"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  DWORD attributes = fs::GetAttributes(dir.Path("shared.dll"));
  if (supported) {
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // The stored byte is the hidden and system bits ORed together. Setting system alone rewrites
    // it, and setting zero removes the attribute instead of storing a zero byte.
    unsigned char stored = 0;
    ASSERT_EQ(getxattr(dir.Path("shared.dll").c_str(), "user.talvek.dosattr", &stored, 1), 1);
    EXPECT_EQ(stored, 0x06);
  } else {
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);  // dropped silently
  }
  ASSERT_TRUE(fs::SetAttributes(dir.Path("shared.dll"), FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(fs::GetAttributes(dir.Path("shared.dll")),
            FILE_ATTRIBUTE_ARCHIVE | (supported ? FILE_ATTRIBUTE_SYSTEM : 0));
  ASSERT_TRUE(fs::SetAttributes(dir.Path("shared.dll"), 0));
  EXPECT_EQ(fs::GetAttributes(dir.Path("shared.dll")), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(getxattr(dir.Path("shared.dll").c_str(), "user.talvek.dosattr", nullptr, 0), -1);
}

TEST(FsAttributes, InfoGivesSizeAndName) {
  ScratchDir dir;
  dir.Write("Level_Bin", std::string(300, 'x'));
  fs::FileInfo info;
  // Found in lower case but reported under the stored name. SizeLow and SizeHigh split the 64-bit
  // size, here 300 and 0.
  ASSERT_TRUE(fs::GetFileInfo(dir.Path("level_bin"), info));
  EXPECT_EQ(info.name, "Level_Bin");
  EXPECT_EQ(info.size, 300u);
  EXPECT_EQ(info.SizeLow(), 300u);
  EXPECT_EQ(info.SizeHigh(), 0u);
  EXPECT_FALSE(info.IsDirectory());
  // INVALID_FILE_ATTRIBUTES is rejected as a parameter rather than applied as a mask.
  EXPECT_FALSE(fs::SetAttributes(dir.Path("level_bin"), INVALID_FILE_ATTRIBUTES));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
