#pragma once
// The roots resolver: every folder the programs use comes from here. Normally the folders follow
// the XDG variables; with TALVEK_ROOT=<dir> they all lie under <dir>, and in strict mode (the
// default with TALVEK_ROOT, or TALVEK_STRICT=1) any write outside <dir> is refused.
#include <string>

#include "talvek/plat/api.h"

namespace plat::env {

enum class Root {
  Home,     // the user's home: desktop and documents live here
  Data,     // XDG data home: applications folder, default install folder
  Config,   // talvek's configuration: the registry hives
  State,    // talvek's state: the "Windows" and "system" folders, screenshots, transcripts
  Temp,     // the private temporary folder (mode 0700)
  Runtime,  // locks and sockets
};

// The folder of a root, absolute, without a trailing separator. Created (with its parents) on
// first use; a folder that cannot be created is still returned.
TALVEK_API std::string RootPath(Root root);

// True when TALVEK_ROOT is set; SandboxRoot() is then its absolute, normalised form.
TALVEK_API bool IsSandboxed();
TALVEK_API std::string SandboxRoot();
// True when writes outside the sandbox root are refused.
TALVEK_API bool IsStrict();

// Whether a create, write, delete, rename or attribute change of `path` is allowed. Outside
// strict mode everything is. In strict mode the path (made absolute against the current folder
// and normalised lexically) must lie inside the sandbox root or the current folder; a refusal is
// written to stderr as "sandbox violation: <path>".
TALVEK_API bool WriteAllowed(const std::string& path);

// The value of an environment variable, or `fallback` when it is unset.
TALVEK_API std::string Variable(const char* name, const std::string& fallback = "");
// True when the variable is set (even to the empty string).
TALVEK_API bool HasVariable(const char* name);

// Forgets every cached root, so a changed environment is read again (tests change TALVEK_ROOT).
TALVEK_API void Reload();

// Lexical normalisation of an absolute or relative path: both separators become "/", "." and
// ".." components are collapsed, repeated separators merged. Relative paths are first made
// absolute against the current folder. Symbolic links are not followed.
TALVEK_API std::string AbsolutePath(const std::string& path);

}  // namespace plat::env
