/*
 * Copies one file in chunks: Start opens the source through the volume layer and creates the
 * destination with its folders, each Step moves one chunk, and Finish closes both, applies the
 * source's times and logs the copy. CloseAll is the shared teardown, so a failed Start leaves
 * nothing open and a later Start begins from nothing.
 */
#include "file_copier.h"

#include <cstring>
#include <new>

#include "talvek/plat/fs.h"
#include "talvek/system.h"
#include "trace.h"
#include "uninstall_log.h"

namespace {

// Programs (and scripts) start with these bytes; they must stay runnable once installed.
bool IsProgram(const char* data, UINT size) {
  // Only the leading bytes are checked, so a source too short for the four-byte mark can still
  // match the two-byte script mark.
  return (size >= 4 && std::memcmp(data, "\x7f" "ELF", 4) == 0) ||
         (size >= 2 && std::memcmp(data, "#!", 2) == 0);
}


}  // namespace

FileCopier::~FileCopier() { CloseAll(); }

void FileCopier::CloseAll() {
  if (sourceOpen_) source_.Abort();
  sourceOpen_ = false;
  if (destination_.IsOpen()) destination_.Abort();
  buffer_.clear();
  buffer_.shrink_to_fit();
}

int FileCopier::Start(const std::string& source, const std::string& destination,
                      UninstallLog* log, uint32_t chunk) {
  InstallTrace("Start copy %s -> %s", source.c_str(), destination.c_str());
  CloseAll();
  copied_ = 0;
  program_ = false;
  chunk_ = chunk;
  if (!source_.Open(source.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
    InstallTrace("...res_ErrorRead");
    return kCopyErrorRead;
  }
  sourceOpen_ = true;
  // Each folder made for the destination is reported through UninstallLog::RecordFolder, with the
  // log pointer passed as its argument.
  if (!vqeCreateDestinationFolder(destination.c_str(), UninstallLog::RecordFolder, reinterpret_cast<LPARAM>(log)) ||
      !destination_.Open(destination.c_str(),
                         CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
    InstallTrace("...res_ErrorWrite");
    CloseAll();
    return kCopyErrorWrite;
  }
  try {
    buffer_.resize(chunk_);
  } catch (const std::bad_alloc&) {
    InstallTrace("...res_ErrorMemory");
    CloseAll();
    return kCopyErrorMemory;
  }
  InstallTrace("...res_OK");
  return kCopyOk;
}

int FileCopier::Step() {
  try {
    UINT read = source_.Read(buffer_.data(), chunk_);
    if (read == 0) return kCopyDone;
    // Only the first chunk is inspected, since both marks sit at the start of the file.
    if (copied_ == 0) program_ = IsProgram(buffer_.data(), read);
    destination_.Write(buffer_.data(), read);
    copied_ += read;
    // A short read means the source has ended. A 100000-byte file with 64000-byte chunks ends on
    // the second step, which reads 36000; a file of exactly 64000 bytes needs a third step that
    // reads 0.
    return read < chunk_ ? kCopyDone : kCopyOk;
  } catch (CException* error) {
    error->Delete();
    InstallTrace("Copy error - res_ErrorMemory");
    return kCopyErrorRead;
  }
}

void FileCopier::Finish(UninstallLog* log, uint32_t recordFlags) {
  try {
    CFileStatus sourceStatus, destinationStatus;
    // The statuses and the destination path are read while the files are still open, because each
    // file is closed right after.
    bool haveSource = sourceOpen_ && source_.GetStatus(sourceStatus);
    if (sourceOpen_) source_.Close();
    sourceOpen_ = false;
    std::string path = destination_.IsOpen() ? destination_.GetFilePath() : "";
    bool haveDestination = destination_.IsOpen() && destination_.GetStatus(destinationStatus);
    if (destination_.IsOpen()) destination_.Close();
    // Both statuses are needed for the times, the program mark and the log record; without them
    // the copy stays on disk but is not logged.
    if (haveSource && haveDestination) {
      FILETIME created = sourceStatus.m_ctime.ToFileTime();
      FILETIME accessed = sourceStatus.m_atime.ToFileTime();
      FILETIME written = sourceStatus.m_mtime.ToFileTime();
      if (program_) plat::fs::MakeExecutable(path);
      plat::fs::SetFileTimes(path, &created, &accessed, &written);
      plat::fs::FileInfo info;
      if (log && plat::fs::GetFileInfo(path, info))
        log->AddFile(path, info.SizeLow(),
                     static_cast<uint32_t>(plat::fs::UnixSeconds(info.lastWrite)), recordFlags);
    }
  } catch (CException* error) {
    error->Delete();
  }
  CloseAll();
}
