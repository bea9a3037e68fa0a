// talvek-reg: the registry hives as text, and single values from the shell.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import_file.h"
#include "registry_tree.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/text.h"
#include "text_format.h"
#include "talvek/plat/guarded_main.h"

namespace {

using namespace talvek_reg;
using Arguments = std::vector<std::string>;

// Exit status 1 means an operation failed, and 2 means the command line was wrong.
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "talvek-reg: the registry hives as text\n"
    "\n"
    "usage:\n"
    "  talvek-reg export [HKCU|HKLM] [KEY]     the hives, one hive, or one key and all below it\n"
    "  talvek-reg import FILE                  apply a text in the export form\n"
    "  talvek-reg query KEY [NAME]             a key's values and subkeys, or one value\n"
    "  talvek-reg set KEY NAME TYPE VALUE...   store a value (missing keys are created)\n"
    "  talvek-reg delete KEY [NAME]            a value, or a key with everything below it\n"
    "  talvek-reg --help\n"
    "\n"
    "KEY is HKCU\\path or HKLM\\path, levels separated by \"\\\" (quote it for the shell);\n"
    "the NAME \"\" is the key's default value. TYPE is one of:\n"
    "  sz            text, stored with its terminating zero\n"
    "  unterminated  text, stored without it\n"
    "  dword         number (decimal, or hexadecimal with 0x)\n"
    "  hex           bytes, as hexadecimal pairs: 01,02,ff\n"
    "  multi         several texts, one VALUE each\n"
    "  hex(N)        bytes of value type N (hexadecimal)\n"
    "\n"
    "The export form, sorted (keys and values by their names, without regard to case):\n"
    "  [HKCU\\Software\\Korvel]          a key; [-HKCU\\...] in an import deletes one\n"
    "  \"Path\"=\"/games/\"                  text with terminator (\\\\ \\\" \\n \\r \\t \\xNN escapes)\n"
    "  \"Name\"=unterminated:\"abc\"        text without terminator\n"
    "  \"sound_volume\"=dword:00000064    number\n"
    "  \"keyboard_state\"=hex:ff,00       bytes; hex(N): for other types\n"
    "  \"List\"=multi:\"a\",\"b\"             several texts\n"
    "  @=\"text\"                         the default value; \"name\"=- deletes a value\n"
    "  ; comment\n"
    "In key paths \"%XX\" stands for the byte XX (\"%25\" for \"%\").\n"
    "The hives are <config>/registry/user.sqlite and machine.sqlite; TALVEK_ROOT moves them.\n";

// Returns the code so callers can write return Complain(...).
int Complain(const std::string& message, int code = kFailure) {
  std::fprintf(stderr, "talvek-reg: %s\n", message.c_str());
  return code;
}

int UsageError(const std::string& message) {
  return Complain(message + " (talvek-reg --help shows the usage)", kUsageError);
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The key and value name arguments shared by query, set and delete.
bool ParseTarget(const Arguments& args, KeyName& key, std::string* name, int& status) {
  // args[1] is read only when a name is wanted; callers pass one only when there are two
  // arguments. status is set only on failure.
  std::string error = ParseKeyName(args[0], key);
  if (error.empty() && name) error = ToAnsi(args[1], *name);
  if (!error.empty()) status = UsageError(error);
  return error.empty();
}

int Export(const Arguments& args) {
  if (args.size() > 2) return UsageError("export takes at most a hive and a key");
  std::vector<KeyName> keys;
  if (args.empty()) {
    // With no arguments both hives are exported from their roots, each given as an empty path.
    keys = {KeyName{HKEY_CURRENT_USER, ""}, KeyName{HKEY_LOCAL_MACHINE, ""}};
  } else {
    KeyName key;
    std::string error = ParseKeyName(args[0], key);
    // "HKCU\x KEY" would give two paths. The two-argument form is a bare hive followed by its
    // path.
    if (error.empty() && args.size() == 2 && !key.path.empty())
      error = "give the key either after the hive or as HKCU\\path, not both";
    if (error.empty() && args.size() == 2) error = ParseKeyPath(args[1], key.path);
    if (!error.empty()) return UsageError(error);
    keys.push_back(key);
  }
  std::string text = "; talvek-reg export\n";
  for (KeyName& key : keys) {
    // Text for all keys is gathered first and printed only when every key succeeded, so a failure
    // writes nothing to stdout.
    LONG error = UseStoredSpelling(key);
    if (error == ERROR_SUCCESS) error = ExportKey(key, text);
    if (error != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(error));
  }
  Print(text);
  return 0;
}

// Deleting a missing key or value counts as success, so importing the same deletion twice works.
// The other kinds create the key if it is absent; CreateKey needs nothing more.
LONG ApplyChange(const Change& change) {
  const KeyName& key = change.key;
  if (change.kind == Change::DeleteKey) {
    LONG error = plat::reg::RegDeleteKey(key.root, key.path.c_str());
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
  }
  HKEY handle = nullptr;
  LONG error = plat::reg::RegCreateKeyEx(key.root, key.path.c_str(), 0, nullptr, 0,
                                         KEY_ALL_ACCESS, nullptr, &handle, nullptr);
  if (error != ERROR_SUCCESS) return error;
  const Value& value = change.value;
  if (change.kind == Change::SetValue) {
    error = plat::reg::RegSetValueEx(handle, value.name.c_str(), 0, value.type,
                                     reinterpret_cast<const BYTE*>(value.data.data()),
                                     static_cast<DWORD>(value.data.size()));
  } else if (change.kind == Change::DeleteValue) {
    error = plat::reg::RegDeleteValue(handle, value.name.c_str());
    if (error == ERROR_FILE_NOT_FOUND) error = ERROR_SUCCESS;
  }
  plat::reg::RegCloseKey(handle);
  return error;
}

int Import(const Arguments& args) {
  if (args.size() != 1) return UsageError("import takes one file");
  // Opened in binary mode; ParseImport handles the CR of CRLF itself.
  std::ifstream in(args[0], std::ios::binary);
  if (!in) return Complain(args[0] + ": cannot read: " + std::strerror(errno));
  std::error_code ignored;
  // An open stream alone does not rule out a directory, so the path is also checked to be a
  // regular file.
  if (!std::filesystem::is_regular_file(args[0], ignored)) return Complain(args[0] + ": not a file");
  std::vector<Change> changes;
  std::string error = ParseImport(args[0], in, changes);
  // bad() separates a read error from a normal end of file.
  if (in.bad()) return Complain(args[0] + ": cannot read: " + std::strerror(errno));
  // Every line is parsed before any is applied, so a parse error changes nothing. A failure while
  // applying stops at that change and leaves the earlier ones in place.
  if (!error.empty()) return Complain(error + " (nothing was changed)");
  for (const Change& change : changes) {
    LONG result = ApplyChange(change);
    if (result != ERROR_SUCCESS)
      return Complain(args[0] + ":" + std::to_string(change.line) + ": " + Describe(change.key) +
                      ": " + ErrorText(result));
  }
  return 0;
}

// Prints the value under the spelling it was created with.
int QueryValue(HKEY handle, const KeyName& key, const std::string& name) {
  std::vector<Value> values;
  LONG error = ReadValues(handle, values);
  if (error != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(error));
  for (const Value& value : values) {
    if (plat::text::CompareNoCase(value.name, name) != 0) continue;
    Print(FormatValueLine(value) + "\n");
    return 0;
  }
  return Complain(Describe(key) + ": value " + QuoteText(name) + ": " +
                  ErrorText(ERROR_FILE_NOT_FOUND));
}

int QueryKey(HKEY handle, const KeyName& key) {
  std::vector<Value> values;
  std::vector<std::string> subKeys;
  LONG error = ReadValues(handle, values);
  if (error == ERROR_SUCCESS) error = ReadSubKeys(handle, subKeys);
  if (error != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(error));
  std::string text = "[" + Describe(key) + "]\n";
  for (const Value& value : values) text += FormatValueLine(value) + "\n";
  // Subkeys come after all values, each printed as a path ending in a backslash.
  for (const std::string& name : subKeys) text += FormatKeyPath(name) + "\\\n";
  Print(text);
  return 0;
}

int Query(const Arguments& args) {
  if (args.empty() || args.size() > 2) return UsageError("query takes a key and maybe a name");
  KeyName key;
  std::string name;
  int status = 0;
  if (!ParseTarget(args, key, args.size() == 2 ? &name : nullptr, status)) return status;
  HKEY handle = nullptr;
  // The key's spelling is resolved before it is opened, as export does.
  LONG error = UseStoredSpelling(key);
  if (error == ERROR_SUCCESS)
    error = plat::reg::RegOpenKeyEx(key.root, key.path.c_str(), 0, KEY_READ, &handle);
  if (error != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(error));
  // The handle is closed on both paths before the status is returned.
  status = args.size() == 2 ? QueryValue(handle, key, name) : QueryKey(handle, key);
  plat::reg::RegCloseKey(handle);
  return status;
}

int Set(const Arguments& args) {
  if (args.size() < 3) return UsageError("set takes a key, a name, a type and its value");
  KeyName key;
  Value value;
  int status = 0;
  if (!ParseTarget(args, key, &value.name, status)) return status;
  // Everything from args[3] on is passed as the VALUE words, for example several texts for multi.
  std::string error = ParseTypedValue(args[2], Arguments(args.begin() + 3, args.end()),
                                      value.type, value.data);
  if (!error.empty()) return UsageError(error);
  LONG result = ApplyChange(Change{Change::SetValue, key, value, 0});
  if (result != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(result));
  return 0;
}

int Delete(const Arguments& args) {
  if (args.empty() || args.size() > 2) return UsageError("delete takes a key and maybe a name");
  KeyName key;
  std::string name;
  int status = 0;
  if (!ParseTarget(args, key, args.size() == 2 ? &name : nullptr, status)) return status;
  LONG error = ERROR_SUCCESS;
  if (args.size() == 1) {
    // Unlike import, deleting a missing key is reported as an error. Access denied is reported as
    // the protection of the hive roots and the Software levels.
    error = plat::reg::RegDeleteKey(key.root, key.path.c_str());
    if (error == ERROR_ACCESS_DENIED)
      return Complain(Describe(key) + ": refused: hive roots, Software and Software\\<maker> "
                                      "are never deleted");
  } else {
    HKEY handle = nullptr;
    error = plat::reg::RegOpenKeyEx(key.root, key.path.c_str(), 0, KEY_ALL_ACCESS, &handle);
    // Unlike import, deleting a missing value is reported as an error here.
    if (error == ERROR_SUCCESS) error = plat::reg::RegDeleteValue(handle, name.c_str());
    plat::reg::RegCloseKey(handle);
    if (error != ERROR_SUCCESS)
      return Complain(Describe(key) + ": value " + QuoteText(name) + ": " + ErrorText(error));
  }
  // Reached only by key-deletion errors other than access denied.
  if (error != ERROR_SUCCESS) return Complain(Describe(key) + ": " + ErrorText(error));
  return 0;
}

}  // namespace

// argv[1] is the command and the rest are its arguments. The help words are checked before the
// commands.
static int RunProgram(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  std::string command = argv[1];
  Arguments args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    Print(kUsage);
    return 0;
  }
  if (command == "export") return Export(args);
  if (command == "import") return Import(args);
  if (command == "query") return Query(args);
  if (command == "set") return Set(args);
  if (command == "delete") return Delete(args);
  return UsageError("unknown command \"" + command + "\"");
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("talvek-reg", [&] { return RunProgram(argc, argv); });
}
