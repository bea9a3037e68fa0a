/*
 * Shows message boxes through an installable backend, with a scripted mode for unattended runs.
 * MessageBox takes the next answer from the script file when its variable is set. Otherwise it
 * asks the backend, and failing that prints to stderr and picks the type's default button. Every
 * box is then appended to an optional transcript. ScriptedFolder consumes lines from the same
 * script, so boxes and folder prompts must arrive in the order the script lists them.
 */
#include "talvek/plat/ui.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "talvek/plat/env.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/text.h"

namespace plat::ui {
namespace {

Backend* g_backend = nullptr;

struct NamedAnswer {
  const char* name;
  int answer;
};
constexpr NamedAnswer kAnswers[] = {{"IDOK", IDOK},         {"IDCANCEL", IDCANCEL},
                                    {"IDABORT", IDABORT},   {"IDRETRY", IDRETRY},
                                    {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
                                    {"IDNO", IDNO}};

// The answers of the script file, read once; the position moves on with every box.
struct Script {
  // loaded guards the one-time read. active depends only on the variable being set, so an
  // unreadable file still turns scripting on with no lines, and every box then gets its default
  // answer.
  bool loaded = false;
  bool active = false;
  std::vector<std::string> lines;
  size_t next = 0;
};

Script& TheScript() {
  static Script script;
  if (!script.loaded) {
    script.loaded = true;
    script.active = env::HasVariable("TALVEK_MSGBOX_SCRIPT");
    std::ifstream in(env::Variable("TALVEK_MSGBOX_SCRIPT"));
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (!line.empty()) script.lines.push_back(line);
    }
  }
  return script;
}

bool NextScriptLine(std::string& line) {
  Script& script = TheScript();
  if (script.next >= script.lines.size()) return false;
  line = script.lines[script.next++];
  return true;
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (ch == '\\') out += "\\\\";
    else out += ch;
  }
  return out;
}

// One transcript line per box: program, caption, type, text, answer, separated by tabs, texts
// in UTF-8 with line ends escaped. Appended under a lock, so concurrent programs interleave
// whole lines.
void WriteTranscript(const std::string& caption, UINT type, const std::string& text, int answer) {
  std::string path = env::Variable("TALVEK_MSGBOX_LOG");
  if (path.empty()) return;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char typeText[16];
  std::snprintf(typeText, sizeof typeText, "0x%X", type);
  std::string line = sys::ProgramName() + "\t" + OneLine(text::AnsiToUtf8(caption)) + "\t" +
                     typeText + "\t" + OneLine(text::AnsiToUtf8(text)) + "\t" +
                     std::to_string(answer) + "\n";
  flock(fd, LOCK_EX);
  ssize_t written = write(fd, line.data(), line.size());
  (void)written;
  flock(fd, LOCK_UN);
  close(fd);
}

int ScriptedAnswer(UINT type) {
  std::string line;
  // An exhausted script or an unknown answer name falls back to the default button.
  if (!NextScriptLine(line)) return DefaultAnswer(type);
  for (const NamedAnswer& named : kAnswers)
    if (line == named.name) return named.answer;
  return DefaultAnswer(type);
}

}  // namespace

void SetBackend(Backend* backend) { g_backend = backend; }
Backend* GetBackend() { return g_backend; }

int DefaultAnswer(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},         {IDRETRY, IDCANCEL, IDCANCEL}};
  // type & MB_TYPEMASK picks the row and the default-button bits, shifted down by 8, pick the
  // column; rows above 5 and columns above 2 become 0. For example, row 4 with column 1 gives
  // IDNO.
  UINT set = type & MB_TYPEMASK;
  if (set > 5) set = 0;
  UINT which = (type & MB_DEFMASK) >> 8;
  if (which > 2) which = 0;
  return kButtons[set][which];
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  std::string body = text ? text : "";
  std::string title = caption ? caption : "";
  int answer = 0;
  if (TheScript().active) {
    answer = ScriptedAnswer(type);
  } else if (!(g_backend && g_backend->ShowMessageBox(owner, body, title, type, answer))) {
    std::fprintf(stderr, "[%s] %s\n", text::AnsiToUtf8(title).c_str(),
                 text::AnsiToUtf8(body).c_str());
    answer = DefaultAnswer(type);
  }
  WriteTranscript(title, type, body, answer);
  return answer;
}

bool ScriptedFolder(std::string& folder) {
  if (!TheScript().active) return false;
  folder.clear();
  std::string line;
  // A line without the "folder:" prefix is still consumed and leaves the folder empty; the result
  // is true whenever scripting is on, even with an empty folder.
  if (NextScriptLine(line) && line.rfind("folder:", 0) == 0) folder = line.substr(7);
  return true;
}

}  // namespace plat::ui
