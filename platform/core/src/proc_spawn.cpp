// Starting programs: from a Windows-style command line to posix_spawn (or exec), with the
// program looked up relative to the folder it runs in and never through a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "proc_internal.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/text.h"

namespace plat::proc {
namespace {

constexpr std::string_view kExeSuffix = ".exe";

// Where a program runs and which file it is: CP1250 for the checks, UTF-8 for the OS.
struct Target {
  std::string folder;        // CP1250, resolved, absolute
  std::string nativeFolder;  // UTF-8
  std::string nativeProgram;
};

// A failure the system reported: its code and its own description.
DWORD FailErrno(int error) { return plat::err::SetFromErrno(error); }
// A failure named by the old platform's code alone (its fixed description).
DWORD Fail(DWORD code) {
  plat::err::SetLastError(code);
  return code;
}

bool EndsWithExe(const std::string& path) {
  if (path.size() <= kExeSuffix.size()) return false;
  std::string_view tail = std::string_view(path).substr(path.size() - kExeSuffix.size());
  return plat::text::CompareNoCase(tail, kExeSuffix) == 0;
}

// The folder a program runs in, absolute and resolved; ERROR_DIRECTORY when it is no folder.
DWORD ResolveFolder(std::string_view requested, Target& target) {
  std::string folder(requested);
  if (plat::fs::HasDriveLetter(folder)) return Fail(ERROR_DIRECTORY);
  if (folder.empty() || !plat::fs::IsAbsolute(folder))
    folder = plat::fs::GetCurrentDirectory() + (folder.empty() ? "" : "/" + folder);
  target.folder = plat::fs::Resolve(folder);
  target.nativeFolder = plat::text::AnsiToUtf8(target.folder);
  struct stat info {};
  if (stat(target.nativeFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return Fail(ERROR_DIRECTORY);
  return ERROR_SUCCESS;
}

// The program file: absolute as given, otherwise below the folder; "X.exe" falls back to "X"
// only when "X.exe" does not exist.
DWORD ResolveProgram(std::string_view name, Target& target) {
  if (name.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  if (plat::fs::HasDriveLetter(name)) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path =
      plat::fs::IsAbsolute(name) ? std::string(name) : target.folder + "/" + std::string(name);
  std::string program = plat::fs::Resolve(path);
  if (!plat::fs::Exists(program) && EndsWithExe(program)) {
    std::string bare = program.substr(0, program.size() - kExeSuffix.size());
    if (plat::fs::Exists(bare)) program = plat::fs::Resolve(bare);
  }
  target.nativeProgram = plat::text::AnsiToUtf8(program);
  return ERROR_SUCCESS;
}

DWORD ResolveTarget(std::string_view program, std::string_view folder, Target& target) {
  DWORD error = ResolveFolder(folder, target);
  return error == ERROR_SUCCESS ? ResolveProgram(program, target) : error;
}

// A failed start: a missing folder on the way is "path not found", a missing file "file not
// found", as the old platform tells them apart.
DWORD StartFailure(int error, const std::string& nativeProgram) {
  std::string parent = nativeProgram.substr(0, nativeProgram.find_last_of('/'));
  struct stat info {};
  bool parentMissing = error == ENOENT && stat(parent.c_str(), &info) != 0;
  return plat::err::SetFromErrno(error, parentMissing);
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

// posix_spawn in the target's folder, the child's end of the ready channel kept open across
// the exec.
int Spawn(const Target& target, std::vector<std::string>& arguments, int readyEnd, int& pid) {
  std::vector<std::string> environment = detail::ChildEnvironment(ReadyEntry(readyEnd));
  std::vector<char*> argv = detail::PointerArray(arguments);
  std::vector<char*> envp = detail::PointerArray(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, target.nativeFolder.c_str());
  // dup2 onto itself clears close-on-exec in the child only.
  posix_spawn_file_actions_adddup2(&actions, readyEnd, readyEnd);
  pid_t child = -1;
  int result = posix_spawn(&child, target.nativeProgram.c_str(), &actions, nullptr, argv.data(),
                           envp.data());
  posix_spawn_file_actions_destroy(&actions);
  pid = child;
  return result;
}

}  // namespace

DWORD CreateProcess(std::string_view commandLine, std::string_view currentFolder,
                    Process& process) {
  process = Process();
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty()) return Fail(ERROR_INVALID_PARAMETER);
  Target target;
  DWORD error = ResolveTarget(arguments[0], currentFolder, target);
  if (error != ERROR_SUCCESS) return error;
  if (plat::err::FaultInjected("spawn")) return FailErrno(EACCES);
  detail::InheritedReadyChannel();  // our own channel must not reach the child
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) return FailErrno(errno);
  std::vector<std::string> argv = NativeArguments(arguments);
  int pid = -1;
  int result = Spawn(target, argv, channel[1], pid);
  close(channel[1]);
  if (result != 0) {
    close(channel[0]);
    return StartFailure(result, target.nativeProgram);
  }
  process.pid_ = pid;
  process.readyFd_ = channel[0];
  process.exitFd_ = OpenExitDescriptor(pid);
  plat::err::SetLastError(ERROR_SUCCESS);
  return ERROR_SUCCESS;
}

DWORD Exec(std::string_view program, std::string_view commandLine,
           std::string_view currentFolder) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty()) arguments.emplace_back(program);
  Target target;
  DWORD error = ResolveTarget(program, currentFolder, target);
  if (error != ERROR_SUCCESS) return error;
  if (plat::err::FaultInjected("exec")) return FailErrno(EACCES);
  // A channel this program still owes a ready signal passes to its replacement.
  int ready = detail::InheritedReadyChannel();
  std::vector<std::string> environment =
      detail::ChildEnvironment(ready >= 0 ? ReadyEntry(ready) : std::string());
  std::vector<std::string> argv = NativeArguments(arguments);
  std::vector<char*> argvPointers = detail::PointerArray(argv);
  std::vector<char*> envp = detail::PointerArray(environment);
  int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (chdir(target.nativeFolder.c_str()) != 0) {
    if (previous >= 0) close(previous);
    return Fail(ERROR_DIRECTORY);
  }
  if (ready >= 0) fcntl(ready, F_SETFD, 0);
  execve(target.nativeProgram.c_str(), argvPointers.data(), envp.data());
  int failure = errno;
  if (ready >= 0) fcntl(ready, F_SETFD, FD_CLOEXEC);
  if (previous >= 0) {
    if (fchdir(previous) != 0) std::perror("Exec: cannot return to the previous folder");
    close(previous);
  }
  return StartFailure(failure, target.nativeProgram);
}

}  // namespace plat::proc
