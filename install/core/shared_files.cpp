/*
 * Raises and lowers per-path counts under HKLM
 * Software\Microsoft\Windows\CurrentVersion\SharedDLLs. A mark per path in the app key's "Install"
 * section pairs each raise with one later lowering.
 */
#include "shared_files.h"

#include "app_key.h"
#include "talvek/plat/reg.h"
#include "talvek/system.h"

namespace {

HKEY OpenSharedDlls() {
  HKEY key = HKEY_LOCAL_MACHINE;
  // Each level is opened or created beneath the previous one.
  for (const char* level : {"Software", "Microsoft", "Windows", "CurrentVersion", "SharedDLLs"})
    key = vqeRegOpenCreate(key, level);
  return key;
}

}  // namespace

void RaiseSharedCount(vqeCParReg& appKey, const std::string& path) {
  // A nonzero mark means this installer already counted the path, so a repeat install raises
  // nothing.
  if (appKey.GetInt(kInstallSection, path.c_str(), 0, nullptr) != 0) return;
  HKEY shared = OpenSharedDlls();
  DWORD count = 0;
  // Only an existing value is raised; a path without a count stays uncounted and unmarked, so the
  // uninstaller later leaves it alone.
  if (shared != nullptr && vqeRegGetInt(shared, path.c_str(), &count) &&
      vqeRegSetInt(shared, path.c_str(), count + 1))
    appKey.SetInt(kInstallSection, path.c_str(), 1);
  vqeRegClose(shared);
}

bool LowerSharedCount(vqeCParReg& appKey, const std::string& path) {
  LONG mark = appKey.GetInt(kInstallSection, path.c_str(), 0, nullptr);
  if (mark == 0) return false;
  HKEY shared = OpenSharedDlls();
  DWORD count = 0;
  bool removable = false;
  if (shared != nullptr && vqeRegGetInt(shared, path.c_str(), &count)) {
    // Example: a count of 3 becomes 2 and the file stays; a count of 1 or 0 deletes the value and
    // the file may be removed.
    if (count > 1) {
      if (vqeRegSetInt(shared, path.c_str(), count - 1))
        appKey.SetInt(kInstallSection, path.c_str(), mark - 1);
    } else if (vqeRegDeleteVar(shared, path.c_str())) {
      appKey.SetInt(kInstallSection, path.c_str(), mark - 1);
      removable = true;
    }
  }
  vqeRegClose(shared);
  return removable;
}
