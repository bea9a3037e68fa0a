/*
 * Checks how the file layer maps Windows-style paths onto the case-sensitive disk. Resolve swaps
 * in the on-disk spelling of a case-insensitive match for each component and keeps unmatched
 * components as asked. FullPath, IsAbsolute and HasDriveLetter work on the text alone. Files are
 * written behind the layer's back through ScratchDir, so every expectation is checked against what
 * is really there. Tests that change the current folder restore it before they end.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"

namespace {

using fs_test::ScratchDir;
namespace fs = plat::fs;

TEST(FsResolve, FindsExistingNamesWhateverTheirCase) {
  ScratchDir dir;
  dir.Write("Data/Levels/Level1.TXT", "x");
  // Backslashes and slashes may mix. The answer uses slashes and the stored case of every
  // component.
  EXPECT_EQ(fs::Resolve(dir.Path() + "\\DATA\\levels\\LEVEL1.txt"), dir.Path("Data/Levels/Level1.TXT"));
  EXPECT_EQ(fs::Resolve(dir.Path() + "/data\\LEVELS/level1.txt"), dir.Path("Data/Levels/Level1.TXT"));
  // The upper-cased form of a stored install path still names the same folder.
  std::string upper = dir.Path("Data/Levels");
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(fs::Resolve(upper), dir.Path("Data/Levels"));
}

// Upper-case letters sort first in byte order. For README.TXT none of the three names is exact,
// and README.txt beats ReadMe.txt because 'E' comes before 'e'.
TEST(FsResolve, ExactNameWinsAndOtherwiseTheFirstInByteOrder) {
  ScratchDir dir;
  // Created in an order unrelated to the expected answer.
  for (const char* name : {"readme.TXT", "ReadMe.txt", "README.txt"}) dir.Write(name, name);
  EXPECT_EQ(fs::Resolve(dir.Path("README.TXT")), dir.Path("README.txt"));
  EXPECT_EQ(fs::Resolve(dir.Path("ReadMe.txt")), dir.Path("ReadMe.txt"));
  EXPECT_EQ(fs::Resolve(dir.Path("readme.TXT")), dir.Path("readme.TXT"));
  // Asking again after a spelling that sorts first appears gives the new first match.
  dir.Write("README.TXT.bak", "");
  dir.Write("README.TXT", "");
  EXPECT_EQ(fs::Resolve(dir.Path("readme.txt")), dir.Path("README.TXT"));
}

TEST(FsResolve, MissingComponentsKeepTheirSpelling) {
  ScratchDir dir;
  dir.MakeDir("Data");
  EXPECT_EQ(fs::Resolve(dir.Path() + "\\DATA\\NewDir\\File.Txt"), dir.Path("Data/NewDir/File.Txt"));
  EXPECT_EQ(fs::Resolve(dir.Path() + "\\DATA\\"), dir.Path("Data/"));  // trailing separator kept
  // "." and ".." are kept as written, and each real component is still resolved where it stands.
  EXPECT_EQ(fs::Resolve(dir.Path() + "/data/../DATA/./x"), dir.Path("Data/../Data/./x"));
}

TEST(FsResolve, FoldsPolishLettersOfTheAnsiCodePage) {
  ScratchDir dir;
  dir.Write("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.txt", "");  // "Zażółć.txt" as UTF-8 on disk
  std::string asked = dir.Path("ZA\xAF\xD3\xA3\xC6.TXT");      // "ZAŻÓŁĆ.TXT" in CP1250
  // The answer comes back in the code page rather than as the UTF-8 bytes on disk.
  EXPECT_EQ(fs::Resolve(asked), dir.Path("Za\xBF\xF3\xB3\xE6.txt"));
  EXPECT_TRUE(fs::Exists(asked));
}

TEST(FsResolve, SeesFilesOthersCreateAfterAnEarlierLookup) {
  ScratchDir dir;
  // A missing name comes back as asked. Each later call reads the folder again, so first the new
  // file and then its replacement are found.
  EXPECT_EQ(fs::Resolve(dir.Path("NOTES.TXT")), dir.Path("NOTES.TXT"));
  dir.Write("notes.txt", "");  // behind the layer's back
  EXPECT_EQ(fs::Resolve(dir.Path("NOTES.TXT")), dir.Path("notes.txt"));
  std::filesystem::remove(dir.Path("notes.txt"));
  dir.Write("Notes.txt", "");
  EXPECT_EQ(fs::Resolve(dir.Path("NOTES.TXT")), dir.Path("Notes.txt"));
}

TEST(FsResolve, RelativePathsResolveAgainstTheCurrentFolder) {
  ScratchDir dir;
  dir.Write("Sub/Logo.AVI", "");
  std::string before = fs::GetCurrentDirectory();
  ASSERT_TRUE(fs::SetCurrentDirectory(dir.Path() + "\\SUB"));
  EXPECT_EQ(fs::GetCurrentDirectory(), dir.Path("Sub"));
  // A relative input gives a relative answer. FullPath instead joins it to the current folder
  // without fixing case.
  EXPECT_EQ(fs::Resolve("logo.avi"), "Logo.AVI");
  EXPECT_EQ(fs::Resolve("..\\sub\\LOGO.avi"), "../Sub/Logo.AVI");
  EXPECT_EQ(fs::FullPath("logo.avi"), dir.Path("Sub/logo.avi"));
  ASSERT_TRUE(fs::SetCurrentDirectory(before));
}

TEST(FsResolve, DriveLettersNeverReachTheSystem) {
  ScratchDir dir;
  const std::string withDrive = "C:" + dir.Path() + "\\x.txt";
  // Resolve returns empty for a drive-letter path. Open and mkdir are refused with the same error,
  // and the empty listing shows nothing was made.
  EXPECT_EQ(fs::Resolve(withDrive), "");
  EXPECT_EQ(plat::err::GetLastError(), ERROR_PATH_NOT_FOUND);
  fs::File file;
  EXPECT_FALSE(file.Open(withDrive, {.write = true, .disposition = fs::Disposition::CreateAlways}));
  EXPECT_EQ(plat::err::GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fs::CreateDirectory("d:\\games"));
  EXPECT_EQ(plat::err::GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fs::Exists("c:\\"));
  EXPECT_EQ(fs::FullPath("C:\\x"), "");
  EXPECT_EQ(plat::err::GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(dir.List().empty());
}

TEST(FsPath, IsAbsoluteAcceptsBothSeparatorsAndDrives) {
  struct Case {
    const char* path;
    bool absolute;
  } cases[] = {{"\\x", true}, {"/x", true}, {"C:\\x", true}, {"c:x", true},
               {"x\\y", false}, {"", false}, {".\\x", false}, {"x:", true}};
  for (const Case& c : cases) EXPECT_EQ(fs::IsAbsolute(c.path), c.absolute) << c.path;
  EXPECT_TRUE(fs::HasDriveLetter("x:"));
  EXPECT_FALSE(fs::HasDriveLetter("1:\\x"));
  EXPECT_FALSE(fs::HasDriveLetter("/C:"));
}

TEST(FsPath, FullPathIsLexical) {
  const std::string cwd = fs::GetCurrentDirectory();
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"a\\b\\..\\c", cwd + "/a/c"},
      {"/x/./y//z/", "/x/y/z/"},
      {"\\x\\..\\..\\y", "/y"},
      {"/", "/"},
      {".", cwd},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::FullPath(c.path), c.expected) << c.path;
  // An empty path is an error rather than the current folder.
  EXPECT_EQ(fs::FullPath(""), "");
  EXPECT_EQ(plat::err::GetLastError(), ERROR_INVALID_NAME);
}

TEST(FsPath, FullPathFitsAMaxPathBuffer) {
  std::string fits = "/" + std::string(MAX_PATH - 2, 'a');  // 259 characters
  EXPECT_EQ(fs::FullPath(fits), fits);
  std::string tooLong = fits + "b";  // 260 characters leave no room for the terminator
  EXPECT_EQ(fs::FullPath(tooLong), "");
  EXPECT_EQ(plat::err::GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST(FsPath, ShortPathIsTheResolvedPath) {
  ScratchDir dir;
  dir.Write("DirectX/Setup.dll", "");
  // ShortPath gives the case-resolved path, and empty with ERROR_FILE_NOT_FOUND for a missing
  // target.
  EXPECT_EQ(fs::ShortPath(dir.Path() + "\\DIRECTX"), dir.Path("DirectX"));
  EXPECT_EQ(fs::ShortPath(dir.Path("missing")), "");
  EXPECT_EQ(plat::err::GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
