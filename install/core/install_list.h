#pragma once
// One named install list of "files.ini": its files ("<list>.FILES"), its shortcuts
// ("<list>.SHORTCUTS") and its Add/Remove Programs entries ("<list>.UNINSTALL").
#include <cstdint>
#include <string>
#include <vector>

#include "talvek/plat/win32.h"

class UninstallLog;

// FileEntry flags.
constexpr int kEntrySharedSystemFile = 0x1;  // "SF"
constexpr int kEntryIgnoreTime = 0x2;        // "IT"
constexpr int kEntryIgnoreSize = 0x4;        // "IS"

struct FileEntry {
  std::string sourceName;
  std::string sourceFolder;  // with a trailing separator unless empty
  std::string destName;
  std::string destFolder;  // below the install folder, with a trailing separator unless empty
  int flags = 0;
  uint32_t size = 0;
  FILETIME lastWrite{};
};

constexpr int kShortcutDesktop = 1;
constexpr int kShortcutPrograms = 2;

struct ShortcutEntry {
  std::string target;  // below the install folder
  std::string linkName;
  std::string arguments;
  int location = 0;  // kShortcutDesktop, kShortcutPrograms, or 0 (never made)
};

struct ArpEntry {
  std::string commandLine;  // below the install folder, then the arguments
  std::string displayName;
};

// Makes a folder path end in a separator (an empty one stays empty).
std::string WithSeparator(std::string folder);

class InstallList {
 public:
  static constexpr size_t kMaxFiles = 2000;
  static constexpr size_t kMaxShortcuts = 10;
  static constexpr size_t kMaxArpEntries = 5;

  // True only when each of the three sections gave at least one entry.
  bool Load(const char* fileName, const char* listName);
  // The sum of the file sizes, in 32 bits.
  uint32_t TotalSize() const;

  // Makes the shortcuts whose location is in the mask, in the programs group `groupName` (none:
  // directly in the programs folder), recording them and the folders made in the log.
  void CreateShortcuts(int mask, const std::string& installFolder, const char* groupName,
                       UninstallLog* log) const;
  // Writes the Add/Remove Programs entries (all under one key, so the last one stands); false
  // when one could not be written.
  bool CreateArpEntries(const std::string& installFolder, const char* keyName,
                        UninstallLog* log) const;

  const std::vector<FileEntry>& Files() const { return files_; }
  const std::vector<ShortcutEntry>& Shortcuts() const { return shortcuts_; }
  const std::vector<ArpEntry>& ArpEntries() const { return arpEntries_; }

 private:
  bool LoadFiles(const char* fileName, const std::string& section);
  bool LoadShortcuts(const char* fileName, const std::string& section);
  bool LoadArpEntries(const char* fileName, const std::string& section);
  void AddFileLine(const std::string& line);
  bool IsDuplicate(const std::string& destination) const;

  int mode_ = 0;
  std::vector<FileEntry> files_;
  std::vector<ShortcutEntry> shortcuts_;
  std::vector<ArpEntry> arpEntries_;
};
