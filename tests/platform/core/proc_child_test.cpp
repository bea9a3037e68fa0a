// The child side of the process and registry tests, and the test program's entry point: the
// program starts itself again with "--child <role> ..."; main plays the role and exits instead
// of running the tests (after every static object is in place, as in a real program).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "talvek/plat/errors.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"

namespace {

// Writes what the child sees: its command line and its current folder.
int Report(const std::string& file) {
  char folder[4096] = {};
  if (!getcwd(folder, sizeof folder)) return 2;
  std::ofstream out(file, std::ios::binary);
  out << plat::proc::GetCommandLine() << "\n" << folder << "\n";
  return out ? 0 : 3;
}

// Signals ready, then stays alive until the parent creates the release file.
int ReadyThenWait(const std::string& releaseFile) {
  plat::proc::SignalReady();
  for (int i = 0; i < 60000 && access(releaseFile.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 7;
}

int RegistryWriter(const std::string& prefix, int count) {
  HKEY key = nullptr;
  LONG error = plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Concurrency", 0,
                                         nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  for (int i = 0; error == ERROR_SUCCESS && i < count; ++i) {
    std::string name = prefix + "-" + std::to_string(i);
    DWORD value = static_cast<DWORD>(i);
    error = plat::reg::RegSetValueEx(key, name.c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  if (error != ERROR_SUCCESS) std::fprintf(stderr, "registry writer: error %d\n", error);
  plat::reg::RegCloseKey(key);
  return error == ERROR_SUCCESS ? 0 : 1;
}

int ExecInto(const std::string& program, const std::string& commandLine,
             const std::string& folder) {
  DWORD error = plat::proc::Exec(program, commandLine, folder);
  std::fprintf(stderr, "exec failed: %u %s\n", error, plat::err::LastErrorText().c_str());
  return 99;
}

int PlayRole(const std::vector<std::string>& a) {
  const std::string& role = a[2];
  if (role == "exit" && a.size() == 4) return std::atoi(a[3].c_str());
  if (role == "report" && a.size() >= 4) return Report(a[3]);
  if (role == "ready-then-wait" && a.size() == 4) return ReadyThenWait(a[3]);
  if (role == "reg-writer" && a.size() == 5) return RegistryWriter(a[3], std::atoi(a[4].c_str()));
  if (role == "exec" && a.size() == 6) return ExecInto(a[3], a[4], a[5]);
  std::fprintf(stderr, "unknown child role\n");
  return 98;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child") {
    int code = PlayRole(std::vector<std::string>(argv, argv + argc));
    std::fflush(nullptr);
    _exit(code);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
