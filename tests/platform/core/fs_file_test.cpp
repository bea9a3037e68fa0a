/*
 * Tests fs::File, the handle type of the platform layer. It opens with an OpenMode of read, write,
 * append, noFollow, disposition and share fields, then reads, writes, seeks, truncates and
 * duplicates. Share modes are checked between two handles on one file and end in
 * ERROR_SHARING_VIOLATION when they clash. Dispositions are checked against the last error the old
 * platform leaves, even on success. Fault points from TALVEK_FAIL make opens and writes fail on
 * demand, and handle calls on a closed File fail with ERROR_INVALID_HANDLE.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace {

using fs_test::ScratchDir;
using fs_test::ScopedEnv;
namespace fs = plat::fs;
using plat::err::GetLastError;

// A writing open that creates the file or truncates an existing one, shared by several tests.
constexpr fs::OpenMode kCreate{.write = true, .disposition = fs::Disposition::CreateAlways};

// Reads once into a 4096-byte buffer and trims it to the count read, so it returns at most 4096
// bytes from the current position.
std::string ReadAll(fs::File& file) {
  std::string out(4096, '\0');
  DWORD done = 0;
  EXPECT_TRUE(file.Read(out.data(), static_cast<DWORD>(out.size()), done));
  out.resize(done);
  return out;
}

// A short write counts as failure, not only a false return.
bool WriteText(fs::File& file, const std::string& text) {
  DWORD done = 0;
  return file.Write(text.data(), static_cast<DWORD>(text.size()), done) && done == text.size();
}

TEST(FsFile, WritesReadsSeeksAndTruncates) {
  ScratchDir dir;
  fs::File file;
  ASSERT_TRUE(file.Open(dir.Path("data.bin"), {.read = true, .write = true,
                                                .disposition = fs::Disposition::CreateNew}));
  // A successful open of a new file leaves the last error at ERROR_SUCCESS.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  ASSERT_TRUE(WriteText(file, "Hello, volume"));
  uint64_t position = 0, length = 0;
  // Trace: 13 bytes are written, and seeking to 7 reads volume. Seeking 6 back from the end lands
  // at 7, and truncating there leaves 7 bytes. Seeking 3 past the end reaches 10, and one byte
  // written there makes 11 bytes with three zeros between.
  ASSERT_TRUE(file.Seek(7, fs::Origin::Begin, &position));
  EXPECT_EQ(position, 7u);
  EXPECT_EQ(ReadAll(file), "volume");
  ASSERT_TRUE(file.Seek(-6, fs::Origin::End));
  ASSERT_TRUE(file.SetEndOfFile());  // cut back to the data start
  ASSERT_TRUE(file.Length(length));
  EXPECT_EQ(length, 7u);
  ASSERT_TRUE(file.Seek(3, fs::Origin::End));  // beyond the end: the gap reads as zeros
  ASSERT_TRUE(WriteText(file, "!"));
  file.Close();
  EXPECT_EQ(dir.Read("data.bin"), std::string("Hello, \0\0\0!", 11));
}

TEST(FsFile, SeekBeforeTheStartFails) {
  ScratchDir dir;
  dir.Write("f", "abc");
  fs::File file;
  ASSERT_TRUE(file.Open(dir.Path("f"), {}));
  ASSERT_TRUE(file.Seek(2, fs::Origin::Begin));
  // 2 - 3 would be -1, so the seek fails and the position stays at 2.
  EXPECT_FALSE(file.Seek(-3, fs::Origin::Current));
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(file.Position(), 2u);
}

TEST(FsFile, DispositionsBehaveAsTheOldPlatformsDo) {
  struct Case {
    const char* name;
    bool exists;
    fs::Disposition disposition;
    bool opens;
    DWORD error;
    const char* contentAfter;  // null: the file does not exist afterwards
  } cases[] = {
      {"open existing, missing", false, fs::Disposition::OpenExisting, false, 2, nullptr},
      {"open existing, present", true, fs::Disposition::OpenExisting, true, 0, "old"},
      {"create new, missing", false, fs::Disposition::CreateNew, true, 0, ""},
      {"create new, present", true, fs::Disposition::CreateNew, false, 80, "old"},
      {"create always, missing", false, fs::Disposition::CreateAlways, true, 0, ""},
      {"create always, present", true, fs::Disposition::CreateAlways, true, 183, ""},
      {"open always, missing", false, fs::Disposition::OpenAlways, true, 0, ""},
      {"open always, present", true, fs::Disposition::OpenAlways, true, 183, "old"},
      {"truncate existing, missing", false, fs::Disposition::TruncateExisting, false, 2, nullptr},
      {"truncate existing, present", true, fs::Disposition::TruncateExisting, true, 0, ""},
  };
  // The create-always and open-always rows that find the file still succeed but set 183, so a
  // caller can tell a reopened file from a new one. Refused rows keep the old content or create
  // nothing.
  for (const Case& c : cases) {
    ScratchDir dir;
    if (c.exists) dir.Write("f", "old");
    fs::File file;
    EXPECT_EQ(file.Open(dir.Path("f"), {.write = true, .disposition = c.disposition}), c.opens) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    file.Close();
    EXPECT_EQ(dir.Has("f"), c.contentAfter != nullptr) << c.name;
    if (c.contentAfter) {
      EXPECT_EQ(dir.Read("f"), c.contentAfter) << c.name;
    }
  }
}

TEST(FsFile, ShareModesConflictWithErrorThirtyTwo) {
  struct Case {
    const char* name;
    bool firstWrites;
    fs::Share first;
    bool secondWrites;
    fs::Share second;
    bool secondOpens;
  } cases[] = {
      {"two readers", false, fs::Share::DenyWrite, false, fs::Share::DenyWrite, true},
      {"writer while a reader reads", false, fs::Share::DenyWrite, true, fs::Share::Exclusive, false},
      {"reader while a writer writes", true, fs::Share::Exclusive, false, fs::Share::DenyWrite, false},
      {"two exclusive writers", true, fs::Share::Exclusive, true, fs::Share::Exclusive, false},
      {"writers denying writes", true, fs::Share::DenyWrite, true, fs::Share::DenyWrite, false},
      {"writer denying writes, then a reader", true, fs::Share::DenyWrite, false, fs::Share::DenyWrite, false},
      {"deny read, then a reader", false, fs::Share::DenyRead, false, fs::Share::DenyWrite, false},
      {"deny-none takes no lock", true, fs::Share::Exclusive, false, fs::Share::DenyNone, true},
      {"nor sees one", false, fs::Share::DenyNone, true, fs::Share::Exclusive, true},
  };
  ScratchDir dir;
  dir.Write("shared", "content");
  // One file serves every row. first and second close at the end of each iteration, so no row
  // carries a lock into the next.
  for (const Case& c : cases) {
    fs::File first, second;
    ASSERT_TRUE(first.Open(dir.Path("shared"), {.write = c.firstWrites, .share = c.first})) << c.name;
    // The second open uses upper case and reaches the same file.
    bool opened = second.Open(dir.Path("SHARED"), {.write = c.secondWrites, .share = c.second});
    EXPECT_EQ(opened, c.secondOpens) << c.name;
    if (!opened) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
  }
}

TEST(FsFile, ARefusedCreateLeavesTheHoldersDataAlone) {
  ScratchDir dir;
  dir.Write("volume.vol", "precious");
  fs::File reader, writer;
  ASSERT_TRUE(reader.Open(dir.Path("volume.vol"), {.share = fs::Share::DenyWrite}));
  // The refusal comes before any truncation, so the holder's data survives.
  EXPECT_FALSE(writer.Open(dir.Path("volume.vol"), {.write = true,
                                                   .disposition = fs::Disposition::CreateAlways,
                                                   .share = fs::Share::Exclusive}));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(dir.Read("volume.vol"), "precious");
}

TEST(FsFile, DuplicateMovesOnItsOwnAndKeepsTheLock) {
  ScratchDir dir;
  dir.Write("v", "0123456789");
  fs::File original, copy, other;
  ASSERT_TRUE(original.Open(dir.Path("v"), {.share = fs::Share::Exclusive}));
  ASSERT_TRUE(original.Seek(2, fs::Origin::Begin));
  // The copy starts at the original's position, 2, but seeks on its own: the original still reads
  // '2' after the copy moves to 8.
  ASSERT_TRUE(original.Duplicate(copy));
  EXPECT_EQ(copy.Position(), 2u);
  ASSERT_TRUE(copy.Seek(8, fs::Origin::Begin));
  char ch = 0;
  DWORD done = 0;
  ASSERT_TRUE(original.Read(&ch, 1, done));
  EXPECT_EQ(ch, '2');
  ASSERT_TRUE(copy.Read(&ch, 1, done));
  EXPECT_EQ(ch, '8');
  // The exclusive share lock outlives the original's close while the copy stays open.
  original.Close();
  EXPECT_FALSE(other.Open(dir.Path("v"), {.share = fs::Share::DenyWrite}));  // the copy holds it
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
}

TEST(FsFile, AppendWritesAtTheEnd) {
  ScratchDir dir;
  dir.Write("log", "one\n");
  fs::File file;
  ASSERT_TRUE(file.Open(dir.Path("log"), {.write = true, .append = true}));
  // Append ignores the seek, so the write lands after one\n and the position ends at 8, the new
  // end.
  ASSERT_TRUE(file.Seek(0, fs::Origin::Begin));
  ASSERT_TRUE(WriteText(file, "two\n"));
  EXPECT_EQ(file.Position(), 8u);
  file.Close();
  EXPECT_EQ(dir.Read("log"), "one\ntwo\n");
}

TEST(FsFile, NoFollowRefusesALinkInPlaceOfTheFile) {
  ScratchDir dir;
  dir.Write("target", "secret");
  ASSERT_EQ(symlink(dir.Path("target").c_str(), dir.Path("halvard.log").c_str()), 0);
  fs::File file;
  // noFollow refuses the link even with CreateAlways, so the target is never truncated.
  EXPECT_FALSE(file.Open(dir.Path("halvard.log"), {.write = true, .noFollow = true,
                                                  .disposition = fs::Disposition::CreateAlways}));
  EXPECT_EQ(dir.Read("target"), "secret");
}

TEST(FsFile, FoldersAndReadOnlyFilesAreRefused) {
  ScratchDir dir;
  dir.MakeDir("folder");
  dir.Write("ro", "keep");
  ASSERT_TRUE(fs::SetAttributes(dir.Path("ro"), FILE_ATTRIBUTE_READONLY));
  fs::File file;
  EXPECT_FALSE(file.Open(dir.Path("folder"), {}));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Refused even for root, who could write it: the attribute means what it meant.
  EXPECT_FALSE(file.Open(dir.Path("ro"), kCreate));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(dir.Read("ro"), "keep");
  EXPECT_TRUE(file.Open(dir.Path("ro"), {}));  // reading is fine
  EXPECT_FALSE(WriteText(file, "x"));          // through a read handle
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(file.SetEndOfFile());
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(FsFile, FaultPointsFailOpensAndWrites) {
  ScratchDir dir;
  dir.Write("f", "abc");
  fs::File file;
  {
    ScopedEnv fail("TALVEK_FAIL", "open-read");
    EXPECT_FALSE(file.Open(dir.Path("f"), {}));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // open-read fails only reading opens, so the writing open in the same block succeeds.
    EXPECT_TRUE(file.Open(dir.Path("g"), kCreate));  // writing opens are another point
  }
  {
    ScopedEnv fail("TALVEK_FAIL", "open-write");
    // The failed create leaves no file behind.
    EXPECT_FALSE(file.Open(dir.Path("h"), kCreate));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(dir.Has("h"));
  }
  ASSERT_TRUE(file.Open(dir.Path("f"), {.write = true}));
  ScopedEnv fail("TALVEK_FAIL", "write");
  // The injected write failure reports disk full and leaves the file's bytes as they were.
  EXPECT_FALSE(WriteText(file, "xyz"));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(dir.Read("f"), "abc");
}

TEST(FsFile, HandleOperationsOnAClosedFileFail) {
  fs::File file;
  char ch;
  // done starts at 7 to show that a failed Read sets it to zero.
  DWORD done = 7;
  EXPECT_FALSE(file.Read(&ch, 1, done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(file.Seek(0, fs::Origin::End));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
