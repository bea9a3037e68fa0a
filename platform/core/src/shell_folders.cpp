// Special folders from the roots resolver and the XDG user folders.
#include <fstream>
#include <string>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/shell.h"

namespace plat::shell {
namespace {

using plat::env::Root;
using plat::env::RootPath;

// The configuration home (not talvek's own folder in it).
std::string ConfigHome() {
  if (plat::env::IsSandboxed()) return RootPath(Root::Home) + "/.config";
  std::string xdg = plat::env::Variable("XDG_CONFIG_HOME");
  return !xdg.empty() && xdg[0] == '/' ? xdg : RootPath(Root::Home) + "/.config";
}

// A folder named in user-dirs.dirs ("XDG_DESKTOP_DIR="$HOME/Desktop""), else home + fallback.
std::string UserFolder(const char* key, const char* fallback) {
  std::string home = RootPath(Root::Home);
  std::ifstream dirs(ConfigHome() + "/user-dirs.dirs");
  std::string line, prefix = std::string(key) + "=";
  while (std::getline(dirs, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A folder outside the home (or the home itself) is not taken: it would escape the sandbox.
    if (value.size() > home.size() + 1 && value.rfind(home + "/", 0) == 0) return value;
  }
  return home + "/" + fallback;
}

std::string ShellFolder(const char* name) { return RootPath(Root::State) + "/shell/" + name; }

std::string FolderOf(int id) {
  switch (id) {
    case kDesktop: return UserFolder("XDG_DESKTOP_DIR", "Desktop");
    case kNetHood: return ShellFolder("NetHood");
    case kFavorites: return ShellFolder("Favorites");
    case kPersonal: return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    case kPrograms:
    case kStartMenu: return RootPath(Root::Data) + "/applications";
    case kRecent: return ShellFolder("Recent");
    case kSendTo: return ShellFolder("SendTo");
    case kStartup: return ShellFolder("Startup");
    case kTemplates: return UserFolder("XDG_TEMPLATES_DIR", "Templates");
    case kAppData: return ConfigHome();
    case kPrintHood: return ShellFolder("PrintHood");
    default: return {};
  }
}

}  // namespace

bool SpecialFolder(int id, std::string& folder) {
  folder = FolderOf(id);
  if (folder.empty()) return false;
  if (!plat::fs::IsDirectory(folder)) plat::fs::CreateDirectoryTree(folder);
  return true;
}

}  // namespace plat::shell
