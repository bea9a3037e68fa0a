/*
 * Implements the Win32-style registry calls over two lazily opened SQLite hives, one for the
 * current user and one for the machine. A caller's HKEY is either one of the two predefined roots
 * or a pointer to a heap HKEY__ that records a hive, a key id and an access mask. Each public call
 * locks the single registry mutex, turns the handle into an OpenKey through Resolve, checks the
 * one access right it needs, and then hands the work to the Hive. CopyName and CopyData move the
 * results into caller buffers using Win32 size rules.
 */
#include "talvek/plat/reg.h"

#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "reg_hive.h"
#include "talvek/plat/text.h"

// An open key: the handle callers hold is a pointer to one of these.
struct HKEY__ {
  // The hive that holds the key. The handle only points at it; the Registry owns both hives.
  plat::reg::detail::Hive* hive;
  // The key's row id in that hive. If the key is later deleted, the id stays in the handle, and
  // hive calls on it then answer ERROR_KEY_DELETED.
  int64_t key;
  // The mask asked for when the handle was made. Each later call checks its own right against this
  // mask through Allows.
  REGSAM access;
};

namespace plat::reg {
namespace {

using detail::Hive;
using detail::HiveKind;
using detail::KeyInfo;
using detail::ValueRecord;

// A single mutex guards both hives and the handle set. Each public function takes it before it
// touches either, so hive calls from different threads never overlap.
struct Registry {
  std::mutex mutex;
  Hive user{HiveKind::User};
  Hive machine{HiveKind::Machine};
  // Only pointers found in this set are ever dereferenced. A closed or foreign handle is rejected
  // with ERROR_INVALID_HANDLE instead of being read.
  std::unordered_set<HKEY> handles;
};

// Never destroyed: programs may still write settings from their own static destructors.
Registry& TheRegistry() {
  // As a function-local static it is built once, on the first call, even when threads race to
  // reach it.
  static Registry* registry = new Registry;
  return *registry;
}

// What a handle stands for, once checked.
struct OpenKey {
  Hive* hive = nullptr;
  int64_t key = 0;
  REGSAM access = 0;
};

// The predefined roots stand for the root key with full access and need no entry in the set. Every
// successful resolve calls Hive::Open, so the first use of a hive creates its file, and an open
// failure becomes the call's error.
LONG Resolve(Registry& registry, HKEY handle, OpenKey& open) {
  if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) {
    open.hive = handle == HKEY_CURRENT_USER ? &registry.user : &registry.machine;
    open.key = Hive::kRootId;
    open.access = KEY_ALL_ACCESS;
  } else if (handle && registry.handles.count(handle)) {
    open = OpenKey{handle->hive, handle->key, handle->access};
  } else {
    return ERROR_INVALID_HANDLE;
  }
  return open.hive->Open();
}

// Every bit of `right` has to be present in the handle's mask. A mask that holds only some of
// those bits is refused.
bool Allows(const OpenKey& open, REGSAM right) { return (open.access & right) == right; }

// Splits a key path at "\". One trailing separator is tolerated; any other empty level is not.
LONG SplitKeyPath(const char* path, std::vector<std::string>& parts) {
  parts.clear();
  // A null or empty path yields no parts, which means the starting key itself.
  if (!path || !*path) return ERROR_SUCCESS;
  std::string_view rest(path);
  // For example, "Software\Maker\" becomes {"Software", "Maker"}. A path of just "\" becomes empty
  // here, and the loop then rejects it as ERROR_BAD_PATHNAME, as it does "A\\B".
  if (rest.back() == '\\') rest.remove_suffix(1);
  while (true) {
    size_t separator = rest.find('\\');
    std::string_view part = rest.substr(0, separator);
    if (part.empty()) return ERROR_BAD_PATHNAME;
    parts.emplace_back(part);
    if (separator == std::string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(separator + 1);
  }
}

// The HKEY__ belongs to the caller until RegCloseKey or CloseHives deletes it. Registering it in
// the set is what makes Resolve accept it.
HKEY NewHandle(Registry& registry, Hive* hive, int64_t key, REGSAM access) {
  HKEY handle = new HKEY__{hive, key, access};
  registry.handles.insert(handle);
  return handle;
}

// A null name selects the key's unnamed (default) value.
std::string_view ValueName(const char* name) { return name ? std::string_view(name) : ""; }

// The root, "Software" and "Software\<maker>" stand above every product key.
bool IsProtected(const std::vector<std::string>& ancestry) {
  // An empty ancestry is the root itself. For example, {"Software", "Maker"} is protected, while
  // {"Software", "Maker", "Product"} and {"Other"} are not. The "Software" match ignores case.
  if (ancestry.empty()) return true;
  return ancestry.size() <= 2 && plat::text::CompareNoCase(ancestry[0], "Software") == 0;
}

// Copies a name into a caller's buffer of *size characters (terminator included).
LONG CopyName(const std::string& name, char* buffer, DWORD* size) {
  // *size counts characters including the terminator. On success it is replaced by the length
  // without the terminator. For example, "Run" needs *size of at least 4 and leaves 3. On
  // ERROR_MORE_DATA *size is left as it was.
  if (!size) return ERROR_INVALID_PARAMETER;
  if (!buffer || name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The size, type and bytes of a value into optional caller storage, with the old platform's
// rules for a missing or short buffer.
LONG CopyData(const ValueRecord& value, DWORD* type, BYTE* data, DWORD* size) {
  // The type is reported whenever asked for. *size always receives the needed byte count before
  // the capacity check, so a 10-byte value with capacity 4 returns ERROR_MORE_DATA with *size set
  // to 10 and nothing copied.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = value.type;
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(value.data.size());
  DWORD capacity = *size;
  *size = needed;
  if (!data) return ERROR_SUCCESS;
  if (capacity < needed) return ERROR_MORE_DATA;
  if (needed) std::memcpy(data, value.data.data(), needed);
  return ERROR_SUCCESS;
}

}  // namespace

// Finds every level of the path below the parent and returns a new handle carrying the requested
// access. A missing level gives ERROR_FILE_NOT_FOUND. An empty path gives a new handle to the
// parent key itself. `options` is not read.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey parent;
  std::vector<std::string> parts;
  LONG error = Resolve(registry, key, parent);
  if (error == ERROR_SUCCESS) error = SplitKeyPath(subKey, parts);
  int64_t found = 0;
  if (error == ERROR_SUCCESS) error = parent.hive->Find(parent.key, parts, found);
  if (error == ERROR_SUCCESS) *result = NewHandle(registry, parent.hive, found, access);
  return error;
}

// Walks the path, inserting any missing levels inside one hive transaction. `reserved`,
// `keyClass`, `options` and `security` are not read.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                    REGSAM access, const void* security, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey parent;
  std::vector<std::string> parts;
  LONG error = Resolve(registry, key, parent);
  if (error == ERROR_SUCCESS) error = SplitKeyPath(subKey, parts);
  // The create right is needed only when there is a path to walk. An empty path just opens a new
  // handle to the parent.
  if (error == ERROR_SUCCESS && !parts.empty() && !Allows(parent, KEY_CREATE_SUB_KEY))
    error = ERROR_ACCESS_DENIED;
  int64_t found = 0;
  bool created = false;
  if (error == ERROR_SUCCESS) error = parent.hive->Create(parent.key, parts, found, created);
  if (error != ERROR_SUCCESS) return error;
  *result = NewHandle(registry, parent.hive, found, access);
  // A new key is reported when any level of the path had to be inserted.
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// The predefined roots were never allocated, so closing one succeeds without doing anything.
LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // The handle is erased from the set before it is deleted. A second close of the same handle
  // finds nothing to erase and returns ERROR_INVALID_HANDLE instead of deleting it twice.
  if (!key || !registry.handles.erase(key)) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_QUERY_VALUE)) error = ERROR_ACCESS_DENIED;
  ValueRecord value;
  // The name is matched through its fold, so the value is found under any spelling of its name in
  // another case.
  if (error == ERROR_SUCCESS) error = open.hive->ReadValue(open.key, ValueName(name), value);
  if (error != ERROR_SUCCESS) return error;
  return CopyData(value, type, data, size);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size) {
  // A null buffer is accepted only with size zero, which stores an empty value.
  if (!data && size) return ERROR_INVALID_PARAMETER;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_SET_VALUE)) error = ERROR_ACCESS_DENIED;
  if (error != ERROR_SUCCESS) return error;
  std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  // Writing to an existing name replaces its type and data but keeps the name as first stored.
  return open.hive->WriteValue(open.key, ValueName(name), type, bytes);
}

