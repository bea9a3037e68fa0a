// Volume file handles are platform files (plat::fs::File*), owned by whoever opened them.
#include "volume_io.h"

#include <climits>

#include "talvek/plat/fs.h"

namespace talvek::vol::io {
namespace {

// A handle is a plat::fs::File pointer, and Close deletes it.
plat::fs::File* AsFile(HANDLE handle) { return static_cast<plat::fs::File*>(handle); }

HANDLE OpenWith(const char* path, const plat::fs::OpenMode& mode) {
  auto* file = new plat::fs::File();
  // A null path or a failed open frees the File object and gives nullptr.
  if (path == nullptr || !file->Open(path, mode)) {
    delete file;
    return nullptr;
  }
  return file;
}

}  // namespace

HANDLE OpenForReading(const char* path) {
  plat::fs::OpenMode mode;
  // Others may still read the file while it is open, but may not write it.
  mode.share = plat::fs::Share::DenyWrite;
  return OpenWith(path, mode);
}

HANDLE CreateForWriting(const char* path) {
  plat::fs::OpenMode mode;
  mode.write = true;
  // CreateAlways replaces an existing file; Exclusive keeps everyone else out while the volume is
  // written.
  mode.disposition = plat::fs::Disposition::CreateAlways;
  mode.share = plat::fs::Share::Exclusive;
  return OpenWith(path, mode);
}

HANDLE OpenForAppending(const char* path) {
  plat::fs::OpenMode mode;
  mode.write = true;
  mode.share = plat::fs::Share::Exclusive;
  return OpenWith(path, mode);
}

HANDLE Duplicate(HANDLE file) {
  if (file == nullptr) return nullptr;
  auto* copy = new plat::fs::File();
  // The copy is a File object of its own and is closed separately from the original.
  if (!AsFile(file)->Duplicate(*copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

void Close(HANDLE file) { delete AsFile(file); }

size_t ReadAt(HANDLE file, uint64_t position, void* buffer, size_t length) {
  plat::fs::File* f = AsFile(file);
  if (!f->Seek(static_cast<int64_t>(position), plat::fs::Origin::Begin)) return SIZE_MAX;
  size_t total = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (total < length) {
    // Each platform call takes a DWORD count, so data moves in pieces of at most 1 GiB: 3 GiB
    // takes three pieces.
    DWORD piece = static_cast<DWORD>(length - total > 0x40000000u ? 0x40000000u : length - total);
    DWORD done = 0;
    if (!f->Read(bytes + total, piece, done)) return SIZE_MAX;
    total += done;
    if (done < piece) break;  // the end of the file
  }
  return total;
}

bool WriteAt(HANDLE file, uint64_t position, const void* data, size_t length) {
  plat::fs::File* f = AsFile(file);
  if (!f->Seek(static_cast<int64_t>(position), plat::fs::Origin::Begin)) return false;
  size_t total = 0;
  auto* bytes = static_cast<const uint8_t*>(data);
  while (total < length) {
    DWORD piece = static_cast<DWORD>(length - total > 0x40000000u ? 0x40000000u : length - total);
    DWORD done = 0;
    // A write that moves no bytes counts as a failure, so the loop cannot spin forever.
    if (!f->Write(bytes + total, piece, done) || done == 0) return false;
    total += done;
  }
  return true;
}

bool Size(HANDLE file, uint64_t& size) { return AsFile(file)->Length(size); }

bool Truncate(HANDLE file, uint64_t size) {
  plat::fs::File* f = AsFile(file);
  // Truncating is a seek to the new size followed by setting the end of the file there.
  return f->Seek(static_cast<int64_t>(size), plat::fs::Origin::Begin) && f->SetEndOfFile();
}

bool SetLastWriteTime(HANDLE file, const FILETIME& time) {
  // Only the last-write time is passed; creation and access times are given as null.
  return AsFile(file)->SetTimes(nullptr, nullptr, &time);
}

}  // namespace talvek::vol::io
