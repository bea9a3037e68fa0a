#pragma once
// Processes: the Windows-style command line, starting programs (posix_spawn, never a shell),
// waiting until a started program is ready for input or has ended, replacing the running
// program, and ending it. Texts are CP1250 inside, UTF-8 at the OS.
//
// Errors: CreateProcess and Exec return the old platform's error code and also set the thread's
// last error (plat::err), whose text (LastErrorText) is the system's description of the cause.
// Fault points (TALVEK_FAIL): "spawn" and "exec" fail as a refused start does (error 5).
#include <string>
#include <string_view>
#include <vector>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

constexpr DWORD STILL_ACTIVE = 259;

namespace plat::proc {

// The environment variable that hands a started program the descriptor of its ready channel.
inline constexpr const char* kReadyVariable = "TALVEK_READY_FD";

// Builds the command-line text from arguments: joined by one space; an argument that is empty
// or holds a blank or a tab is wrapped in double quotes; every double quote inside an argument
// is doubled. SplitCommandLine reads the text back into the same arguments (an empty argument,
// written "", is the one exception: it reads back as one double quote).
TALVEK_API std::string JoinCommandLine(const std::vector<std::string>& arguments);
// Splits a command line the way the engine's tokenizer does with blank and tab as separators
// and the double quote as quote character: runs of blanks separate, quoted parts keep their
// blanks, a doubled quote is one literal quote (inside quotes or not), an unclosed quote ends
// with the text.
TALVEK_API std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// This process's command line, rebuilt from its arguments (program name first) in CP1250.
TALVEK_API const char* GetCommandLine();

enum class ReadyResult {
  Signalled,      // the program said it is ready (SignalReady)
  ChannelClosed,  // it closed its ready channel without saying so, mostly by ending; a foreign
                  // program never signals, so this is as ready as it gets
  Failed,         // no process
};

// A started program. Destroying the object leaves the program running.
class TALVEK_API Process {
 public:
  Process() = default;
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Valid() const { return pid_ > 0; }
  int Id() const { return pid_; }
  // Waits, without a time limit, until the program signals that it is ready, closes its ready
  // channel or ends.
  ReadyResult WaitUntilReady();
  // A descriptor that becomes readable when the program ends (for event loops), or -1.
  int ExitDescriptor() const { return exitFd_; }
  // True once the program has ended (collects its exit code; never blocks).
  bool HasExited();
  // Blocks until the program ends; its exit code (128 + signal number when a signal ended it).
  DWORD WaitForExit();
  // The exit code, or STILL_ACTIVE while the program runs.
  DWORD ExitCode() const { return exitCode_; }

 private:
  friend DWORD CreateProcess(std::string_view, std::string_view, Process&);
  void Collect(int status);
  bool Reap(bool block);
  void CloseDescriptors();

  int pid_ = -1;
  int readyFd_ = -1;
  int exitFd_ = -1;
  bool exited_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
  ReadyResult ready_ = ReadyResult::Failed;
  bool readyKnown_ = false;
};

// Starts a program. The first word of `commandLine` names it: an absolute path as it is, any
// other path relative to `currentFolder` (never looked up in PATH). Existing names are found
// whatever their case (plat::fs::Resolve), and when "X.exe" does not exist, "X" is tried. The
// program runs in `currentFolder` (empty: this process's current folder) with this process's
// environment and standard streams, plus a ready channel named in TALVEK_READY_FD. Returns
// ERROR_SUCCESS or the error: ERROR_DIRECTORY for a folder that is not one, 2 or 3 for a missing
// program or folder on its path, 5 for a file without execute permission, ERROR_BAD_EXE_FORMAT
// for a file that is no program (a script without "#!" is never handed to a shell).
TALVEK_API DWORD CreateProcess(std::string_view commandLine, std::string_view currentFolder,
                               Process& process);

// Replaces the running program with `program` (resolved like CreateProcess's), with the
// arguments split from `commandLine` (program name first), after changing to `currentFolder`.
// A ready channel this program has not signalled yet passes to the replacement. Returns only on
// failure, with the error; the current folder is then restored.
TALVEK_API DWORD Exec(std::string_view program, std::string_view commandLine,
                      std::string_view currentFolder);

// Tells the program that started this one that it is ready for input (the first time the UI loop
// goes idle). Later calls, and calls in a program started some other way, do nothing.
TALVEK_API void SignalReady();

// Ends the process with the exit code after the normal clean-up (static destructors, streams).
[[noreturn]] TALVEK_API void ExitProcess(UINT exitCode);

}  // namespace plat::proc
