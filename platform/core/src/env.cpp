/*
 * Finds the program's folders (home, data, config, state, temp, runtime), taken from environment
 * variables or placed under one sandbox folder when TALVEK_ROOT is set, and guards writes in
 * strict sandbox mode. Load reads the sandbox settings once into a process-wide cache. RootPath
 * computes each folder on first request, creates it, converts it to CP1250 and caches it. Reload
 * makes the next call re-read the settings and forget the cached folders.
 */
#include "talvek/plat/env.h"
#include "talvek/plat/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace plat::env {
namespace {

struct RootCache {
  bool loaded = false;
  std::string sandbox;  // empty when not sandboxed
  bool strict = false;
  std::map<Root, std::string> paths;
};

RootCache& Cache() {
  static RootCache cache;
  return cache;
}

std::string HomeFolder() {
  std::string home = Variable("HOME");
  return home.empty() ? "/tmp" : home;
}

std::string XdgFolder(const char* name, const char* fallbackUnderHome) {
  std::string value = Variable(name);
  // A relative XDG value is ignored, and the folder under home is used instead.
  if (!value.empty() && value[0] == '/') return value;
  return HomeFolder() + "/" + fallbackUnderHome;
}

void MakeFolders(const std::string& path, mode_t mode) {
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // For "/a/b" the first find gives 2, so "/a" is made, and then npos gives "/a/b". mkdir
    // failures, such as a folder that already exists, are ignored.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (!partial.empty()) mkdir(partial.c_str(), mode);
  }
}

void Load() {
  RootCache& c = Cache();
  if (c.loaded) return;
  c.loaded = true;
  // Clearing here means a Reload also drops folders cached under the old settings.
  c.paths.clear();
  std::string root = Variable("TALVEK_ROOT");
  c.sandbox = root.empty() ? std::string() : AbsolutePath(root);
  // TALVEK_STRICT defaults to "1" inside a sandbox. Strict mode is never on without a sandbox.
  std::string strict = Variable("TALVEK_STRICT", c.sandbox.empty() ? "0" : "1");
  c.strict = !c.sandbox.empty() && strict != "0";
}

std::string ComputeRoot(Root root) {
  const std::string& box = Cache().sandbox;
  if (!box.empty()) {
    switch (root) {
      case Root::Home: return box + "/home";
      case Root::Data: return box + "/home/.local/share";
      case Root::Config: return box + "/config";
      case Root::State: return box + "/state";
      case Root::Temp: return box + "/tmp";
      case Root::Runtime: return box + "/run";
    }
  }
  switch (root) {
    case Root::Home: return HomeFolder();
    case Root::Data: return XdgFolder("XDG_DATA_HOME", ".local/share");
    case Root::Config: return XdgFolder("XDG_CONFIG_HOME", ".config") + "/talvek";
    case Root::State: return XdgFolder("XDG_STATE_HOME", ".local/state") + "/talvek";
    case Root::Temp: {
      std::string tmp = Variable("TMPDIR", "/tmp");
      if (tmp.empty() || tmp[0] != '/') tmp = "/tmp";
      // The temp folder is per user, named after the numeric uid.
      return AbsolutePath(tmp) + "/talvek-" + std::to_string(getuid());
    }
    case Root::Runtime: {
      std::string run = Variable("XDG_RUNTIME_DIR");
      if (!run.empty() && run[0] == '/') return run + "/talvek";
      // Without an absolute XDG_RUNTIME_DIR, the runtime folder lives under the temp folder.
      return ComputeRoot(Root::Temp) + "/run";
    }
  }
  return box;
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (path == folder) return true;
  // The match must end at a separator. "/a/bc" is not inside "/a/b", but "/a/b/c" is.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || path[folder.size()] == '/');
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // If the current folder cannot be read, "/" is used.
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

}  // namespace

std::string Variable(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : fallback;
}

bool HasVariable(const char* name) { return std::getenv(name) != nullptr; }

void Reload() { Cache().loaded = false; }

std::string RootPath(Root root) {
  Load();
  RootCache& c = Cache();
  auto found = c.paths.find(root);
  if (found != c.paths.end()) return found->second;
  std::string native = ComputeRoot(root);
  // Temp and runtime folders are created private to the user (0700). The others are 0755.
  bool privateFolder = root == Root::Temp || root == Root::Runtime;
  MakeFolders(native, privateFolder ? 0700 : 0755);
  // Paths inside the programs are CP1250 text, like every other name.
  std::string path = text::Utf8ToAnsi(native);
  c.paths[root] = path;
  return path;
}

bool IsSandboxed() {
  Load();
  return !Cache().sandbox.empty();
}

std::string SandboxRoot() {
  Load();
  return Cache().sandbox;
}

bool IsStrict() {
  Load();
  return Cache().strict;
}

bool WriteAllowed(const std::string& path) {
  if (!IsStrict()) return true;
  std::string absolute = AbsolutePath(path);
  // In strict mode writes are allowed only inside the sandbox or the current folder. Any other
  // path is reported and refused with EACCES.
  if (IsInside(absolute, Cache().sandbox) || IsInside(absolute, AbsolutePath(CurrentFolder())))
    return true;
  std::fprintf(stderr, "sandbox violation: %s\n", absolute.c_str());
  errno = EACCES;
  return false;
}

std::string AbsolutePath(const std::string& path) {
  std::string unified = path;
  for (char& ch : unified)
    if (ch == '\\') ch = '/';
  if (unified.empty() || unified[0] != '/') unified = CurrentFolder() + "/" + unified;
  std::vector<std::string> parts;
  size_t start = 0;
  // Using "<=" makes the part after the last '/' visit the loop too. With the current folder
  // /home/x, "a/../b\\c" becomes "/home/x/b/c", and ".." at the root stays at "/".
  while (start <= unified.size()) {
    size_t end = unified.find('/', start);
    if (end == std::string::npos) end = unified.size();
    std::string part = unified.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

}  // namespace plat::env
