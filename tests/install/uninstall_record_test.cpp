// The uninstall data file: records written byte for byte as the golden file holds them and read
// back exactly; damaged files refused as a whole.
#include <gtest/gtest.h>

#include <cstring>

#include "sandbox.h"
#include "talvek/plat/env.h"
#include "uninstall_log.h"
#include "uninstall_record.h"

namespace {

// Golden copies the fixture's text into bytes so it can be compared with what the log writes and
// handed to DecodeRecords as a pointer and a length.
std::vector<uint8_t> Golden() {
  std::string text = testing_support::ReadFile(TALVEK_FIXTURES_DIR "/install/uninstal.golden");
  return {text.begin(), text.end()};
}

// The six records, in order, that the six calls of the writing test produce: AddFile's last
// argument ends up in the type (3 gives 0x07, 0 gives 0x04, 1 gives 0x05), and the last path is 3
// + 256 = 259 characters.
const std::vector<UninstallRecord> kGoldenRecords = {
    {0x08, 0, 0, "C:\\Gry\\Storm Reach"},
    {0x07, 0, 0, "C:\\Gry\\Storm Reach\\uninstal.dat"},
    {0x04, 123456, 0x35000000, "C:\\Gry\\Storm Reach\\halvard.exe"},
    {0x43, 0, 0, "C:\\WINDOWS\\SYSTEM\\x.dll"},
    {0x10, 0, 0, "Storm Reach"},
    {0x05, 7, 9, "C:\\" + std::string(256, 'd')},
};

TEST(UninstallRecordTest, LogWritesTheGoldenFileByteForByte) {
  std::string path = plat::env::RootPath(plat::env::Root::Temp) + "/golden.dat";
  UninstallLog log(path);
  // Reset must come first so that the file holds only the records added below when it is compared.
  ASSERT_TRUE(log.Reset());
  EXPECT_TRUE(log.AddFolder("C:\\Gry\\Storm Reach", 0));
  EXPECT_TRUE(log.AddFile("C:\\Gry\\Storm Reach\\uninstal.dat", 0, 0, 3));
  EXPECT_TRUE(log.AddFile("C:\\Gry\\Storm Reach\\halvard.exe", 123456, 0x35000000, 0));
  EXPECT_TRUE(log.AddSystemFile("C:\\WINDOWS\\SYSTEM\\x.dll", 3));
  EXPECT_TRUE(log.AddArpEntry("Storm Reach"));
  // Paths longer than 259 characters are cut.
  EXPECT_TRUE(log.AddFile("C:\\" + std::string(300, 'd'), 7, 9, 1));
  // The last record was given "C:\" plus 300 characters, 303 in all, so the file matches the
  // golden one only if that path was cut to 259.
  std::string written = testing_support::ReadFile(path);
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), Golden());
}

TEST(UninstallRecordTest, GoldenFileReadsBackExactly) {
  std::vector<uint8_t> golden = Golden();
  std::vector<UninstallRecord> records;
  std::string error;
  // The error text is printed only when decoding fails, to show which record was refused.
  ASSERT_TRUE(DecodeRecords(golden.data(), golden.size(), records, error)) << error;
  EXPECT_EQ(records, kGoldenRecords);
}

TEST(UninstallRecordTest, DamagedFilesAreRefusedWithAMessage) {
  std::vector<uint8_t> golden = Golden();
  // withLength overwrites the first four bytes, the first record's length, in host byte order, so
  // 0 gives an empty record and 0x7FFFFFFF one running far past the file's end.
  auto withLength = [&](uint32_t length) {
    std::vector<uint8_t> bytes = golden;
    std::memcpy(bytes.data(), &length, 4);
    return bytes;
  };
  std::vector<uint8_t> cutPath = golden;
  // Index 19 lies inside the first path, so the path's zero comes before the record's end.
  cutPath[16 + 3] = 0;  // a zero inside the first path
  std::vector<uint8_t> tooMany;
  // The loop runs kMaxUninstallRecords + 1 times, one record past the limit that the expected
  // message gives as 2000.
  for (size_t i = 0; i <= kMaxUninstallRecords; ++i) {
    std::vector<uint8_t> one = EncodeRecord({4, 0, 0, "x"});
    tooMany.insert(tooMany.end(), one.begin(), one.end());
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"truncated record", std::vector<uint8_t>(golden.begin(), golden.end() - 5), "record 6"},
      {"truncated header", std::vector<uint8_t>(golden.begin(), golden.begin() + 10), "record 1"},
      {"length zero", withLength(0), "record 1 at offset 0 is damaged"},
      {"length beyond the file", withLength(0x7FFFFFFF), "record 1 at offset 0 is damaged"},
      {"path not ending at the record's end", cutPath, "damaged path"},
      {"more records than the index holds", tooMany, "more than 2000 records"},
  };
  // Each case must fail, and its error must contain the expected text: cutting 5 bytes damages
  // record 6, the last; keeping 10 bytes damages record 1.
  for (const Case& c : cases) {
    std::vector<UninstallRecord> records;
    std::string error;
    EXPECT_FALSE(DecodeRecords(c.bytes.data(), c.bytes.size(), records, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
