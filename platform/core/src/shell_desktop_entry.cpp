// Shortcuts as freedesktop desktop entries, written at exactly the path the caller names.
#include <climits>
#include <cstdlib>
#include <string>

#include "shell_entry_file.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/shell.h"
#include "talvek/plat/text.h"

namespace plat::shell {
namespace {

// The real path of the nearest existing folder of `path` (symbolic links followed), so that a
// link cannot lead a shortcut out of its folder.
std::string RealFolderOf(const std::string& path) {
  // Drops the last component, then climbs one folder at a time until realpath succeeds: for
  // "/a/b/c.desktop" with only "/a" existing it tries "/a/b", then "/a". If every ancestor fails
  // the folder becomes empty and "/" is returned.
  std::string folder = plat::env::AbsolutePath(path);
  folder = folder.substr(0, folder.rfind('/'));
  char real[PATH_MAX];
  while (!folder.empty() && realpath(folder.c_str(), real) == nullptr)
    folder = folder.substr(0, folder.rfind('/'));
  return folder.empty() ? "/" : std::string(real);
}

// A plain prefix test would let "/home/u/Desktop2" pass for "/home/u/Desktop"; requiring "/" after
// the prefix limits it to the folder itself and its subfolders.
bool Inside(const std::string& folder, const std::string& allowed) {
  return folder == allowed || folder.rfind(allowed + "/", 0) == 0;
}

// Falls back to the path as given when realpath fails, e.g. for a folder that does not exist.
std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? std::string(real) : path;
}

bool NeedsQuotes(const std::string& word) {
  if (word.empty()) return true;
  for (char ch : word)
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(ch) != std::string_view::npos) return true;
  return false;
}

std::string QuoteWord(const std::string& word) {
  std::string quoted;
  for (char ch : word) {
    if (ch == '%') quoted += '%';  // a field code otherwise
    quoted += ch;
  }
  if (!NeedsQuotes(word)) return quoted;
  std::string inner;
  for (char ch : quoted) {
    if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') inner += '\\';
    inner += ch;
  }
  return "\"" + inner + "\"";
}

// Keeps the name without its folder or last extension; a leading dot is kept, so ".profile" stays
// whole and "tool.tar.gz" gives "tool.tar".
std::string Stem(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

bool IsShortcutFolder(std::string_view linkPath) {
  std::string folder = RealFolderOf(std::string(linkPath));
  std::string applications, desktop;
  SpecialFolder(kPrograms, applications);
  SpecialFolder(kDesktop, desktop);
  return Inside(folder, RealPath(applications)) || Inside(folder, RealPath(desktop));
}

std::string ExecLine(std::string_view program, const std::vector<std::string>& arguments) {
  std::string line = QuoteWord(plat::text::AnsiToUtf8(program));
  for (const std::string& argument : arguments) line += " " + QuoteWord(plat::text::AnsiToUtf8(argument));
  return line;
}

bool CreateDesktopEntry(std::string_view linkPath, std::string_view target,
                        const std::vector<std::string>& arguments, std::string_view workingFolder) {
  std::string link = NativePath(linkPath);
  // Refuses any link outside the applications and desktop folders before anything is written.
  if (link.empty() || !IsShortcutFolder(link)) {
    plat::err::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::string program = plat::fs::Resolve(NativePath(target));
  EntryFile entry;
  entry.Set("Type", "Application");
  entry.Set("Version", "1.0");
  entry.Set("Name", plat::text::AnsiToUtf8(Stem(link)));
  entry.Set("Exec", ExecLine(program, arguments));
  if (!workingFolder.empty())
    entry.Set("Path", plat::text::AnsiToUtf8(plat::fs::Resolve(NativePath(workingFolder))));
  entry.Set("Terminal", "false");
  // The icon is looked for beside the program. "/opt/x/app.exe" gives "/opt/x/app.png", but for
  // "/opt/x.d/app" the dot comes before the last slash, so the result is "/opt/x.d/app.png".
  size_t slash = program.rfind('/'), dot = program.rfind('.');
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string iconPath = (hasExtension ? program.substr(0, dot) : program) + ".png";
  if (plat::fs::Exists(iconPath)) entry.Set("Icon", plat::text::AnsiToUtf8(iconPath));
  // Desktop folders ask for the executable bit before they offer to start an entry.
  std::string desktop;
  SpecialFolder(kDesktop, desktop);
  // Only a link directly in the desktop folder gets mode 0755; links in applications folders or in
  // desktop subfolders are written 0644.
  bool onDesktop = RealFolderOf(link) == RealPath(desktop);
  return entry.Write(link, onDesktop ? 0755 : 0644);
}

}  // namespace plat::shell
