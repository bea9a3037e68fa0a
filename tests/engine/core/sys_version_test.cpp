/*
 * Checks the version information reader: the program's own identity strings, and the fixed record
 * and string table of a file. It also checks the errors for files that lack version information or
 * are missing. Reading a file takes two calls: first the size, then a block of that size.
 * VerQueryValue then searches that block by a path such as "\StringFileInfo\040904B0\FileVersion".
 * The test binary itself carries the version data that the expected values describe.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/ver.h"

namespace {

std::vector<char> Block(const std::string& path) {
  // A size of 0 means no version information; the block then stays empty and no second call is
  // made.
  DWORD size = plat::ver::GetFileVersionInfoSize(path);
  std::vector<char> block(size);
  if (size != 0) {
    EXPECT_TRUE(plat::ver::GetFileVersionInfo(path, size, block.data()));
  }
  return block;
}

std::string Text(const std::vector<char>& block, const std::string& query) {
  const void* value = nullptr;
  UINT length = 0;
  if (!plat::ver::VerQueryValue(block.data(), static_cast<DWORD>(block.size()), query, &value,
                                &length))
    return "<none>";
  return std::string(static_cast<const char*>(value), length - 1);
}

TEST(VersionInfo, ProgramReadsItsOwnIdentity) {
  EXPECT_EQ(plat::ver::OwnVersionString("InternalName"), "Talvek tests\\engine core");
  EXPECT_EQ(plat::ver::OwnVersionString("ProductName"), "Storm Reach");
  // An unknown name gives an empty string, not an error.
  EXPECT_EQ(plat::ver::OwnVersionString("Missing"), "");
}

TEST(VersionInfo, FixedRecordAndStringsOfAFile) {
  std::vector<char> block = Block("/proc/self/exe");
  ASSERT_FALSE(block.empty());
  const void* value = nullptr;
  UINT length = 0;
  // The query "\" selects the fixed record.
  ASSERT_TRUE(plat::ver::VerQueryValue(block.data(), block.size(), "\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00070008u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\FileDescription"),
            "Engine core tests \"quoted\"");
  // Query paths ignore case and accept forward slashes.
  EXPECT_EQ(Text(block, "/stringfileinfo/040904b0/fileversion"), "1.2.3.4");
  EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\OriginalFilename"), "test_engine_core");
  // A language and code page that are not in the table give no value.
  EXPECT_EQ(Text(block, "\\StringFileInfo\\04150000\\FileVersion"), "<none>");
  ASSERT_TRUE(plat::ver::VerQueryValue(block.data(), block.size(), "\\VarFileInfo\\Translation",
                                       &value, &length));
  EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0409);
}

TEST(VersionInfo, FilesWithoutItHaveNone) {
  std::string text = "plain.txt";
  std::ofstream(text) << "not a program";
  std::string truncated = "truncated.elf";
  {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    // The first 200 bytes of this program make a file that starts like an executable but is cut
    // short.
    std::vector<char> head(200);
    self.read(head.data(), head.size());
    std::ofstream(truncated, std::ios::binary).write(head.data(), head.size());
  }
  const std::string probe = TALVEK_BINARY_DIR "/tests/link_probe";
  for (const std::string& path : {text, truncated, probe}) {
    EXPECT_EQ(plat::ver::GetFileVersionInfoSize(path), 0u) << path;
    // Each of the three sets the no-version-information error.
    EXPECT_EQ(plat::err::GetLastError(), plat::ver::kErrorNoVersionInfo) << path;
  }
  // A file that is not there says so, as against one without version information.
  EXPECT_EQ(plat::ver::GetFileVersionInfoSize("missing.bin"), 0u);
  EXPECT_EQ(plat::err::GetLastError(), ERROR_FILE_NOT_FOUND);
  char junk[100] = {};
  const void* value = nullptr;
  UINT length = 0;
  // A block of zeros is not a version block, so the query fails.
  EXPECT_FALSE(plat::ver::VerQueryValue(junk, sizeof junk, "\\", &value, &length));
}

TEST(VersionInfo, StrippingKeepsTheSection) {
  if (std::system("command -v strip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strip";
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Copies this program into the current folder and strips it; the version strings must survive.
  ASSERT_EQ(std::system(("cp '" + self + "' stripped && strip stripped").c_str()), 0);
  std::vector<char> block = Block("stripped");
  EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\InternalName"), "Talvek tests\\engine core");
}

}  // namespace
