#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "reg_test_support.h"
#include "talvek/plat/proc.h"

namespace {

using namespace talvek_test;

using RegConcurrency = FreshRoot;

constexpr int kWrites = 200;

// Two other processes and this one write the same key of the same hive at the same time; each
// write is a transaction of its own, and none may be lost.
TEST_F(RegConcurrency, ThreeProcessesWritingOneKeyLoseNothing) {
  std::string folder = Folder("writers");
  ASSERT_EQ(symlink(SelfPath().c_str(), (folder + "/writer").c_str()), 0);
  plat::proc::Process first, second;
  std::string count = std::to_string(kWrites);
  ASSERT_EQ(plat::proc::CreateProcess("writer --child reg-writer one " + count, folder, first),
            ERROR_SUCCESS);
  ASSERT_EQ(plat::proc::CreateProcess("writer --child reg-writer two " + count, folder, second),
            ERROR_SUCCESS);
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Concurrency");
  for (int i = 0; i < kWrites; ++i)
    ASSERT_EQ(SetNumber(key, ("three-" + std::to_string(i)).c_str(), static_cast<DWORD>(i)),
              ERROR_SUCCESS);
  EXPECT_EQ(first.WaitForExit(), 0u);
  EXPECT_EQ(second.WaitForExit(), 0u);

  DWORD values = 0;
  ASSERT_EQ(plat::reg::RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       &values, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 3u * kWrites);
  for (const char* prefix : {"one", "two", "three"}) {
    for (int i = 0; i < kWrites; ++i) {
      std::string name = std::string(prefix) + "-" + std::to_string(i);
      QueryResult read = QueryWhole(key, name.c_str());
      ASSERT_EQ(read.error, ERROR_SUCCESS) << name;
      DWORD number = 0;
      memcpy(&number, read.data.data(), sizeof number);
      EXPECT_EQ(number, static_cast<DWORD>(i)) << name;
    }
  }
  plat::reg::RegCloseKey(key);
}

// Processes that meet a hive nobody has created yet race to create it and to switch it to WAL;
// every one of them must get through.
TEST_F(RegConcurrency, ProcessesOpeningAFreshHiveTogetherAllSucceed) {
  constexpr int kRounds = 4;
  constexpr int kProcesses = 8;
  std::string folder = Folder("writers");
  ASSERT_EQ(symlink(SelfPath().c_str(), (folder + "/writer").c_str()), 0);
  for (int round = 0; round < kRounds; ++round) {
    std::string root = Folder("round" + std::to_string(round));
    setenv("TALVEK_ROOT", root.c_str(), 1);
    plat::proc::Process writers[kProcesses];
    for (int i = 0; i < kProcesses; ++i)
      ASSERT_EQ(plat::proc::CreateProcess("writer --child reg-writer p" + std::to_string(i) + " 1",
                                          folder, writers[i]),
                ERROR_SUCCESS);
    for (plat::proc::Process& writer : writers) EXPECT_EQ(writer.WaitForExit(), 0u) << round;
  }
  setenv("TALVEK_ROOT", root_.c_str(), 1);
}

}  // namespace
