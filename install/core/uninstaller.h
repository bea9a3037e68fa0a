#pragma once
// Removing what the uninstall data lists, newest record first, and the product's registry key.
#include <string>

#include "uninstall_record.h"

// Keep the saved game state: only the "Install" subkey of the product key is deleted.
constexpr unsigned kKeepGameState = 0x200;

// Where removals may happen: the install folder, shortcuts (desktop entries) in the programs
// and desktop folders, and shared files in the system folder. Folders the installer made above
// the install folder lie outside and are left alone.
struct RemovalScope {
  std::string installFolder;
  std::string programsFolder;
  std::string desktopFolder;
  std::string systemFolder;

  static RemovalScope ForInstallFolder(const std::string& installFolder);
};

enum class RecordVerdict { Remove, LeaveAlone, Refuse };
RecordVerdict JudgeRecord(const RemovalScope& scope, const UninstallRecord& record);

// The whole run. False when the data file cannot be read, is empty or damaged, or names a place
// outside the scope (nothing is removed then), or when an unexpected error stops it.
bool UninstallRun(const std::string& dataPath, unsigned flags);
