#pragma once
// Small helpers of the volume tests: files in the sandbox, volumes built from them, and direct
// edits of a volume's stored bytes.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "talvek/exception.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/volume.h"

namespace volume_fixtures {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

inline Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(generator());
  return bytes;
}

// Text that deflates well.
inline Bytes RepetitiveText(size_t size) {
  static const char kLine[] = "t_dzialkoUp 12 40 3 ; sprWybuchBig pocisk_uderza\n";
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(kLine[i % (sizeof kLine - 1)]);
  return bytes;
}

inline uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
inline void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Changes the header (the last 64 bytes) and stores a fresh CRC, so only the change counts.
inline void EditHeader(const std::string& path, const std::function<void(uint8_t*)>& edit) {
  Bytes file = ReadBytes(path);
  uint8_t* header = file.data() + file.size() - 64;
  edit(header);
  Bytes copy(header, header + 64);
  PutU32(copy, 0, static_cast<uint32_t>(crc32(0, header + 4, 60)));
  std::memcpy(header, copy.data(), 4);
  WriteBytes(path, file);
}

// The engine exception's code of whatever `action` raises; 0 when it raises nothing.
inline DWORD RaisedCode(const std::function<void()>& action) {
  try {
    action();
  } catch (vqeCException* error) {
    DWORD code = error->GetCode();
    error->Delete();
    return code;
  } catch (CException* error) {
    error->Delete();
    return 1;
  }
  return 0;
}

// Every test works in a folder of its own below the sandbox, so tests that run in one process do
// not see each other's files.
class FreshFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = plat::env::SandboxRoot() + "/" + test->test_suite_name() + "." + test->name();
    ASSERT_TRUE(plat::fs::CreateDirectoryTree(folder));
    ASSERT_TRUE(plat::fs::SetCurrentDirectory(folder));
  }
  void TearDown() override { plat::fs::SetCurrentDirectory(plat::env::SandboxRoot()); }
};

}  // namespace volume_fixtures
