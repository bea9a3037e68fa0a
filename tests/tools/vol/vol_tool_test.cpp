// The vol tool run as a program; the volumes it writes are read back by an independent reader
// written from the format description alone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "independent_reader.h"
#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"

// Passed to posix_spawn so the tool runs with the test's own environment.
extern char** environ;

namespace {

const std::string kTool = std::string(TALVEK_BINARY_DIR) + "/tools/vol/vol";

using testing_support::ReadFile;

// Truncates any earlier file; empty text leaves an empty file.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Deterministic bytes from a linear congruential step, keeping bits 16..23 of each state, so a
// test can regenerate the exact contents it expects back.
std::string Pseudorandom(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<char>(seed >> 16);
  }
  return bytes;
}

struct ToolRun {
  // Stays -1 when the spawn fails or the child does not exit normally.
  int status = -1;
  std::string out, err;
};

ToolRun Vol(const std::vector<std::string>& arguments) {
  // argv[0] is the tool path; the pointers stay valid because the strings outlive the spawn.
  std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "tool.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "tool.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ToolRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile("tool.out");
  run.err = ReadFile("tool.err");
  return run;
}

// Gives each test its own folder under the sandbox root, named after the test, holding a data tree
// that becomes 8 entries: three folders with files, an empty folder, a highly compressible text,
// 40000 pseudorandom bytes, a short text and an empty file.
class VolTool : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = plat::env::SandboxRoot() + "/" + test->name();
    ASSERT_TRUE(plat::fs::CreateDirectoryTree(folder));
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(folder));
    plat::fs::CreateDirectoryTree("data/levels/l1");
    // A folder name with a space, left empty so it reaches the volume as a folder with no block.
    plat::fs::CreateDirectoryTree("data/empty folder");
    // 50000 repeated bytes plus 200 identical lines, so deflate shrinks this far below a tenth of
    // its size.
    text_ = std::string(50000, 'x') + "definitions of the level, many times over\n";
    for (int i = 0; i < 200; ++i) text_ += "t_dzialkoUp 12 40 3\n";
    random_ = Pseudorandom(40000, 9);
    WriteFile("data/levels/l1/types", text_);
    WriteFile("data/levels/l1/noise.bin", random_);
    WriteFile("data/Readme.TXT", "read me");
    WriteFile("data/empty.dat", "");
  }
  // Leaves the test folder so it is not the current directory once the test ends.
  void TearDown() override { plat::fs::SetCurrentDirectory(plat::env::SandboxRoot()); }

  std::string text_, random_;
};

