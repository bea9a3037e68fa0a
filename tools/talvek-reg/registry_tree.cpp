/*
 * Reads registry keys through plat::reg and turns them into the text form that text_format
 * defines. ExportKey opens a key, collects its values (sorted by ReadValues) and its subkey names
 * (from ReadSubKeys), and closes the handle. It then writes a bracketed header, one line per value
 * and a blank line, and recurses into each subkey. ParseKeyName and RootByName turn "HKCU\path"
 * text into a KeyName, using ParseKeyPath to undo the header escapes, and Describe goes the other
 * way. UseStoredSpelling walks a path level by level to swap each level for the subkey name the
 * registry returns.
 */
#include "registry_tree.h"

#include <algorithm>

#include "talvek/plat/text.h"

namespace talvek_reg {
namespace {

// One hive with both of its spellings; kRoots is the table shared by ShortName (handle to name)
// and RootByName (name to handle).
struct RootEntry {
  const char* shortName;
  const char* longName;
  HKEY root;
};

const RootEntry kRoots[] = {{"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                            {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}};

// A handle that is not in kRoots prints as "?", so Describe always has something to write.
const char* ShortName(HKEY root) {
  for (const RootEntry& entry : kRoots)
    if (entry.root == root) return entry.shortName;
  return "?";
}

// An empty path stands for the hive root, so Join("", "Software") gives "Software" rather than
// "\Software".
std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "\\" + name;
}

}  // namespace

// Appends the key and its whole subtree to text depth-first, each parent before its children. The
// handle is closed before recursing, so at most one handle from this function is open at a time.
// On the first error the code is returned, and any blocks already appended stay in text.
LONG ExportKey(const KeyName& key, std::string& text) {
  HKEY handle = nullptr;
  LONG error = plat::reg::RegOpenKeyEx(key.root, key.path.c_str(), 0, KEY_READ, &handle);
  if (error != ERROR_SUCCESS) return error;
  std::vector<Value> values;
  std::vector<std::string> subKeys;
  error = ReadValues(handle, values);
  if (error == ERROR_SUCCESS) error = ReadSubKeys(handle, subKeys);
  // Closed whether or not reading succeeded; the reading error is checked only afterwards.
  plat::reg::RegCloseKey(handle);
  if (error != ERROR_SUCCESS) return error;
  text += "[" + Describe(key) + "]\n";
  for (const Value& value : values) text += FormatValueLine(value) + "\n";
  text += "\n";
  for (const std::string& name : subKeys) {
    error = ExportKey(KeyName{key.root, Join(key.path, name)}, text);
    if (error != ERROR_SUCCESS) return error;
  }
  return ERROR_SUCCESS;
}

HKEY RootByName(std::string_view name) {
  for (const RootEntry& entry : kRoots)
    if (plat::text::CompareNoCase(name, entry.shortName) == 0 ||
        plat::text::CompareNoCase(name, entry.longName) == 0)
      return entry.root;
  return nullptr;
}

// Splits at the first backslash: "HKLM" alone yields an empty path, while "HKLM\Software" hands
// "Software" to ParseKeyPath for %XX decoding. With no backslash, substr(0, npos) takes the whole
// text as the root name.
std::string ParseKeyName(std::string_view text, KeyName& key) {
  size_t separator = text.find('\\');
  key.root = RootByName(text.substr(0, separator));
  if (!key.root)
    return "\"" + std::string(text) + "\" does not start with HKCU or HKLM";
  if (separator == std::string_view::npos) {
    key.path.clear();
    return {};
  }
  return ParseKeyPath(text.substr(separator + 1), key.path);
}

// Starting at the hive root, opens the prefix resolved so far, lists its subkeys and takes the
// first one whose name matches the next level case-insensitively. For example, "software\foo"
// becomes "Software\Foo" if those are the stored names. A missing level returns
// ERROR_FILE_NOT_FOUND and leaves key.path unchanged.
LONG UseStoredSpelling(KeyName& key) {
  std::string stored;
  size_t start = 0;
  while (start < key.path.size()) {
    // On the last level find returns npos; min clamps it to size, so end - start is that level's
    // length and start then moves past the end, which ends the loop.
    size_t end = std::min(key.path.find('\\', start), key.path.size());
    HKEY parent = nullptr;
    std::vector<std::string> names;
    // stored is empty on the first pass, so the hive root itself is opened and searched.
    LONG error = plat::reg::RegOpenKeyEx(key.root, stored.c_str(), 0, KEY_READ, &parent);
    if (error == ERROR_SUCCESS) error = ReadSubKeys(parent, names);
    plat::reg::RegCloseKey(parent);
    if (error != ERROR_SUCCESS) return error;
    std::string_view wanted = std::string_view(key.path).substr(start, end - start);
    auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return plat::text::CompareNoCase(name, wanted) == 0;
    });
    if (found == names.end()) return ERROR_FILE_NOT_FOUND;
    stored = Join(stored, *found);
    start = end + 1;
  }
  key.path = stored;
  return ERROR_SUCCESS;
}

