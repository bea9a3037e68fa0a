#pragma once
// What the install wizard does, without its windows: the lists, the chosen folder, the uninstall
// data, the copy one step at a time, the shortcuts and the registry values. The wizard's pages and
// the unattended run both drive it.
#include <cstdint>
#include <memory>
#include <string>

#include "error_types.h"
#include "file_copier.h"
#include "install_list.h"
#include "talvek/params.h"
#include "uninstall_log.h"


constexpr int kModeMinimal = 0;
constexpr int kModeFull = 1;

enum class CopyProgress { Working, Finished, Failed };

class InstallSession {
 public:
  // Opens the product key, reads the stored install folder and loads both lists.
  InstallSession();
  ~InstallSession();

  // The folder offered first: the stored one in upper case without its trailing separator, or
  // "<program files>\<application name>".
  std::string DefaultFolder() const;
  // The installing steps of the folder page: the uninstall data started in the temporary folder,
  // the folder made, its space checked, the registry values written, the uninstall data moved into
  // the folder. The error type, or kErrorNone.
  int PrepareFolder(const std::string& folderText);

  void BeginCopy();
  // One timer step of the copy: a chunk of the current file, or the next file, or the end (the
  // Add/Remove Programs entries and "Complete").
  CopyProgress CopyStep();
  int ProgressRange() const;
  int ProgressPosition() const;
  const std::string& CurrentFileName() const { return currentFile_; }

  // Shortcuts of the page that follows the copy: the full list's by the mask in the full mode,
  // the minimal list's programs shortcuts otherwise.
  void CreateFullShortcuts(int mask);
  void CreateMinimalShortcuts();

  const InstallList& CurrentList() const { return installMode == kModeFull ? full : minimal; }
  vqeCParReg& AppKey() { return *appKey_; }

  int installMode = kModeMinimal;
  bool rebootNeeded = false;
  int errorType = kErrorNone;
  std::string installPath;
  InstallList minimal;
  InstallList full;
  std::unique_ptr<UninstallLog> log;

 private:
  int StartNextFile();
  // A shared system file, done at once; the error type, or kErrorNone.
  int InstallSharedFile(const FileEntry& entry);
  int FailCopy(int code);

  std::unique_ptr<vqeCParReg> appKey_;
  const InstallList* copyList_ = nullptr;
  int entryIndex_ = -1;
  std::unique_ptr<FileCopier> copier_;
  uint32_t bytesDone_ = 0;
  std::string currentFile_;
};

std::string ApplicationName();
