// Shortcuts and the Add/Remove Programs entry. The entry lives in the local-machine store (the
// source of truth) and is mirrored by an "uninstall" entry in the applications menu.
#include <cstring>
#include <string>
#include <vector>

#include "talvek/core.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/shell.h"
#include "talvek/system.h"

namespace {

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The entry's texts are stored with their terminators.
bool SetText(HKEY key, const char* name, const char* text) {
  // The length counts the terminator, unlike vqeRegSetString, so empty text still writes one byte.
  return plat::reg::RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

// A failure here is only logged. vqeAddAddRemProg still reports success for the store entry it
// already wrote.
void MirrorInMenu(const char* keyName, const char* displayName, const char* command) {
  if (!plat::shell::WriteUninstallEntry(keyName, displayName, command))
    vqeiReleaseWriteToLog("vqeAddAddRemProg: the uninstall menu entry of %s was not written",
                          keyName);
}

}  // namespace

// Arguments are split into separate words. Null arguments give no words, and a null working folder
// becomes empty text.
int vqeCreateLink(const char* linkPath, const char* targetPath, const char* arguments,
                  const char* workingFolder) {
  if (linkPath == nullptr || targetPath == nullptr || *linkPath == '\0') return 0;
  std::vector<std::string> words;
  if (arguments != nullptr) words = plat::proc::SplitCommandLine(arguments);
  return plat::shell::CreateDesktopEntry(linkPath, targetPath, words,
                                         workingFolder ? workingFolder : "")
             ? 1
             : 0;
}

int vqeIsAddRemProg(const char* keyName) {
  if (keyName == nullptr || *keyName == '\0') return 0;
  // The nested open closes the Uninstall key. Only the entry key is closed here, and the result
  // tests the handle value that was returned.
  HKEY key = vqeRegOpen(vqeRegOpen(HKEY_LOCAL_MACHINE, kUninstallKey, 0), keyName, 0);
  vqeRegClose(key);
  return key != nullptr ? 1 : 0;
}

int vqeAddAddRemProg(const char* keyName, const char* displayName, const char* uninstallCommand) {
  if (keyName == nullptr || *keyName == '\0' || displayName == nullptr ||
      uninstallCommand == nullptr)
    return 0;
  // Both keys are created if they are missing. The menu mirror is written only when both texts
  // were stored.
  HKEY key = vqeRegOpenCreate(vqeRegOpenCreate(HKEY_LOCAL_MACHINE, kUninstallKey), keyName);
  bool written = key != nullptr && SetText(key, "DisplayName", displayName) &&
                 SetText(key, "UninstallString", uninstallCommand);
  vqeRegClose(key);
  if (written) MirrorInMenu(keyName, displayName, uninstallCommand);
  return written ? 1 : 0;
}

int vqeRemoveAddRemProg(const char* keyName) {
  if (keyName == nullptr || *keyName == '\0') return 0;
  HKEY uninstall = vqeRegOpen(HKEY_LOCAL_MACHINE, kUninstallKey, 1);
  if (uninstall == nullptr) return 0;
  HKEY entry = nullptr;
  // The entry is opened only to test whether it is there. An absent entry counts as removed, so
  // repeating the call still returns 1.
  bool present = plat::reg::RegOpenKeyEx(uninstall, keyName, 0, KEY_READ, &entry) == ERROR_SUCCESS;
  vqeRegClose(entry);
  bool removed = !present || plat::reg::RegDeleteKey(uninstall, keyName) == ERROR_SUCCESS;
  vqeRegClose(uninstall);
  // The menu entry is removed whenever the store side counts as removed, including when no store
  // entry existed.
  if (removed) plat::shell::RemoveUninstallEntry(keyName);
  return removed ? 1 : 0;
}