std::string Describe(const KeyName& key) {
  std::string root = ShortName(key.root);
  return key.path.empty() ? root : root + "\\" + FormatKeyPath(key.path);
}

std::string ErrorText(LONG error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return "not found";
    case ERROR_ACCESS_DENIED: return "refused";
    case ERROR_INVALID_HANDLE: return "no such hive";
    case ERROR_BAD_PATHNAME: return "bad key path (an empty level)";
    case ERROR_KEY_DELETED: return "the key was deleted meanwhile";
    case ERROR_REGISTRY_CORRUPT: return "the hive file is not a registry database";
    case ERROR_CANTOPEN: return "the hive cannot be opened";
    case ERROR_CANTREAD: return "the hive cannot be read";
    case ERROR_CANTWRITE: return "the hive cannot be written";
    case ERROR_DISK_FULL: return "the disk is full";
    default: return "error " + std::to_string(error);
  }
}

// Queries the value count and the longest name and data sizes once, then makes each buffer one
// byte larger than those maxima. RegEnumValue updates nameSize and dataSize to the real lengths,
// which are used to trim the buffers. Values are appended to whatever the vector already holds.
LONG ReadValues(HKEY key, std::vector<Value>& values) {
  DWORD count = 0, maxName = 0, maxData = 0;
  LONG error = plat::reg::RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, &count, &maxName, &maxData, nullptr, nullptr);
  for (DWORD i = 0; error == ERROR_SUCCESS && i < count; ++i) {
    std::string name(maxName + 1, '\0'), data(maxData + 1, '\0');
    DWORD nameSize = maxName + 1, dataSize = maxData + 1;
    Value value;
    error = plat::reg::RegEnumValue(key, i, name.data(), &nameSize, nullptr, &value.type,
                                    reinterpret_cast<BYTE*>(data.data()), &dataSize);
    value.name = name.substr(0, nameSize);
    value.data = data.substr(0, dataSize);
    values.push_back(value);
  }
  // Sorts by case-folded name first, so "b" comes before "C". The exact byte comparison breaks
  // ties, so names that differ only in case still come out in a fixed order.
  std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
    int folded = plat::text::CompareNoCase(a.name, b.name);
    return folded != 0 ? folded < 0 : a.name < b.name;
  });
  return error;
}

// Uses the same buffer sizing as ReadValues; names stay in the order RegEnumKeyEx enumerates them
// and are not sorted here.
LONG ReadSubKeys(HKEY key, std::vector<std::string>& names) {
  DWORD count = 0, maxName = 0;
  LONG error = plat::reg::RegQueryInfoKey(key, nullptr, nullptr, nullptr, &count, &maxName,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (DWORD i = 0; error == ERROR_SUCCESS && i < count; ++i) {
    std::string name(maxName + 1, '\0');
    DWORD size = maxName + 1;
    error = plat::reg::RegEnumKeyEx(key, i, name.data(), &size, nullptr, nullptr, nullptr,
                                    nullptr);
    names.push_back(name.substr(0, size));
  }
  return error;
}

}  // namespace talvek_reg
