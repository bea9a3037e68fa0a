#pragma once
// The game's install state as the installer leaves it in the registry, and the buttons it
// shows or enables.
#include <string>

#include "dib_button_manager.h"
#include "talvek/plat/win32.h"

namespace autorun {

// Where the installer records its work (current user).
inline constexpr const char* kInstallKey = "Software\\Korvel\\Storm Reach\\Install";
constexpr size_t kMaxInstallFolder = 259;

struct InstallState {
  LONG installed = 0;  // "Complete" as recorded; 0 when the install is not usable
  LONG mode = 0;       // 1 minimal, 2 full, 0 unknown
  std::string folder;  // at most kMaxInstallFolder characters
};

// Reads "Complete", "Mode" and "Path": a complete install without a mode or without a folder
// counts as not installed.
InstallState ReadInstallState();

// "play" shows only when installed is exactly 1, "install" only when not installed;
// "uninstall" stays and is enabled only when installed is exactly 1.
void ApplyInstallState(const InstallState& state, DibButtonManager& manager);

}  // namespace autorun
