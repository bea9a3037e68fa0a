#pragma once
// Shared by the registry and process tests: a fresh TALVEK_ROOT per test (so hives and files of
// different tests never meet, even when one program runs them all), the test program's own path
// for starting it again as a child, and small file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "talvek/plat/env.h"
#include "talvek/plat/reg.h"

namespace talvek_test {

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The running test program, to be started again with "--child <role> ...".
inline std::string SelfPath() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

class FreshRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = plat::env::Variable("TALVEK_ROOT");
    std::string base = previous_;
    if (base.empty()) {
      char pattern[] = "/tmp/talvek-test.XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      base = pattern;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    root_ = base + "/" + name;
    Switch(root_);
  }

  void TearDown() override {
    if (previous_.empty()) unsetenv("TALVEK_ROOT");
    else Switch(previous_);
    plat::env::Reload();
    plat::reg::CloseHives();
  }

  // A folder below the test's root, created.
  std::string Folder(const std::string& name) {
    std::string path = root_ + "/" + name;
    std::string partial;
    for (size_t pos = 0; pos != std::string::npos;) {
      pos = path.find('/', pos + 1);
      partial = path.substr(0, pos);
      mkdir(partial.c_str(), 0755);
    }
    return path;
  }

  std::string root_;

 private:
  static void Switch(const std::string& root) {
    setenv("TALVEK_ROOT", root.c_str(), 1);
    plat::env::Reload();
    plat::reg::CloseHives();
  }

  std::string previous_;
};

}  // namespace talvek_test
