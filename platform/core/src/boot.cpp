// The waiting file operations of a restart, and the restart that applies them.
#include "talvek/plat/boot.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/sys.h"

namespace plat::boot {
namespace {

constexpr char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr char kPendingValue[] = "PendingFileRenameOperations";

// WININIT.INI in the Windows directory holds an older form of the same queue. RunWininit reads and
// applies it before the registry list.
std::string WininitPath() { return fs::WindowsDirectory() + "/WININIT.INI"; }

void Report(const char* what, const std::string& path) {
  std::fprintf(stderr, "restart: %s %s\n", what, path.c_str());
}

// The queued texts, in pairs; empty when there are none.
std::vector<std::string> ReadPendingTexts() {
  std::vector<std::string> texts;
  HKEY key = nullptr;
  if (reg::RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return texts;
  // The first query passes no buffer and only learns the byte size. The second query fills the
  // string, and the resize to the returned size drops any bytes it did not write.
  DWORD size = 0;
  std::string data;
  if (reg::RegQueryValueEx(key, kPendingValue, nullptr, nullptr, nullptr, &size) ==
      ERROR_SUCCESS) {
    data.resize(size);
    reg::RegQueryValueEx(key, kPendingValue, nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
  }
  reg::RegCloseKey(key);
  // Texts end with a zero; the list ends with an extra one.
  for (size_t start = 0; start < data.size();) {
    size_t end = data.find('\0', start);
    // A last text with no zero after it still counts, running to the end of the data.
    if (end == std::string::npos) end = data.size();
    texts.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  while (!texts.empty() && texts.back().empty() && texts.size() % 2 == 1) texts.pop_back();
  // Before this return, trailing empty texts are popped only while the count is odd. That keeps
  // the empty destination of a delete: "a\0\0\0" splits into a, "", "" and ends as the pair a, "".
  return texts;
}

bool WritePendingTexts(const std::vector<std::string>& texts) {
  HKEY key = nullptr;
  if (reg::RegCreateKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG status;
  // An empty list removes the value instead of writing an empty one, and a value that is already
  // absent counts as success.
  if (texts.empty()) {
    status = reg::RegDeleteValue(key, kPendingValue);
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    std::string data;
    // Each text ends with a zero and one more zero ends the list. This is the REG_MULTI_SZ layout
    // that ReadPendingTexts splits.
    for (const std::string& text : texts) data += text + '\0';
    data += '\0';
    status = reg::RegSetValueEx(key, kPendingValue, 0, REG_MULTI_SZ,
                                reinterpret_cast<const BYTE*>(data.data()),
                                static_cast<DWORD>(data.size()));
  }
  reg::RegCloseKey(key);
  // On failure the registry status becomes the last error, so callers can learn why.
  if (status != ERROR_SUCCESS) err::SetLastError(static_cast<DWORD>(status));
  return status == ERROR_SUCCESS;
}

// One operation: delete `source` when `destination` is empty, else move it to `destination`
// (over an existing file only when `replace`). False when it failed and may work later.
bool Apply(const std::string& source, const std::string& destination, bool replace,
           PendingResult& result) {
  // Paths are checked before anything is touched. A refused operation returns true, so callers
  // drop it from the queue instead of keeping it for later. Only non-empty paths are checked, so
  // the empty destination of a delete passes.
  for (const std::string& path : {source, destination}) {
    if (!path.empty() && !PendingPathAllowed(path)) {
      Report("refused, outside the allowed folders:", path);
      ++result.refused;
      return true;
    }
  }
  // A delete counts as done when the file is already gone, even if DeleteFile itself failed.
  bool done = destination.empty() ? fs::DeleteFile(source) || !fs::Exists(source)
                                  : fs::MoveFile(source, destination, replace);
  if (done) {
    ++result.applied;
  } else {
    Report("failed, kept for the next restart:",
           source + (destination.empty() ? "" : " -> " + destination));
    ++result.failed;
  }
  return done;
}

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

bool IsRenameHeader(const std::string& line) {
  std::string folded;
  for (char ch : line) folded += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return folded == "[rename]";
}

void RunWininit(PendingResult& result) {
  const std::string path = WininitPath();
  if (!fs::Exists(path)) return;
  std::ifstream in(fs::Resolve(path), std::ios::binary);
  std::string line, failed;
  bool inRename = false;
  while (std::getline(in, line)) {
    line = WithoutLineEnd(line);
    // Any line starting with '[' opens a section. Only [rename], in any letter case, turns on
    // parsing of the lines after it.
    if (!line.empty() && line.front() == '[') {
      inRename = IsRenameHeader(line);
      continue;
    }
    size_t equals = line.find('=');
    // Lines outside a [rename] section, or without '=', are skipped and are not kept for the next
    // pass.
    if (!inRename || equals == std::string::npos) continue;
    std::string destination = line.substr(0, equals);
    std::string source = line.substr(equals + 1);
    // "NUL=<path>" deletes the path; "<destination>=<source>" moves the source over it.
    bool remove = destination == "NUL" || destination == "nul";
    // Deletes never replace and moves always do. Failed lines are collected as read, without their
    // line ends.
    if (!Apply(source, remove ? "" : destination, !remove, result)) failed += line + "\n";
  }
  in.close();
  // The processed file is kept as WININIT.BAK. Only failed lines go into a fresh WININIT.INI under
  // a [Rename] header, so they are retried on the next pass.
  fs::MoveFile(path, fs::WindowsDirectory() + "/WININIT.BAK", true);
  if (!failed.empty()) {
    std::ofstream again(fs::Resolve(path), std::ios::binary | std::ios::trunc);
    again << "[Rename]\n" << failed;
  }
}

}  // namespace

bool PendingPathAllowed(std::string_view path) {
  const std::string text(path);
  // A path with a parent component is refused before the folder test, even if it would end up
  // inside an allowed folder.
  if (text.empty() || fs::HasParentComponent(text)) return false;
  return fs::IsStrictlyInsideFolder(fs::WindowsDirectory(), text) ||
         fs::IsStrictlyInsideFolder(env::RootPath(env::Root::Temp), text);
}

bool MoveFileEx(std::string_view source, std::string_view destination, DWORD flags) {
  // Without the delay flag the move happens at once, and nothing is queued.
  if (!(flags & MOVEFILE_DELAY_UNTIL_REBOOT))
    return fs::MoveFile(source, destination, (flags & MOVEFILE_REPLACE_EXISTING) != 0);
  const std::string from = fs::FullPath(source);
  const std::string to = destination.empty() ? std::string() : fs::FullPath(destination);
  // An empty FullPath result means the path could not be made full. This returns false without
  // setting a last error here.
  if (from.empty() || (!destination.empty() && to.empty())) return false;
  if (!PendingPathAllowed(from) || (!to.empty() && !PendingPathAllowed(to))) {
    Report("refused to queue, outside the allowed folders:", from + " " + to);
    err::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::vector<std::string> texts = ReadPendingTexts();
  texts.push_back(from);
  // The replace flag travels as a leading '!' on the destination, and a delete's empty destination
  // gets none. Example: MOVEFILE_REPLACE_EXISTING with destination "/w/a" queues "!/w/a".
  texts.push_back(to.empty() ? to : ((flags & MOVEFILE_REPLACE_EXISTING) ? "!" : "") + to);
  return WritePendingTexts(texts);
}

PendingResult RunPendingOperations() {
  PendingResult result;
  RunWininit(result);
  std::vector<std::string> texts = ReadPendingTexts(), failed;
  // Texts are taken two at a time. An unpaired last text is never applied, and the rewrite below
  // leaves it out.
  for (size_t i = 0; i + 1 < texts.size(); i += 2) {
    std::string destination = texts[i + 1];
    bool replace = !destination.empty() && destination.front() == '!';
    if (replace) destination.erase(0, 1);
    if (!Apply(texts[i], destination, replace, result))
      failed.insert(failed.end(), {texts[i], texts[i + 1]});
  }
  // The queue is rewritten with only the failed pairs, which still carry their '!' prefix. When
  // the queue was empty, the registry is not touched.
  if (!texts.empty()) WritePendingTexts(failed);
  return result;
}

bool RequestRestart(PendingResult* pending) {
  // Pending operations run before the marker is written, and their counts reach the caller even
  // when writing the marker fails.
  PendingResult result = RunPendingOperations();
  if (pending) *pending = result;
  const std::string marker = env::RootPath(env::Root::State) + "/restart-requested";
  // In strict sandbox mode a marker outside the allowed places stops the restart request with
  // false.
  if (!env::WriteAllowed(marker)) return false;
  std::ofstream out(marker, std::ios::trunc);
  // The marker holds the time and the program name. The result reflects the stream state after
  // writing.
  out << sys::Now() << ' ' << sys::ProgramName() << '\n';
  return static_cast<bool>(out);
}

}  // namespace plat::boot
