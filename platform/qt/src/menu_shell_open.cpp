/*
 * Opens documents and web or mail addresses with xdg-open and reports the outcome as 42, 2 or 31.
 * A relative file is joined to the given folder and resolved first. A file that does not exist, or
 * that could run code, is never passed on. When TALVEK_SHELL asks for recording, each request is
 * only appended to shell.log and reported as opened. The verb and parameters appear only in that
 * log.
 */
#include "talvek/qt/menu_shell_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"

extern char** environ;

namespace plat::qt {
namespace {

// The opener normally hands the file over and ends at once; one that keeps running longer than
// this is taken as having opened it.
constexpr auto kOpenerPatience = std::chrono::seconds(10);

bool Recording() {
  std::string mode = plat::env::Variable("TALVEK_SHELL");
  return mode == "record" || mode == "record+exec";
}

void Record(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& folder) {
  std::string path = plat::env::RootPath(plat::env::Root::State) + "/shell.log";
  std::ofstream log(path, std::ios::app | std::ios::binary);
  log << verb << '\t' << file << '\t' << parameters << '\t' << folder << '\n';
}

bool StartsWith(const std::string& text, const char* prefix) {
  // The prefixes given are lower case and are compared with the folded head of the text. A text
  // shorter than the prefix yields a shorter head, which never matches.
  return plat::text::Fold(text.substr(0, std::strlen(prefix))) == prefix;
}

// Programs, scripts and desktop entries could run code if an opener were given them.
bool MayRunCode(const std::string& path) {
  struct stat info {};
  // A path that cannot be examined, or that is not a regular file, is counted as able to run code,
  // so it is refused.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  if (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
  if (plat::text::Fold(path).ends_with(".desktop")) return true;
  char head[4] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  // The head starts zeroed, so a file shorter than 4 bytes matches neither the script mark nor the
  // ELF mark.
  return std::memcmp(head, "#!", 2) == 0 || std::memcmp(head, "\x7F" "ELF", 4) == 0;
}

int RunOpener(const std::string& target) {
  std::string utf8 = plat::text::AnsiToUtf8(target);
  char* argv[] = {const_cast<char*>("xdg-open"), utf8.data(), nullptr};
  pid_t pid = -1;
  // posix_spawnp searches PATH, so a missing xdg-open ends up here as no association.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return kShellNoAssociation;
  auto deadline = std::chrono::steady_clock::now() + kOpenerPatience;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    // The child is polled every 20 ms. An opener still running after 10 seconds is reported as
    // opened, and it is left unwaited.
    if (std::chrono::steady_clock::now() > deadline) return kShellOpened;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kShellOpened : kShellNoAssociation;
}

}  // namespace

bool IsAddress(const std::string& text) {
  return StartsWith(text, "http://") || StartsWith(text, "https://") || StartsWith(text, "mailto:");
}

int ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters,
              const std::string& folder) {
  if (Recording()) {
    Record(verb, file, parameters, folder);
    return kShellOpened;
  }
  if (IsAddress(file)) return RunOpener(file);
  std::string path = file;
  // A leading slash or backslash counts as absolute. An empty folder leaves the path relative to
  // the current folder.
  if (!path.empty() && path[0] != '/' && path[0] != '\\' && !folder.empty())
    path = folder + "/" + path;
  path = plat::fs::Resolve(path);
  if (!plat::fs::Exists(path)) return kShellFileNotFound;
  if (MayRunCode(path)) return kShellNoAssociation;
  return RunOpener(path);
}

}  // namespace plat::qt
