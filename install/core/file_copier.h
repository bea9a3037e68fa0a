#pragma once
// Copies one file out of the volumes (or the medium) into the install folder, one chunk per step,
// so that the wizard stays responsive between chunks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "talvek/volfile.h"

class UninstallLog;

constexpr int kCopyOk = 0;
constexpr int kCopyErrorRead = 1;
constexpr int kCopyErrorWrite = 3;
constexpr int kCopyErrorMemory = 4;
constexpr int kCopyDone = 6;

constexpr uint32_t kCopyChunk = 64000;

class FileCopier {
 public:
  FileCopier() = default;
  ~FileCopier();
  FileCopier(const FileCopier&) = delete;
  FileCopier& operator=(const FileCopier&) = delete;

  int Start(const std::string& source, const std::string& destination, UninstallLog* log,
            uint32_t chunk);
  int Step();
  // Gives the copy the source's times and records it in the log with the record flags.
  void Finish(UninstallLog* log, uint32_t recordFlags);
  uint32_t BytesCopied() const { return copied_; }

 private:
  void CloseAll();

  vqeCVolFile source_;
  bool sourceOpen_ = false;  // a file read from a volume has no system handle to ask
  CFile destination_;
  std::vector<char> buffer_;
  uint32_t chunk_ = kCopyChunk;
  uint32_t copied_ = 0;
  bool program_ = false;
};
