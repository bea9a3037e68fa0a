/*
 * Tests the error layer. FromErrno turns an errno value into the old numbered codes, using two
 * flags to split cases that errno alone cannot tell apart, and the last error is kept per thread.
 * LastErrorText takes its message from the system's errno text or from the code's own text.
 * FaultInjected reads TALVEK_FAIL as a list of named fault points.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace {

namespace err = plat::err;

TEST(Errors, ErrnoMapsToTheOldNumbering) {
  struct Case {
    int error;
    bool parentMissing, directory;
    DWORD code;
  } cases[] = {
      {0, false, false, ERROR_SUCCESS},
      {ENOENT, false, false, 2},       {ENOENT, true, false, 3},
      {ENOTDIR, false, false, 3},      {EMFILE, false, false, 4},
      {ENFILE, false, false, 4},       {EACCES, false, false, 5},
      {EPERM, false, false, 5},        {EISDIR, false, false, 5},
      {ENOMEM, false, false, 14},      {EXDEV, false, false, 17},
      {EWOULDBLOCK, false, false, 32}, {ETXTBSY, false, false, 32},
      {EBUSY, false, false, 32},       {ENOSPC, false, false, 112},
      {EDQUOT, false, false, 112},     {EEXIST, false, false, 80},
      {EEXIST, false, true, 183},      {EROFS, false, false, 19},
      {ENOTEMPTY, false, false, 145},  {ENAMETOOLONG, false, false, 206},
      {EIO, false, false, 31},         {ELOOP, false, false, 31},
  };
  // ENOENT maps to a missing file unless the parent is missing, and EEXIST gives a different code
  // when a folder is involved. Several errno values share one code, such as EMFILE and ENFILE.
  for (const Case& c : cases)
    EXPECT_EQ(err::FromErrno(c.error, c.parentMissing, c.directory), c.code) << "errno " << c.error;
}

TEST(Errors, MissingLeafAndMissingFolderDiffer) {
  fs_test::ScratchDir dir;
  plat::fs::File file;
  EXPECT_FALSE(file.Open(dir.Path("none.txt"), {}));
  EXPECT_EQ(err::GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(file.Open(dir.Path("none/none.txt"), {}));
  EXPECT_EQ(err::GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Errors, LastErrorBelongsToItsThread) {
  err::SetLastError(ERROR_SHARING_VIOLATION);
  DWORD seenByOther = 1234;
  // A new thread starts at ERROR_SUCCESS, and its own SetLastError never reaches the main thread.
  std::thread other([&] {
    seenByOther = err::GetLastError();
    err::SetLastError(ERROR_DISK_FULL);
  });
  other.join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(err::GetLastError(), ERROR_SHARING_VIOLATION);
}

TEST(Errors, TextComesFromTheSystemErrorOrTheCode) {
  // Set from errno, the text is the system's errno message. Set as a code, it is the code's own
  // message. An unknown code gets a generic text carrying its number.
  err::SetFromErrno(ENOENT);
  EXPECT_EQ(err::GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(err::LastErrorText(), "No such file or directory");
  err::SetLastError(ERROR_SHARING_VIOLATION);
  EXPECT_EQ(err::LastErrorText(),
            "The process cannot access the file because it is being used by another process.");
  EXPECT_EQ(err::ErrorText(99999), "Unknown error 99999.");
}

TEST(Errors, FaultPointsAreReadFromTheEnvironment) {
  {
    // Entries are comma-separated with the spaces around them ignored, and they match whole names:
    // open does not match open-read, and the empty name matches nothing.
    fs_test::ScopedEnv fail("TALVEK_FAIL", "spawn, open-read ,mkdir");
    EXPECT_TRUE(err::FaultInjected("open-read"));
    EXPECT_TRUE(err::FaultInjected("mkdir"));
    EXPECT_TRUE(err::FaultInjected("spawn"));
    EXPECT_FALSE(err::FaultInjected("open"));
    EXPECT_FALSE(err::FaultInjected(""));
  }
  // ScopedEnv restores the environment on leaving the block, so the fault point is gone.
  EXPECT_FALSE(err::FaultInjected("open-read"));
}

}  // namespace
