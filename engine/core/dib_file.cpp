/*
 * Reads a whole file into memory for the bitmap loader and refuses files over 256 MiB. Each
 * failure returns false with a sentence in problem; when opening fails, that sentence comes from
 * the file exception's text.
 */
#include "dib_file.h"

#include "talvek/plat/mfc/exception.h"
#include "talvek/volfile.h"

namespace talvek::dib {

namespace {
// 256 << 20 bytes is 256 MiB. The cap also keeps the length within the UINT passed to Read.
constexpr uint64_t kLargestBitmapFile = 256u << 20;

std::string ErrorText(CFileException& error) {
  char text[512] = "";
  // Falls back to a fixed sentence when the exception gives no text.
  if (!error.GetErrorMessage(text, sizeof text)) return "the file cannot be opened";
  return text;
}
}  // namespace

// Through the volume-aware file class: a bitmap inside a mounted volume loads like a loose one.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, std::string& problem) {
  if (path == nullptr) {
    problem = "no file name";
    return false;
  }
  vqeCVolFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    problem = ErrorText(error);
    return false;
  }
  uint64_t length = file.GetLength();
  if (length > kLargestBitmapFile) {
    problem = "the file is too large for a bitmap (" + std::to_string(length) + " bytes)";
    return false;
  }
  bytes.resize(length);
  try {
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length) {
      problem = "the file could not be read whole";
      return false;
    }
  } catch (CException* readError) {
    // The caught exception object is freed through its own Delete before the failure is reported.
    readError->Delete();
    problem = "the file could not be read whole";
    return false;
  }
  return true;
}

}  // namespace talvek::dib
