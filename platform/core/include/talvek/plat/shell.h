#pragma once
// The desktop shell: special folders, shortcuts (freedesktop desktop entries) and the menu entry
// that mirrors a program's Add/Remove Programs entry.
//
// Special folders come from the roots resolver, so with TALVEK_ROOT they all lie under it:
// desktop, documents and templates from the XDG user folders of the home root, the start menu and
// its programs in <data>/applications, application data in the configuration home, and the
// folders with no counterpart here (network neighbourhood, favourites, recent documents, send-to,
// startup, printers) under <state>/shell. Startup is deliberately not the autostart folder: data
// must not make programs start at every login.
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/api.h"

namespace plat::shell {

// The special folders by the numbers the engine uses (4 is the recycle bin, which has no folder).
enum SpecialFolderId {
  kDesktop = 5,
  kNetHood = 6,
  kFavorites = 7,
  kPersonal = 8,
  kPrograms = 9,
  kRecent = 10,
  kSendTo = 11,
  kStartMenu = 12,
  kStartup = 13,
  kTemplates = 14,
  kAppData = 15,
  kPrintHood = 16,
};

// The folder of that id, created when missing, without a trailing separator; false for ids
// without a folder.
TALVEK_API bool SpecialFolder(int id, std::string& folder);

// Where shortcuts may be written: the applications folder (and folders below it) and the
// desktop folder.
TALVEK_API bool IsShortcutFolder(std::string_view linkPath);

// A desktop entry at exactly `linkPath` that starts `target` with `arguments` in
// `workingFolder` (texts in the program's code page). Its name is the link file's name without
// extension; an icon "<target without extension>.png" is named when it exists. Refused (error
// 5) outside the shortcut folders. The file is written whole or not at all.
TALVEK_API bool CreateDesktopEntry(std::string_view linkPath, std::string_view target,
                                   const std::vector<std::string>& arguments,
                                   std::string_view workingFolder);

// The menu entry "<display name> — odinstaluj" that runs an uninstall command line, kept in
// <data>/applications/talvek-arp-<key>.desktop. The program is found as the old system found
// it in an unquoted command line: the shortest run of leading words that names an existing
// program (without regard to case, "X.exe" standing for "X"), the rest being its arguments.
TALVEK_API bool WriteUninstallEntry(std::string_view key, std::string_view displayName,
                                    std::string_view commandLine);
TALVEK_API bool RemoveUninstallEntry(std::string_view key);
TALVEK_API std::string UninstallEntryPath(std::string_view key);
// Whether the uninstall menu entry is written at all (on unless switched off).
TALVEK_API void EnableUninstallEntries(bool enable);
TALVEK_API bool UninstallEntriesEnabled();

// The Exec value of a desktop entry: each word quoted as the desktop entry format asks.
TALVEK_API std::string ExecLine(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace plat::shell
