// Starting programs: from a Windows-style command line to posix_spawn (or exec), with the
// program looked up relative to the folder it runs in and never through a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "proc_internal.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/text.h"

namespace plat::proc {
namespace {

constexpr std::string_view kExeSuffix = ".exe";

// A path from the programs (CP1250, either separator) as the OS wants it.
std::string NativePath(std::string_view path) {
  std::string native = plat::text::AnsiToUtf8(path);
  for (char& ch : native)
    if (ch == '\\') ch = '/';
  return native;
}

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string CurrentFolder() {
  std::string buffer(4096, '\0');
  if (!getcwd(buffer.data(), buffer.size())) return "/";
  return buffer.c_str();
}

std::string ParentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

bool EndsWithExe(const std::string& path) {
  if (path.size() <= kExeSuffix.size()) return false;
  std::string_view tail = std::string_view(path).substr(path.size() - kExeSuffix.size());
  return plat::text::CompareNoCase(tail, kExeSuffix) == 0;
}

// The folder a program runs in, absolute; ERROR_DIRECTORY when it is not a folder.
DWORD ResolveFolder(std::string_view requested, std::string& folder, std::string* errorText) {
  if (requested.empty()) {
    folder = CurrentFolder();
    return ERROR_SUCCESS;
  }
  folder = NativePath(requested);
  if (HasDriveLetter(folder)) return detail::Failure(ENOENT, errorText, ERROR_DIRECTORY);
  if (folder[0] != '/') folder = CurrentFolder() + "/" + folder;
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return detail::Failure(errno, errorText, ERROR_DIRECTORY);
  if (!S_ISDIR(info.st_mode)) return detail::Failure(ENOTDIR, errorText, ERROR_DIRECTORY);
  return ERROR_SUCCESS;
}

// The program file: absolute as given, otherwise below the folder; "X.exe" falls back to "X"
// only when "X.exe" does not exist.
DWORD ResolveProgram(std::string_view name, const std::string& folder, std::string& program,
                     std::string* errorText) {
  program = NativePath(name);
  if (program.empty()) return detail::Failure(ENOENT, errorText);
  if (HasDriveLetter(program)) return detail::Failure(ENOENT, errorText, ERROR_PATH_NOT_FOUND);
  if (program[0] != '/') program = folder + "/" + program;
  if (!Exists(program) && EndsWithExe(program)) {
    std::string bare = program.substr(0, program.size() - kExeSuffix.size());
    if (Exists(bare)) program = bare;
  }
  return ERROR_SUCCESS;
}

// A failed start: a missing folder on the way is "path not found", a missing file "file not
// found", as the old platform tells them apart.
DWORD StartFailure(int error, const std::string& program, std::string* errorText) {
  if (error == ENOENT && !Exists(ParentFolder(program)))
    return detail::Failure(error, errorText, ERROR_PATH_NOT_FOUND);
  return detail::Failure(error, errorText);
}

std::vector<std::string> NativeArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> native;
  for (const std::string& argument : arguments) native.push_back(plat::text::AnsiToUtf8(argument));
  return native;
}

std::string ReadyEntry(int fd) { return std::string(kReadyVariable) + "=" + std::to_string(fd); }

int OpenExitDescriptor(int pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

// posix_spawn in `folder`, the child's end of the ready channel kept open across the exec.
int Spawn(const std::string& program, const std::string& folder,
          std::vector<std::string>& arguments, int readyEnd, int& pid) {
  std::vector<std::string> environment = detail::ChildEnvironment(ReadyEntry(readyEnd));
  std::vector<char*> argv = detail::PointerArray(arguments);
  std::vector<char*> envp = detail::PointerArray(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // dup2 onto itself clears close-on-exec in the child only.
  posix_spawn_file_actions_adddup2(&actions, readyEnd, readyEnd);
  pid_t child = -1;
  int result = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  pid = child;
  return result;
}

}  // namespace

DWORD CreateProcess(std::string_view commandLine, std::string_view currentFolder,
                    Process& process, std::string* errorText) {
  process = Process();
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty()) return detail::Failure(EINVAL, errorText);
  std::string folder, program;
  DWORD error = ResolveFolder(currentFolder, folder, errorText);
  if (error == ERROR_SUCCESS) error = ResolveProgram(arguments[0], folder, program, errorText);
  if (error != ERROR_SUCCESS) return error;
  detail::InheritedReadyChannel();  // our own channel must not reach the child
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
    return detail::Failure(errno, errorText);
  std::vector<std::string> argv = NativeArguments(arguments);
  int pid = -1;
  int result = Spawn(program, folder, argv, channel[1], pid);
  close(channel[1]);
  if (result != 0) {
    close(channel[0]);
    return StartFailure(result, program, errorText);
  }
  process.pid_ = pid;
  process.readyFd_ = channel[0];
  process.exitFd_ = OpenExitDescriptor(pid);
  return ERROR_SUCCESS;
}

DWORD Exec(std::string_view program, std::string_view commandLine, std::string_view currentFolder,
           std::string* errorText) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty()) arguments.emplace_back(program);
  std::string folder, path;
  DWORD error = ResolveFolder(currentFolder, folder, errorText);
  if (error == ERROR_SUCCESS) error = ResolveProgram(program, folder, path, errorText);
  if (error != ERROR_SUCCESS) return error;
  // A channel this program still owes a ready signal passes to its replacement.
  int ready = detail::InheritedReadyChannel();
  std::vector<std::string> environment =
      detail::ChildEnvironment(ready >= 0 ? ReadyEntry(ready) : std::string());
  std::vector<std::string> argv = NativeArguments(arguments);
  std::vector<char*> argvPointers = detail::PointerArray(argv);
  std::vector<char*> envp = detail::PointerArray(environment);
  int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (chdir(folder.c_str()) != 0) {
    int failure = errno;
    if (previous >= 0) close(previous);
    return detail::Failure(failure, errorText, ERROR_DIRECTORY);
  }
  if (ready >= 0) fcntl(ready, F_SETFD, 0);
  execve(path.c_str(), argvPointers.data(), envp.data());
  int failure = errno;
  if (ready >= 0) fcntl(ready, F_SETFD, FD_CLOEXEC);
  if (previous >= 0) {
    if (fchdir(previous) != 0) std::perror("Exec: cannot return to the previous folder");
    close(previous);
  }
  return StartFailure(failure, path, errorText);
}

}  // namespace plat::proc
