// The applications-menu entry that mirrors a program's Add/Remove Programs entry: it starts the
// program's uninstaller.
#include <cctype>
#include <string>

#include "shell_entry_file.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/shell.h"
#include "talvek/plat/text.h"

namespace plat::shell {
namespace {

// A process-wide switch read by WriteUninstallEntry; while it is false, writes report success
// without touching the disk.
bool g_enabled = true;

// Keeps ASCII letters, digits, ".", "_" and "-" and turns each other byte into "_", so "My App/2"
// gives "My_App_2" and a key cannot add folders to the entry path. The 0x80 test stops isalnum
// from passing high bytes.
std::string SafeName(std::string_view key) {
  std::string name;
  for (char ch : key) {
    bool plain = std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_' || ch == '-';
    name += plain && static_cast<unsigned char>(ch) < 0x80 ? ch : '_';
  }
  return name;
}

// The program as it exists: found without regard to case, and "X.exe" standing for "X" when
// only the latter exists. Empty when neither exists.
std::string ExistingProgram(std::string_view program) {
  // Example: for "/opt/tool/unins.exe" where only "/opt/tool/unins" exists, the bare name is
  // returned.
  std::string resolved = plat::fs::Resolve(NativePath(program));
  if (plat::fs::Exists(resolved) && !plat::fs::IsDirectory(resolved)) return resolved;
  if (resolved.size() < 4) return {};
  std::string extension = resolved.substr(resolved.size() - 4);
  if (plat::text::CompareNoCase(extension, ".exe") != 0) return {};
  std::string bare = plat::fs::Resolve(resolved.substr(0, resolved.size() - 4));
  return plat::fs::Exists(bare) && !plat::fs::IsDirectory(bare) ? bare : std::string();
}

// Splits the command line into the program and its arguments; see WriteUninstallEntry.
std::string SplitProgram(std::string_view commandLine, std::vector<std::string>& arguments) {
  // Joins words one at a time until the joined text names an existing program. An unquoted
  // "/opt/My Tool/unins.exe /x" finds the program at two words and keeps "/x" as the argument; if
  // no prefix exists, the first word is taken as the program anyway.
  std::vector<std::string> words = plat::proc::SplitCommandLine(commandLine);
  arguments.clear();
  if (words.empty()) return {};
  std::string candidate;
  for (size_t count = 1; count <= words.size(); ++count) {
    candidate += (count > 1 ? " " : "") + words[count - 1];
    std::string program = ExistingProgram(candidate);
    if (!program.empty()) {
      arguments.assign(words.begin() + count, words.end());
      return program;
    }
  }
  arguments.assign(words.begin() + 1, words.end());
  return plat::fs::Resolve(NativePath(words.front()));
}

}  // namespace

void EnableUninstallEntries(bool enable) { g_enabled = enable; }
bool UninstallEntriesEnabled() { return g_enabled; }

std::string UninstallEntryPath(std::string_view key) {
  std::string applications;
  SpecialFolder(kPrograms, applications);
  return applications + "/talvek-arp-" + SafeName(key) + ".desktop";
}

bool WriteUninstallEntry(std::string_view key, std::string_view displayName,
                         std::string_view commandLine) {
  // Disabled entries count as written, so callers need not check the switch.
  if (!g_enabled) return true;
  std::vector<std::string> arguments;
  std::string executable = SplitProgram(commandLine, arguments);
  EntryFile entry;
  entry.Set("Type", "Application");
  entry.Set("Version", "1.0");
  entry.Set("Name", plat::text::AnsiToUtf8(displayName) + " \u2014 odinstaluj");
  entry.Set("Exec", ExecLine(executable, arguments));
  // The working folder is the program's folder; a program at the root or with no slash at all gets
  // no Path key.
  size_t slash = executable.rfind('/');
  if (slash != std::string::npos && slash > 0)
    entry.Set("Path", plat::text::AnsiToUtf8(executable.substr(0, slash)));
  entry.Set("Terminal", "false");
  return entry.Write(UninstallEntryPath(key), 0644);
}

bool RemoveUninstallEntry(std::string_view key) {
  std::string path = UninstallEntryPath(key);
  // A missing entry counts as removed.
  if (!plat::fs::Exists(path)) return true;
  return plat::fs::DeleteFile(path);
}

}  // namespace plat::shell