LONG RegDeleteValue(HKEY key, const char* name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_SET_VALUE)) error = ERROR_ACCESS_DENIED;
  if (error != ERROR_SUCCESS) return error;
  // A name with no stored value gives ERROR_FILE_NOT_FOUND.
  return open.hive->RemoveValue(open.key, ValueName(name));
}

// Removes the named key with its whole subtree. Handles still open on removed keys stay valid and
// then answer ERROR_KEY_DELETED.
LONG RegDeleteKey(HKEY key, const char* subKey) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey parent;
  std::vector<std::string> parts;
  LONG error = Resolve(registry, key, parent);
  if (error == ERROR_SUCCESS) error = SplitKeyPath(subKey, parts);
  int64_t target = 0;
  if (error == ERROR_SUCCESS) error = parent.hive->Find(parent.key, parts, target);
  std::vector<std::string> ancestry;
  if (error == ERROR_SUCCESS) error = parent.hive->Ancestry(target, ancestry);
  // The root, "Software" and "Software\<maker>" cannot be deleted through any handle.
  if (error == ERROR_SUCCESS && IsProtected(ancestry)) error = ERROR_ACCESS_DENIED;
  if (error != ERROR_SUCCESS) return error;
  return parent.hive->RemoveKey(target);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                  char* keyClass, DWORD* classSize, FILETIME* lastWrite) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_ENUMERATE_SUB_KEYS))
    error = ERROR_ACCESS_DENIED;
  std::string found;
  // Subkeys come in fold order. An index past the end gives ERROR_NO_MORE_ITEMS, and a deleted key
  // gives ERROR_KEY_DELETED.
  if (error == ERROR_SUCCESS) error = open.hive->SubKeyAt(open.key, index, found);
  if (error != ERROR_SUCCESS) return error;
  // Keys carry no class, so the class is always returned empty. Its terminator is written only
  // when the buffer has room for it.
  if (keyClass && classSize && *classSize) keyClass[0] = '\0';
  if (classSize) *classSize = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return CopyName(found, name, nameSize);
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                  DWORD* type, BYTE* data, DWORD* dataSize) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_QUERY_VALUE)) error = ERROR_ACCESS_DENIED;
  ValueRecord value;
  if (error == ERROR_SUCCESS) error = open.hive->ValueAt(open.key, index, value);
  if (error != ERROR_SUCCESS) return error;
  // Values come in creation order. The data is copied even when the name does not fit, so the type
  // and needed size still reach the caller. An error from the name takes precedence in the return
  // value.
  error = CopyName(value.name, name, nameSize);
  LONG dataError = CopyData(value, type, data, dataSize);
  return error != ERROR_SUCCESS ? error : dataError;
}

LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved,
                     DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength,
                     DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
                     DWORD* securityDescriptor, FILETIME* lastWrite) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  OpenKey open;
  LONG error = Resolve(registry, key, open);
  if (error == ERROR_SUCCESS && !Allows(open, KEY_QUERY_VALUE)) error = ERROR_ACCESS_DENIED;
  KeyInfo info;
  // The counts come from the stored rows. Both maximum lengths are byte counts of the stored names
  // and data.
  if (error == ERROR_SUCCESS) error = open.hive->Info(open.key, info);
  if (error != ERROR_SUCCESS) return error;
  if (keyClass && classSize && *classSize) keyClass[0] = '\0';
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = info.subKeys;
  if (maxSubKeyLength) *maxSubKeyLength = info.maxSubKeyLength;
  // Class, security descriptor and last-write time are not stored, so they are reported as zero.
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = info.values;
  if (maxValueNameLength) *maxValueNameLength = info.maxValueNameLength;
  if (maxValueLength) *maxValueLength = info.maxValueLength;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

// Returns the file path of a predefined root without opening the hive. Any other handle gives an
// empty string.
std::string HivePath(HKEY root) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  if (root == HKEY_CURRENT_USER) return registry.user.Path();
  if (root == HKEY_LOCAL_MACHINE) return registry.machine.Path();
  return std::string();
}

// Deletes every outstanding handle and closes both databases. Any HKEY__ a caller still holds
// becomes invalid. The next call on a predefined root reopens its hive through Resolve.
void CloseHives() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (HKEY handle : registry.handles) delete handle;
  registry.handles.clear();
  registry.user.Close();
  registry.machine.Close();
}

}  // namespace plat::reg
