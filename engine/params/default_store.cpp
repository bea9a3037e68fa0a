// The store with the six devices every program reads its settings from, and the default store
// that lives from library load to process end.
#include <string>
#include <vector>

#include "application_identity.h"
#include "talvek/params.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/sys.h"

namespace talvek::params {
namespace {

vqeCPar* g_defaultStore = nullptr;
bool g_shutDown = false;
bool g_loading = false;

// One argument as the command-line text writes it: quoted when it holds a blank or a quote (an
// inner quote doubled), so the tokenizer reads it back as one token.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  for (char ch : argument) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

// The process's command line as one text, the program name first.
std::string CommandLineText() {
  std::string raw = plat::sys::RawArguments();
  std::string line;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find('\0', start);
    if (end == std::string::npos) end = raw.size();
    if (!line.empty() || start > 0) line += ' ';
    line += QuoteArgument(raw.substr(start, end - start));
    start = end + 1;
  }
  return line;
}

}  // namespace

std::string ProcessArguments() { return vqeiCommandLineArguments(CommandLineText().c_str()); }

void StartupDefaultStore() {
  ReadApplicationIdentity();
  g_loading = true;
  if (g_defaultStore == nullptr) g_defaultStore = new vqeCPar();
  g_loading = false;
}

bool IsLoading() { return g_loading; }

void ShutdownDefaultStore() {
  delete g_defaultStore;
  g_defaultStore = nullptr;
  g_shutDown = true;
}

vqeCPar* DefaultStore() {
  if (g_defaultStore == nullptr && !g_shutDown) StartupDefaultStore();
  return g_defaultStore;
}

}  // namespace talvek::params

vqeCPar::vqeCPar() : vqeCPar(Empty{}) {
  const std::string& name = talvek::params::ApplicationName();
  const std::string& subName = talvek::params::ApplicationSubName();
  RegisterDevice(new vqeCParCode(vqeCCodeParameter::kOverride), 3, kOverridesName);
  RegisterDevice(new vqeCParCode(vqeCCodeParameter::kDefault), 6, kDefaultsName);
  RegisterDevice(new vqeCParEnv(), 2, kEnvironmentName);
  std::string registryKey = "Software\\velmora\\" + name + "\\" + subName;
  RegisterDevice(new vqeCParReg(HKEY_CURRENT_USER, registryKey.c_str()), 4, kRegistryName);
  std::string iniPath = subName + "\\" + name + ".ini";
  RegisterDevice(new vqeCParIni(iniPath.c_str()), 5, kIniName);
  std::string arguments = talvek::params::ProcessArguments();
  RegisterDevice(new vqeCParCmd(arguments.c_str()), 1, kCommandLineName);
}

vqeCPar* vqeCPar::Default() { return talvek::params::DefaultStore(); }

// The static forms answer like an empty store once the default store is gone (process end).
CString vqeCPar::DefaultGetString(const char* section, const char* key) {
  vqeCPar* store = Default();
  return store ? store->GetString(section, key) : CString("");
}
LONG vqeCPar::DefaultGetInt(const char* section, const char* key) {
  vqeCPar* store = Default();
  return store ? store->GetInt(section, key) : 0;
}
float vqeCPar::DefaultGetFloat(const char* section, const char* key) {
  vqeCPar* store = Default();
  return store ? store->GetFloat(section, key) : 0.0f;
}
int vqeCPar::DefaultGetBinary(const char* section, const char* key, unsigned char* buffer,
                              DWORD* length) {
  vqeCPar* store = Default();
  if (store) return store->GetBinary(section, key, buffer, length);
  if (length) *length = 0;
  return 0;
}
int vqeCPar::DefaultSetString(const char* section, const char* key, const char* text) {
  vqeCPar* store = Default();
  return store ? store->SetString(section, key, text) : 0;
}
int vqeCPar::DefaultSetInt(const char* section, const char* key, LONG value) {
  vqeCPar* store = Default();
  return store ? store->SetInt(section, key, value) : 0;
}
int vqeCPar::DefaultSetFloat(const char* section, const char* key, float value) {
  vqeCPar* store = Default();
  return store ? store->SetFloat(section, key, value) : 0;
}
int vqeCPar::DefaultSetBinary(const char* section, const char* key, const unsigned char* bytes,
                              DWORD length) {
  vqeCPar* store = Default();
  return store ? store->SetBinary(section, key, bytes, length) : 0;
}
