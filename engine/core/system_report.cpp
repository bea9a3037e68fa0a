// The system report, written to the log at the first engine start of a process.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine_state.h"
#include "talvek/plat/sys.h"
#include "talvek/params.h"
#include "talvek/plat/ui.h"
#include "talvek/strings.h"
#include "talvek/system.h"

namespace talvek::engine {
namespace {

// localtime_r fills a local tm instead of the C library's shared one. The formatted text always
// fits in the 64-byte buffer.
std::string LocalTimeText() {
  std::time_t now = static_cast<std::time_t>(plat::sys::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
  return text;
}

// An empty string means getcwd failed, including when the path is longer than 4096 bytes.
std::string CurrentFolder() {
  char folder[4096];
  return getcwd(folder, sizeof folder) ? folder : "";
}

// The command line as one text: arguments separated by blanks.
std::string CommandLineText() {
  // The raw arguments are separated by NULs, and each NUL becomes a blank, including any trailing
  // one.
  std::string text = plat::sys::RawArguments();
  for (char& ch : text)
    if (ch == '\0') ch = ' ';
  return text;
}

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Only blanks are trimmed: "  SP1 " gives "SP1". An all-blank text gives an empty string.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FormatSize(uint64_t bytes) {
  char text[64];
  // Sizes above ALL_BITS are clamped to it because vqeiMTOA takes a DWORD.
  vqeiMTOA(text, bytes > ALL_BITS ? ALL_BITS : static_cast<DWORD>(bytes));
  return text;
}

}  // namespace

void WriteSystemReport() {
  std::string user = plat::sys::UserName();
  vqeiReleaseWriteToLog("%s, %s is %s the application", LocalTimeText().c_str(),
                        user.empty() ? "Unknown" : user.c_str(),
                        vqeIsDebuggerPresent() ? "debugging" : "using");
  vqeiReleaseWriteToLog("current path %s", CurrentFolder().c_str());
  vqeiReleaseWriteToLog("command line %s", CommandLineText().c_str());
  vqeiReleaseWriteToLog("physical memory total %s, virtual memory available %s",
                        FormatSize(plat::sys::PhysicalMemoryTotal()).c_str(),
                        FormatSize(plat::sys::VirtualMemoryAvailable()).c_str());
  plat::sys::OsVersion os = plat::sys::GetOsVersion();
  // The detail is trimmed and prefixed with a blank, so an empty detail leaves a trailing blank.
  vqeiReleaseWriteToLog("Windows %s version %u.%u.%u%s, DirectX %s", "NT", os.major, os.minor,
                        os.build, (" " + Trim(os.detail)).c_str(), vqeGetDirectXVersionDesc());
  DWORD speed = vqeGetProcessorSpeed();
  std::string speedText = speed ? std::to_string(speed) : "???";
  vqeiReleaseWriteToLog("Pentium %s%s MHz, HPC Freq %.1f MHz, LPC Res %.1f KHz",
                        vqeIsMMXPresent() ? "MMX " : "", speedText.c_str(),
                        static_cast<double>(plat::sys::PerformanceFrequency()) / 1000000.0,
                        vqeiSysGetTickResolution());
  unsigned width = 0, height = 0, bits = 0;
  // Without a UI backend, the display mode is logged as 0x0x0.
  if (plat::ui::Backend* backend = plat::ui::GetBackend()) backend->DisplayMode(width, height, bits);
  vqeiReleaseWriteToLog("Display mode %ux%ux%u", width, height, bits);
}

void WriteModuleList() {
  vqeiReleaseWriteToLog("Application %s (%s), modules loaded:",
                        static_cast<const char*>(vqeCPar::GetApplicationName()),
                        static_cast<const char*>(vqeCPar::GetApplicationSubName()));
  std::vector<plat::sys::Module> modules;
  // A failed listing logs one line and ends the output. An empty list logs only the header.
  if (!plat::sys::ListModules(modules)) {
    vqeiReleaseWriteToLog("EnumModules failed");
    return;
  }
  for (const plat::sys::Module& module : modules)
    vqeiReleaseWriteToLog("0x%p %s", reinterpret_cast<void*>(module.address), module.path.c_str());
}

}  // namespace talvek::engine
