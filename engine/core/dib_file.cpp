#include "dib_file.h"

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace talvek::dib {

namespace {
constexpr uint64_t kLargestBitmapFile = 256u << 20;
}  // namespace

bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, std::string& problem) {
  plat::fs::File file;
  plat::fs::OpenMode mode;
  mode.share = plat::fs::Share::DenyWrite;
  uint64_t length = 0;
  if (path == nullptr || !file.Open(path, mode) || !file.Length(length)) {
    problem = path ? plat::err::LastErrorText() : "no file name";
    return false;
  }
  if (length > kLargestBitmapFile) {
    problem = "the file is too large for a bitmap (" + std::to_string(length) + " bytes)";
    return false;
  }
  bytes.resize(length);
  DWORD done = 0;
  if (!file.Read(bytes.data(), static_cast<DWORD>(length), done) || done != length) {
    problem = "the file could not be read whole";
    return false;
  }
  return true;
}

}  // namespace talvek::dib