TEST_F(VolTool, AnIndependentReaderReadsWhatCreateWrote) {
  ToolRun run = Vol({"create", "game.vol", "data", "--level", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  independent::Volume volume("game.vol");
  EXPECT_EQ(volume.version, 10001);
  // A volume made by create is the whole file, so nothing precedes its content.
  EXPECT_EQ(volume.start, 0u);
  const uint8_t deflate[16] = {0x80, 0xE0, 0xE5, 0xB6, 0x07, 0x6E, 0xD1, 0x11,
                               0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
  // The header's method identifier is compared as 16 raw bytes.
  EXPECT_EQ(std::memcmp(volume.methodGuid, deflate, 16), 0);

  std::vector<std::string> names;
  for (const independent::Entry& e : volume.entries) names.push_back(e.name);
  // The expected order ignores case: Readme.TXT sorts after levels although 'R' precedes lowercase
  // letters in byte order, and "empty folder" comes before "empty.dat" because a space sorts
  // before a dot.
  EXPECT_EQ(names, (std::vector<std::string>{"data", "data\\empty folder", "data\\empty.dat",
                                             "data\\levels", "data\\levels\\l1",
                                             "data\\levels\\l1\\noise.bin",
                                             "data\\levels\\l1\\types", "data\\Readme.TXT"}));
  for (size_t i = 0; i < volume.entries.size(); ++i) {
    // Entry numbers equal directory positions, and each source name matches the stored name.
    EXPECT_EQ(volume.entries[i].number, i);
    EXPECT_EQ(volume.entries[i].source, volume.entries[i].name);
  }
  const independent::Entry* types = volume.Find("data\\levels\\l1\\types");
  ASSERT_NE(types, nullptr);
  // Bit 0x02 is the file bit that IsFile tests.
  EXPECT_EQ(types->flags, 0x01 | 0x02 | 0x08);
  std::vector<uint8_t> contents = volume.Contents(*types);
  EXPECT_EQ(std::string(contents.begin(), contents.end()), text_);
  EXPECT_TRUE(volume.ReadBlock(volume.start + types->block).compressed);

  const independent::Entry* noise = volume.Find("data\\levels\\l1\\noise.bin");
  independent::Block stored = volume.ReadBlock(volume.start + noise->block);
  EXPECT_FALSE(stored.compressed);  // random bytes do not deflate: stored with their CRC
  EXPECT_EQ(stored.packedOrCrc, crc32(0, stored.data.data(), static_cast<uInt>(stored.data.size())));
  EXPECT_EQ(std::string(stored.data.begin(), stored.data.end()), random_);

  const independent::Entry* folder = volume.Find("data\\empty folder");
  // A folder has the file bit clear, attribute bit 0x10 set and no block.
  EXPECT_EQ(folder->flags & 0x02, 0);
  EXPECT_EQ(folder->attribute & 0x10, 0x10u);
  EXPECT_FALSE(folder->HasBlock());
  const independent::Entry* empty = volume.Find("data\\empty.dat");
  // An empty file keeps its file bit but stores no block, and its length is 0.
  EXPECT_TRUE(empty->IsFile());
  EXPECT_FALSE(empty->HasBlock());
  EXPECT_EQ(empty->length, 0u);
}

TEST_F(VolTool, LevelZeroStoresEveryBlock) {
  // Uses the --level=0 spelling; at level 0 even the compressible text is stored.
  ASSERT_EQ(Vol({"create", "--level=0", "stored.vol", "data"}).status, 0);
  independent::Volume volume("stored.vol");
  for (const independent::Entry& e : volume.entries)
    if (e.HasBlock()) EXPECT_FALSE(volume.ReadBlock(volume.start + e.block).compressed) << e.name;
}

// Each list line begins with size, packed size and method; only those three fields are parsed, and
// lines are matched by the name they contain.
TEST_F(VolTool, ListShowsSizesMethodsAndNames) {
  ASSERT_EQ(Vol({"create", "game.vol", "data"}).status, 0);
  ToolRun run = Vol({"list", "game.vol"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  bool sawTypes = false, sawNoise = false, sawFolder = false;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string size, packed, method, date, time, name;
    fields >> size >> packed >> method;
    if (line.find("data\\levels\\l1\\types") != std::string::npos) {
      sawTypes = true;
      EXPECT_EQ(size, std::to_string(text_.size()));
      EXPECT_EQ(method, "deflate");
      // The packed size must be under a tenth of the original; with text_ at about 54000 bytes
      // that is under about 5400.
      EXPECT_LT(std::stoul(packed), text_.size() / 10);
    }
    if (line.find("noise.bin") != std::string::npos) {
      sawNoise = true;
      EXPECT_EQ(method, "stored");
      // A stored block's packed size equals the original size.
      EXPECT_EQ(packed, std::to_string(random_.size()));
    }
    // Folders are listed with a trailing backslash, which also keeps this match from hitting
    // "empty.dat".
    if (line.find("data\\empty folder\\") != std::string::npos) {
      sawFolder = true;
      EXPECT_EQ(method, "folder");
    }
  }
  EXPECT_TRUE(sawTypes && sawNoise && sawFolder) << run.out;
  EXPECT_NE(run.out.find("8 entries"), std::string::npos);
}

TEST_F(VolTool, ExtractRestoresTheTreeOrTheNamedEntries) {
  ASSERT_EQ(Vol({"create", "game.vol", "data"}).status, 0);
  ToolRun all = Vol({"extract", "game.vol", "-C", "out"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(ReadFile("out/data/levels/l1/types"), text_);
  EXPECT_EQ(ReadFile("out/data/levels/l1/noise.bin"), random_);
  EXPECT_EQ(ReadFile("out/data/Readme.TXT"), "read me");
  EXPECT_TRUE(plat::fs::IsDirectory("out/data/empty folder"));
  EXPECT_TRUE(plat::fs::Exists("out/data/empty.dat"));

  // Names match regardless of case: DATA\README.txt extracts Readme.TXT under its stored spelling.
  // A missing name sets status 1, yet the names that are found are still extracted.
  ToolRun named = Vol({"extract", "game.vol", "-C", "some", "DATA\\README.txt", "data\\missing"});
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(ReadFile("some/data/Readme.TXT"), "read me");
  EXPECT_FALSE(plat::fs::Exists("some/data/levels"));
  EXPECT_NE(named.err.find("data\\missing: not in game.vol"), std::string::npos) << named.err;
}

TEST_F(VolTool, TestFindsDamagedBlocks) {
  ASSERT_EQ(Vol({"create", "game.vol", "data"}).status, 0);
  ToolRun sound = Vol({"test", "game.vol"});
  EXPECT_EQ(sound.status, 0) << sound.err;
  EXPECT_NE(sound.out.find("8 entries, all sound"), std::string::npos);

  independent::Volume volume("game.vol");
  std::string bytes = ReadFile("game.vol");
  const independent::Entry* types = volume.Find("data\\levels\\l1\\types");
  // The +12 skips the block head, so byte 30 of the deflated data is changed; the noise block gets
  // one flipped bit at byte 100 of its stored data, which only its CRC can catch.
  bytes[volume.start + types->block + 12 + 30] ^= 0x55;
  const independent::Entry* noise = volume.Find("data\\levels\\l1\\noise.bin");
  bytes[volume.start + noise->block + 12 + 100] ^= 0x01;
  WriteFile("game.vol", bytes);
  ToolRun damaged = Vol({"test", "game.vol"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("data\\levels\\l1\\types"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("noise.bin: the stored data does not match its CRC"), std::string::npos)
      << damaged.err;
  // Both damaged entries are counted against the total of 8, and the run exits with status 1.
  EXPECT_NE(damaged.err.find("2 of 8 entries are damaged"), std::string::npos);
}

TEST_F(VolTool, AppendKeepsTheProgramAndAddsAVolume) {
  // 7000 pseudorandom bytes stand for a program that the volume is appended to.
  std::string program = Pseudorandom(7000, 3);
  WriteFile("halvard", program);
  ToolRun run = Vol({"append", "halvard", "data/Readme.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string whole = ReadFile("halvard");
  EXPECT_EQ(whole.substr(0, program.size()), program);
  independent::Volume volume("halvard");
  // The volume begins right after the program bytes, at 7000, and its only block sits at offset 0
  // from there.
  EXPECT_EQ(volume.start, program.size());
  ASSERT_EQ(volume.entries.size(), 1u);
  EXPECT_EQ(volume.entries[0].block, 0u);
  std::vector<uint8_t> contents = volume.Contents(volume.entries[0]);
  EXPECT_EQ(std::string(contents.begin(), contents.end()), "read me");
  EXPECT_EQ(Vol({"list", "halvard"}).status, 0);

  ToolRun missing = Vol({"append", "no-program", "data"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no-program: no such program"), std::string::npos);
}

// Usage errors exit with 2 and failures on files with 1, each with a message on stderr; none of
// these runs may leave x.vol behind.
TEST_F(VolTool, BadInputGetsAMessageAndAStatus) {
  WriteFile("plain.txt", "not a volume at all");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "no command given"},
      {{"pack", "x.vol"}, 2, "unknown command \"pack\""},
      {{"create", "x.vol"}, 2, "create needs an archive and at least one path"},
      {{"create", "--level", "7", "x.vol", "data"}, 2, "--level takes 0"},
      {{"list", "x.vol", "extra"}, 2, "list and test take exactly one archive"},
      {{"list", "-C", "out", "x.vol"}, 2, "-C is only for extract"},
      {{"extract", "--level", "1", "x.vol"}, 2, "--level is only for create and append"},
      {{"list", "--verbose", "x.vol"}, 2, "unknown option \"--verbose\""},
      {{"list", "missing.vol"}, 1, "missing.vol: no such file"},
      {{"test", "plain.txt"}, 1, "plain.txt: not a volume"},
      {{"create", "x.vol", "../outside"}, 1, "give a path below the current folder"},
      {{"create", "x.vol", "nothing-here"}, 1, "nothing-here: no such file or folder"},
  };
  for (const Case& c : cases) {
    ToolRun run = Vol(c.arguments);
    std::string shown;
    // The arguments joined by spaces, shown with a failing expectation to identify the case.
    for (const std::string& a : c.arguments) shown += a + " ";
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << ": " << run.err;
  }
  EXPECT_FALSE(plat::fs::Exists("x.vol"));
  ToolRun help = Vol({"--help"});
  EXPECT_EQ(help.status, 0);
  // --help exits with 0 and prints the usage text to stdout.
  EXPECT_NE(help.out.find("create ARCHIVE PATH..."), std::string::npos);
}

}  // namespace
